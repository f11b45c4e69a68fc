// Waiting for a worker on a thread that has windows. A worker may send to this
// thread's windows while it is waited for (a report through the notifier, an
// exception dialog that takes the windows over); a plain wait would hold both threads
// for ever. This wait answers what other threads send meanwhile, and nothing else:
// posted messages, input and timers wait for the thread's own loop.
#pragma once

#include <windows.h>

// Returns when waitable (a thread, an event, a process) is signalled.
void WaitAnsweringSentMessages(HANDLE waitable);

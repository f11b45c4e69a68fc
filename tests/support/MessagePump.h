// The tests' one message loop: it runs this thread's messages until a condition holds,
// within a time limit. A fixture whose program pre-translates messages (accelerators,
// dialog keys) passes its own router, so the messages go the way the program's loop
// sends them.
#pragma once

#include <windows.h>

namespace twtest {

// Hands one message on. Null: TranslateMessage and DispatchMessage.
using MessageRouter = void (*)(MSG& msg);

// Runs every message waiting in this thread's queue now, and what they post in turn.
void RunQueuedMessages(MessageRouter route = nullptr);

// Sleeps until a message or input arrives for this thread, or milliseconds pass: a
// condition met in another thread or process is seen that late at most.
void WaitForMessageOrTick(DWORD milliseconds = 10);

// Runs this thread's messages until done() holds; false when it still does not after
// milliseconds.
template <class Pred> bool PumpUntil(Pred done, DWORD milliseconds = 10000, MessageRouter route = nullptr)
{
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        RunQueuedMessages(route);
        if (done())
            return true;
        if (::GetTickCount64() - start > milliseconds)
            return false;
        WaitForMessageOrTick();
    }
}

// Runs this thread's messages until everything posted to it so far has been handled:
// a marker posted behind it has come back through this loop (or been taken by a modal
// loop that ran meanwhile). What a test must show did not happen after a posted key or
// command has had its chance by then. False when that takes longer than milliseconds.
bool PumpUntilPostedHandled(DWORD milliseconds = 10000, MessageRouter route = nullptr);

} // namespace twtest

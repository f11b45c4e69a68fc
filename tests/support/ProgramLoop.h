// The message loop of a program built on the class layer, for its tests: each message
// goes through the application's pre-translation (accelerators, dialog keys, the bars),
// or without an application object through the windows' own, then is translated and
// dispatched, and the idle update follows, as CWinApp::Run does. Every fixture pumps
// through here.
#pragma once

#include "MessagePump.h"

class CWinApp;

namespace twtest {

// Hands one message on as the program's loop does. A WM_QUIT (a frame a test destroyed
// asks the loop to end) is noted and dropped: the tests go on.
void RouteAsTheProgram(MSG& msg);

// The application's idle update (count 0: the frame's bars), when there is an
// application object.
void IdleUpdate();

// Runs this thread's messages as the program's loop does until everything posted so far
// has been handled, then the idle update and what it posted in turn. A failure of the
// test when they still keep coming after milliseconds. False when a WM_QUIT came by.
bool PumpPending(DWORD milliseconds = 10000);

// Pumps as PumpPending does, with the idle update in every round, until done() holds;
// false when it still does not after milliseconds.
template <class Pred> bool PumpUntilAsProgram(Pred done, DWORD milliseconds = 10000)
{
    return PumpUntil(
        [&] {
            IdleUpdate();
            return done();
        },
        milliseconds, &RouteAsTheProgram);
}

} // namespace twtest

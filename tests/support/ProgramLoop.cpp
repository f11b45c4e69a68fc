/*
 * Routes messages through pre-translation before dispatch and pumps in two rounds around the idle
 * update, noting a WM_QUIT in a per-thread flag.
 */
#include "ProgramLoop.h"

#include "CWinApp.h"
#include "CWnd.h"

#include <gtest/gtest.h>

namespace twtest {

namespace {
thread_local bool t_quitSeen = false;
} // namespace

void RouteAsTheProgram(MSG& msg)
{
    if (msg.message == WM_QUIT) {
        t_quitSeen = true;
        return;
    }
    CWinApp* app = AfxGetApp();
    if (app ? app->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

void IdleUpdate()
{
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

bool PumpPending(DWORD milliseconds)
{
    // Cleared first, so the result tells only of a WM_QUIT seen during this call, in either round.
    t_quitSeen = false;
    EXPECT_TRUE(PumpUntilPostedHandled(milliseconds, &RouteAsTheProgram)) << "the windows' messages pile up";
    IdleUpdate();
    EXPECT_TRUE(PumpUntilPostedHandled(milliseconds, &RouteAsTheProgram)) << "the windows' messages pile up";
    return !t_quitSeen;
}

} // namespace twtest

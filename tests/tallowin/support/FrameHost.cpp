/*
 * Opens the main frame through the application's OnFileNew and closes it again. Both calls work on
 * the application's m_pMainWnd: opening fails while it is set, and MFC clears it when that window
 * is destroyed, so a frame must be closed before the next is opened.
 */
#include "FrameHost.h"

#include "ProgramLoop.h"
#include "TallowinApp.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace twtest {

void OpenMainFrame(CMainFrame*& frame, CTallowinView*& view)
{
    frame = nullptr;
    view = nullptr;
    CTallowinApp* app = dynamic_cast<CTallowinApp*>(AfxGetApp());
    ASSERT_NE(nullptr, app) << "the test program has no CTallowinApp";
    static bool registered = false;
    // The template stays with the application; MFC's own OnFileNew asks for a document type once
    // there are two.
    if (!registered) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        app->AddDocTemplate(CTallowinApp::MakeDocTemplate());
        registered = true;
    }
    ASSERT_EQ(nullptr, app->m_pMainWnd) << "a frame of an earlier test is still up";
    app->OnFileNew();
    frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    ASSERT_NE(nullptr, frame) << "the main frame was not made";
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    view = dynamic_cast<CTallowinView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view) << "the comparison view is not the active view";
    PumpPending();
}

void CloseMainFrame()
{
    if (CWinApp* app = AfxGetApp()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
    }
    PumpPending();
}

} // namespace twtest

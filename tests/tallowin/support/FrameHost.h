// The comparer's real main frame on the virtual display, made the way start-up makes
// it: the document template of resource 128 (added once), a new document, the frame
// shown maximized. The test program defines the application object.
#pragma once

#include "MainFrm.h"
#include "TallowinView.h"

namespace twtest {

// Makes the frame and gives it and its active comparison view; a fatal failure when
// a frame of an earlier test is still up or the frame or view is not made (wrap it
// in ASSERT_NO_FATAL_FAILURE).
void OpenMainFrame(CMainFrame*& frame, CTallowinView*& view);
// Destroys the main window if it is still up, and runs what that posts.
void CloseMainFrame();

} // namespace twtest

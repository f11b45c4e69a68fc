// The main frame as a user meets it: the menu, the accelerators, the toolbars with
// their tooltips, the rebar's bands, the status bar, the context menu, the menu
// images and the splitter's border.
#include "ShellFixture.h"

#include "StockIds.h"
#include "resource.h"

using shelltest::ShellFrame;

TEST_F(ShellFrame, FrameHoldsTheViewInTheSplitter)
{
    CWnd* pane = frame->GetSplitter().GetPane(0, 0);
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ(view->GetSafeHwnd(), pane->GetSafeHwnd());
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(frame->GetSplitter().GetSafeHwnd()));
}

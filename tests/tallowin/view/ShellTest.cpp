// The view itself: its layout from the divider, the divider drag, the bitmap buttons
// and their tooltips, the command table, the command-line entry and GetView.
#include "ViewFixture.h"

#include "CCmdTarget.h"
#include "PooledInstance.h"
#include "StockIds.h"
#include "resource.h"

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

// x, y, width, height of a control in the view's client coordinates.
struct Box {
    int x, y, width, height;
    bool operator==(const Box& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// GoogleTest finds this operator through the type's namespace and prints a failed box as "(700,
// 24, 5 x 480)" rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ")";
}

// GetWindowRect answers in screen coordinates. Mapping both corners to the control's parent gives
// values that can be compared with the layout's own numbers.
Box BoxOf(HWND control)
{
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return Box{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The width inside the control's frame, which ExpectLayout uses to place the buttons beside the
// path boxes.
int ClientWidth(HWND control)
{
    RECT r{};
    ::GetClientRect(control, &r);
    return r.right - r.left;
}

// UpdateWindow paints at once instead of waiting for the queue, and the pump then handles whatever
// the paint posted. The tests that resize the host call this before they check the layout.
void Paint(CTallowinView& view)
{
    ::InvalidateRect(view.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(view.m_hWnd);
    PumpPending();
}

// The layout the view gives its controls for divider d in a client area w x h.
void ExpectLayout(CTallowinView& view, int d, int w, int h)
{
    EXPECT_EQ((Box{d, 24, 5, h}), BoxOf(::GetDlgItem(view.m_hWnd, -1)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(view.m_hWnd, -1)));
    EXPECT_EQ((Box{0, 24, d, h - 20}), BoxOf(view.m_LeftListCtrl.m_hWnd));
    // The right list gets what the divider leaves. For d = 700 and w = 650 that is -52, so only
    // its zero width is checked.
    if (w - d - 2 > 0)
        EXPECT_EQ((Box{d + 2, 24, w - d - 2, h - 20}), BoxOf(view.m_RightListCtrl.m_hWnd));
    else
        EXPECT_EQ(0, BoxOf(view.m_RightListCtrl.m_hWnd).width);
    // Only the position across and the width of the path boxes are compared, not their height.
    Box leftCombo = BoxOf(view.m_LeftCombo.m_hWnd);
    Box rightCombo = BoxOf(view.m_RightCombo.m_hWnd);
    EXPECT_EQ(0, leftCombo.x);
    EXPECT_EQ(d - 75, leftCombo.width);
    EXPECT_EQ(d + 2, rightCombo.x);
    // Clamped as for the right list: w = 650 and d = 700 would give -115.
    EXPECT_EQ(std::max(0, w - d - 65), rightCombo.width);
    // The buttons are placed from the client widths the boxes really have. With d = 700 and a left
    // box of the full 625, each left button is 700 - 625 - 47 = 28 wide, the same as the right
    // ones.
    int wL = ClientWidth(view.m_LeftCombo.m_hWnd);
    int wR = ClientWidth(view.m_RightCombo.m_hWnd);
    EXPECT_EQ((Box{d - 72, 0, d - wL - 47, 22}), BoxOf(view.m_LoadLeftButton.m_hWnd));
    EXPECT_EQ((Box{d - 43, 0, d - wL - 47, 22}), BoxOf(view.m_SaveLeftButton.m_hWnd));
    EXPECT_EQ((Box{d + wR + 5, 0, 28, 22}), BoxOf(view.m_LoadRightButton.m_hWnd));
    // With a right box of the full w - d - 65, this last button ends at d + (w - d - 65) + 34 + 28
    // = w - 3, just inside the client area.
    EXPECT_EQ((Box{d + wR + 34, 0, 28, 22}), BoxOf(view.m_SaveRightButton.m_hWnd));
}

// Read from the window itself, because Resize sets the host's size and not the view's. It must be
// read again after each resize.
RECT ViewClient(CTallowinView& view)
{
    RECT r{};
    ::GetClientRect(view.m_hWnd, &r);
    return r;
}

} // namespace

TEST_F(ViewTest, LayoutFollowsTheDivider)
{
    RECT client = ViewClient(View());
    ExpectLayout(View(), 700, client.right, client.bottom);

    // Resizing the host keeps the divider where it is.
    host_->Resize(1200, 600);
    client = ViewClient(View());
    Paint(View());
    ExpectLayout(View(), 700, client.right, client.bottom);

    // Narrower than the divider: the right list gets no width, the left runs past.
    host_->Resize(650, 500);
    client = ViewClient(View());
    Paint(View());
    ExpectLayout(View(), 700, client.right, client.bottom);
}

// A press on the divider captures the mouse and clears m_bLayout, moves change only m_nDividerPos,
// and the release sets the flag again and lays the controls out.
TEST_F(ViewTest, DividerDragMovesTheLayoutOnRelease)
{
    HWND view = View().m_hWnd;
    RECT client = ViewClient(View());
    // These messages are sent, so the handler has finished when the call returns and the view's
    // state can be checked at once.
    auto press = [&](int x, int y) { ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); };
    auto move = [&](WPARAM keys, int x, int y) { ::SendMessageW(view, WM_MOUSEMOVE, keys, MAKELPARAM(x, y)); };
    auto release = [&](int x, int y) {
        ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        PumpPending();
    };

    // The divider is 5 wide, so at 700 it covers x from 700 to 704. The later presses at 502 hit
    // it at 500 in the same way.
    press(701, 300);
    EXPECT_EQ(view, ::GetCapture());
    EXPECT_FALSE(View().m_bLayout);
    move(MK_LBUTTON, 500, 300);
    EXPECT_EQ(500, View().m_nDividerPos);
    // A paint is forced in mid-drag to show that even painting leaves the controls alone until the
    // release.
    Paint(View());
    EXPECT_EQ(700, BoxOf(Left().m_hWnd).width) << "nothing moves while the button is held";
    release(500, 300);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(View().m_bLayout);
    ExpectLayout(View(), 500, client.right, client.bottom);

    struct Ignored {
        const char* name;
        WPARAM keys;
        int y;
    };
    // Each entry breaks one condition for a move to count. The height 24 is the top edge of the
    // lists, and a move exactly there is still ignored.
    const Ignored ignored[] = {
        {"Shift held", MK_LBUTTON | MK_SHIFT, 300},
        {"Ctrl held", MK_LBUTTON | MK_CONTROL, 300},
        {"pointer at the path boxes' height", MK_LBUTTON, 24},
        {"no button", 0, 300},
    };
    for (const Ignored& c : ignored) {
        SCOPED_TRACE(c.name);
        // Each case is a whole press and release, so the next starts with no capture. The press
        // lands on the divider only because the case before left it at 500.
        press(502, 300);
        move(c.keys, 300, c.y);
        release(300, c.y);
        // The release at x = 300 sets no position either: only an accepted move does.
        EXPECT_EQ(500, View().m_nDividerPos);
    }

    // Released outside the window: the last position seen, even a negative one.
    press(502, 300);
    // MAKELPARAM keeps the low 16 bits, so -40 travels as 0xFFD8. The position must be read back
    // as signed, or it would come out as 65496.
    move(MK_LBUTTON, -40, 300);
    release(-40, 300);
    EXPECT_EQ(-40, View().m_nDividerPos);
}

TEST_F(ViewTest, ButtonsCarryBitmapsAndOneTooltipEach)
{
    struct Case {
        CButton* button;
        const wchar_t* tip;
        int bitmap;
    };
    // The first picture seen of each kind, against which the second button of that kind is
    // compared.
    HBITMAP load = nullptr, save = nullptr;
    const Case cases[] = {
        {&View().m_LoadLeftButton, L"Load file on left side", IDB_LOAD_BUTTON},
        {&View().m_SaveLeftButton, L"Save All from left side", IDB_SAVE_BUTTON},
        {&View().m_LoadRightButton, L"Load file on right side", IDB_LOAD_BUTTON},
        {&View().m_SaveRightButton, L"Save All from right side", IDB_SAVE_BUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.tip));
        EXPECT_TRUE(c.button->GetStyle() & BS_BITMAP);
        HBITMAP image = reinterpret_cast<HBITMAP>(::SendMessageW(c.button->m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
        // BM_GETIMAGE gives null when no bitmap is set, and the size check below needs a real
        // handle.
        ASSERT_NE(nullptr, image);
        BITMAP info{};
        ASSERT_TRUE(::GetObjectW(image, sizeof(info), &info));
        EXPECT_EQ(22, info.bmWidth);
        EXPECT_EQ(16, info.bmHeight);
        HBITMAP& same = c.bitmap == IDB_LOAD_BUTTON ? load : save;
        if (!same)
            same = image;
        EXPECT_EQ(same, image) << "both buttons of a kind show the same picture";
        EXPECT_EQ(c.tip, View().m_ButtonToolTip.GetText(c.button).str());
    }
    EXPECT_NE(load, save);
    // Painting twice would show up as more than four tools if each paint added the buttons again.
    Paint(View());
    Paint(View());
    EXPECT_EQ(4, View().m_ButtonToolTip.GetToolCount()) << "later paints add no tools";
}

// The commands fall into two groups: those with an update handler, which must enable them, and
// those with only a command handler, for which the update request must go unanswered.
TEST_F(ViewTest, EveryCommandOfTheTableIsEnabledAndRuns)
{
    const UINT withUpdate[] = {ID_TOOL_SAVE,          ID_TOOL_OPEN,      ID_TOOL_CUT,        ID_TOOL_DELETE_SELECTED,
                               ID_TOOL_DELETE_ALL,    ID_TOOL_NEXT_DIFF, ID_TOOL_PREV_DIFF,  ID_TOOL_FIND,
                               ID_TOOL_COPY_TO_RIGHT, ID_TOOL_SWAP_SIDE, ID_TOOL_REFRESH,    ID_TOOL_MOVE_UP,
                               ID_TOOL_MOVE_DOWN,     ID_TOOL_KEY_ONLY,  ID_TOOL_VALUE_ONLY, ID_TOOL_SAFE_MODE,
                               ID_TOOL_PATH_EDITOR};
    // Stands in for the menu item or button a command update normally acts on, and records what
    // the handler asks for.
    class Probe : public CCmdUI {
    public:
        void Enable(BOOL on) override
        {
            enabled = on;
            m_bEnableChanged = TRUE;
        }
        // Starts as FALSE, so TRUE can come only from the update handler.
        BOOL enabled = FALSE;
    };
    for (UINT id : withUpdate) {
        SCOPED_TRACE(id);
        Probe probe;
        probe.m_nID = id;
        EXPECT_TRUE(View().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe));
        EXPECT_TRUE(probe.enabled);
    }
    const UINT commandOnly[] = {ID_TOOL_COPY_TO_LEFT, ID_FILE_OPEN,   IDC_LOAD_LEFT,    IDC_LOAD_RIGHT,
                                IDC_SAVE_LEFT,        IDC_SAVE_RIGHT, IDC_FILTER_SEARCH};
    for (UINT id : commandOnly) {
        SCOPED_TRACE(id);
        Probe probe;
        probe.m_nID = id;
        EXPECT_FALSE(View().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe));
        EXPECT_TRUE(View().OnCmdMsg(id, CN_COMMAND, &probe)) << "a handler exists";
    }
    // A Load button with an empty box runs the load, which refuses.
    ::SendMessageW(View().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LOAD_RIGHT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(View().m_LoadRightButton.m_hWnd));
    // Exactly one message, with no clearing before it: asking for the handlers in the loop above
    // started no load.
    EXPECT_EQ(Texts{L"Enter a valied path."}, notifier_->Texts());
}

TEST_F(ViewTest, ViewIsFoundFromAnywhere)
{
    EXPECT_EQ(&View(), CTallowinView::GetView());
    // The next line calls through this pointer, so a null must end the test here.
    ASSERT_NE(nullptr, PooledInstance::GetInstance());
    EXPECT_EQ(&View(), PooledInstance::GetInstance()->GetView());
    EXPECT_EQ(1, Left().m_nSide);
    EXPECT_EQ(2, Right().m_nSide);
    EXPECT_EQ(&View(), View().m_LeftCombo.m_pView);
    EXPECT_EQ(&View(), View().m_RightCombo.m_pView);
    EXPECT_EQ(nullptr, Left().m_pView) << "a list knows the view once a file is read into it";
    LoadLeftBytes("A=1\r\n");
    EXPECT_EQ(&View(), Left().m_pView);
    // Reading a file into one list connects only that list to the view.
    EXPECT_EQ(nullptr, Right().m_pView);

    // A second initial update (a new document) leaves the lists one column.
    View().OnInitialUpdate();
    // If the update added its column without regard to the one already there, the count would be
    // 2.
    EXPECT_EQ(1, Header_GetItemCount(Left().GetHeaderCtrl()));
    EXPECT_TRUE(Left().GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(Left().GetExtendedStyle() & LVS_EX_INFOTIP);
}

// The outcome of the first load decides whether the second is tried, so the two blank paths give
// different messages.
TEST_F(ViewTest, CommandLineComparisonLoadsBothSides)
{
    std::wstring left = files_->Write(L"cl_left.txt", "A=1\r\nB=2\r\n");
    std::wstring right = files_->Write(L"cl_right.txt", "A=1\r\nB=3\r\n");
    EXPECT_TRUE(View().CompareCommandLineFiles(left.c_str(), right.c_str()));
    EXPECT_EQ(left, View().m_LeftCombo.GetWindowText().str());
    EXPECT_EQ(right, View().m_RightCombo.GetWindowText().str());
    EXPECT_EQ((Texts{L"A=1", L"B=2"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L"B=3"}), Rows(Right()));
    EXPECT_EQ(1, View().m_CompareInfo.GetDifferentCount());
    EXPECT_TRUE(notifier_->Texts().empty());

    // A blank first path: the empty path is refused, then the left load failure; the
    // right side is not loaded.
    Right().DeleteAllItems();
    // Only the log needs clearing: the check above has just shown that there are no messages yet.
    twtest::LogFile::Remove();
    EXPECT_FALSE(View().CompareCommandLineFiles(L" ", right.c_str()));
    EXPECT_EQ((Texts{L"Enter a valied path.", L"Failed to load file on left side"}), notifier_->Texts());
    Texts log = LogMessages();
    ASSERT_EQ(2u, log.size());
    // The first log line belongs to the refused path; the second is the one for the failed side.
    EXPECT_TRUE(IsLogLine(log[1], L"Failed to load file on left side .\\TallowinViewLoad.cpp, Line num - ")) << log[1];
    // The right list was emptied before the call, so no rows now means that its file was not read.
    EXPECT_EQ(0, Right().GetItemCount());

    notifier_->Clear();
    // Here the left path is good, so its load passes without a message and both texts concern the
    // right side.
    EXPECT_FALSE(View().CompareCommandLineFiles(left.c_str(), L""));
    EXPECT_EQ((Texts{L"Enter a valied path.", L"Failed to load file on right side"}), notifier_->Texts());
}

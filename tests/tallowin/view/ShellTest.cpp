// The view itself: its layout from the divider, the divider drag, the bitmap buttons
// and their tooltips, the command table, the command-line entry and GetView.
#include "ViewFixture.h"

#include "CCmdTarget.h"
#include "PooledInstance.h"
#include "StockIds.h"
#include "resource.h"

#include <cmath>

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
    EXPECT_EQ((Box{0, 24, d, h - 20}), BoxOf(view.ListOf(SideId::Left).m_hWnd));
    if (w - d - 2 > 0)
        EXPECT_EQ((Box{d + 2, 24, w - d - 2, h - 20}), BoxOf(view.ListOf(SideId::Right).m_hWnd));
    else
        EXPECT_EQ(0, BoxOf(view.ListOf(SideId::Right).m_hWnd).width);
    Box leftCombo = BoxOf(view.PathBoxOf(SideId::Left).m_hWnd);
    Box rightCombo = BoxOf(view.PathBoxOf(SideId::Right).m_hWnd);
    EXPECT_EQ(0, leftCombo.x);
    EXPECT_EQ(d - 75, leftCombo.width);
    EXPECT_EQ(d + 2, rightCombo.x);
    EXPECT_EQ(std::max(0, w - d - 65), rightCombo.width);
    int wL = ClientWidth(view.PathBoxOf(SideId::Left).m_hWnd);
    int wR = ClientWidth(view.PathBoxOf(SideId::Right).m_hWnd);
    EXPECT_EQ((Box{d - 72, 0, d - wL - 47, 22}), BoxOf(view.m_LoadLeftButton.m_hWnd));
    EXPECT_EQ((Box{d - 43, 0, d - wL - 47, 22}), BoxOf(view.m_SaveLeftButton.m_hWnd));
    EXPECT_EQ((Box{d + wR + 5, 0, 28, 22}), BoxOf(view.m_LoadRightButton.m_hWnd));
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

int Half(int width) { return (width + 1) / 2; }

TEST_F(ViewTest, TheDividerStartsInTheMiddleAndKeepsItsShareOnAResize)
{
    RECT client = ViewClient(View());
    Paint(View());
    ExpectLayout(View(), Half(client.right), client.right, client.bottom);

    struct Case {
        int width, height;
    } cases[] = {{1200, 600}, {1024, 700}, {1366, 768}, {650, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        host_->Resize(c.width, c.height);
        client = ViewClient(View());
        Paint(View());
        ExpectLayout(View(), Half(client.right), client.right, client.bottom);
        EXPECT_EQ(Half(client.right), View().m_nDividerPos);
    }
}

TEST_F(ViewTest, DividerDragMovesTheLayoutOnReleaseAndKeepsItsShare)
{
    host_->Resize(1000, 600);
    HWND view = View().m_hWnd;
    RECT client = ViewClient(View());
    const int middle = Half(client.right);
    Paint(View());
    auto press = [&](int x, int y) { ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); };
    auto move = [&](WPARAM keys, int x, int y) { ::SendMessageW(view, WM_MOUSEMOVE, keys, MAKELPARAM(x, y)); };
    auto release = [&](int x, int y) {
        ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        PumpPending();
    };

    press(middle + 1, 300);
    EXPECT_EQ(view, ::GetCapture());
    EXPECT_FALSE(View().m_bLayout);
    move(MK_LBUTTON, 300, 300);
    EXPECT_EQ(300, View().m_nDividerPos);
    Paint(View());
    EXPECT_EQ(middle, BoxOf(Left().m_hWnd).width) << "nothing moves while the button is held";
    release(300, 300);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(View().m_bLayout);
    ExpectLayout(View(), 300, client.right, client.bottom);

    struct Ignored {
        const char* name;
        WPARAM keys;
        int y;
    };
    const Ignored ignored[] = {
        {"Shift held", MK_LBUTTON | MK_SHIFT, 300},
        {"Ctrl held", MK_LBUTTON | MK_CONTROL, 300},
        {"pointer at the path boxes' height", MK_LBUTTON, 24},
        {"no button", 0, 300},
    };
    for (const Ignored& c : ignored) {
        SCOPED_TRACE(c.name);
        press(302, 300);
        move(c.keys, 200, c.y);
        release(200, c.y);
        EXPECT_EQ(300, View().m_nDividerPos);
    }

    // The dragged share of the width stays when the window is resized.
    const double share = 300.0 / client.right;
    host_->Resize(1400, 700);
    client = ViewClient(View());
    Paint(View());
    const int kept = static_cast<int>(std::lround(share * client.right));
    ExpectLayout(View(), kept, client.right, client.bottom);

    // Released outside the window, or at its edge, each list keeps room for its
    // path box and buttons.
    struct Beyond {
        const char* name;
        int x;
        int divider;
    } beyond[] = {
        {"left of the window", -40, 120},
        {"at the left edge", 30, 120},
        {"right of the window", client.right + 60, client.right - 120},
    };
    for (const Beyond& c : beyond) {
        SCOPED_TRACE(c.name);
        press(View().m_nDividerPos + 1, 300);
        move(MK_LBUTTON, c.x, 300);
        release(c.x, 300);
        Paint(View());
        EXPECT_EQ(c.divider, View().m_nDividerPos);
        ExpectLayout(View(), c.divider, client.right, client.bottom);
    }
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
    ASSERT_NE(nullptr, PooledInstance::GetInstance());
    EXPECT_EQ(&View(), PooledInstance::GetInstance()->GetView());
    EXPECT_EQ(1, Left().m_nSide);
    EXPECT_EQ(2, Right().m_nSide);
    EXPECT_EQ(&View(), View().PathBoxOf(SideId::Left).m_pView);
    EXPECT_EQ(&View(), View().PathBoxOf(SideId::Right).m_pView);
    EXPECT_EQ(nullptr, Left().m_pView) << "a list knows the view once a file is read into it";
    LoadLeftBytes("A=1\r\n");
    EXPECT_EQ(&View(), Left().m_pView);
    EXPECT_EQ(nullptr, Right().m_pView);

    // A second initial update (a new document) leaves the lists one column.
    View().OnInitialUpdate();
    EXPECT_EQ(1, Header_GetItemCount(Left().GetHeaderCtrl()));
    EXPECT_TRUE(Left().GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(Left().GetExtendedStyle() & LVS_EX_INFOTIP);
}

TEST_F(ViewTest, CommandLineComparisonLoadsBothSides)
{
    std::wstring left = files_->Write(L"cl_left.txt", "A=1\r\nB=2\r\n");
    std::wstring right = files_->Write(L"cl_right.txt", "A=1\r\nB=3\r\n");
    EXPECT_TRUE(View().CompareCommandLineFiles(left.c_str(), right.c_str()));
    EXPECT_EQ(left, View().PathBoxOf(SideId::Left).GetWindowText().str());
    EXPECT_EQ(right, View().PathBoxOf(SideId::Right).GetWindowText().str());
    EXPECT_EQ((Texts{L"A=1", L"B=2"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L"B=3"}), Rows(Right()));
    EXPECT_EQ(1, View().m_CompareInfo.GetDifferentCount());
    EXPECT_TRUE(notifier_->Texts().empty());

    // A blank first path: the empty path is refused, then the left load failure; the
    // right side is not loaded.
    Right().Store().DeleteAllRows();
    twtest::LogFile::Remove();
    EXPECT_FALSE(View().CompareCommandLineFiles(L" ", right.c_str()));
    EXPECT_EQ((Texts{L"Enter a valied path.", L"Failed to load file on left side"}), notifier_->Texts());
    Texts log = LogMessages();
    ASSERT_EQ(2u, log.size());
    EXPECT_TRUE(IsLogLine(log[1], L"Failed to load file on left side .\\TallowinViewLoad.cpp, Line num - ")) << log[1];
    EXPECT_EQ(0, Right().Store().RowCount());

    notifier_->Clear();
    EXPECT_FALSE(View().CompareCommandLineFiles(left.c_str(), L""));
    EXPECT_EQ((Texts{L"Enter a valied path.", L"Failed to load file on right side"}), notifier_->Texts());
}

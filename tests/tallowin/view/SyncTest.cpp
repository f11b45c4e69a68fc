// The two lists in step: keys, the wheel, the scroll bar thumb and clicks applied to
// one list reach the other.
#include "ViewFixture.h"

#include <string>

using namespace viewtest;

namespace {

// The keys are all different while the values repeat after seven lines: V0=0 and V7=0. Two
// listings with the same prefix and length are identical, so they pair up row for row.
std::string Listing(int lines, const char* prefix)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::string(prefix) + std::to_string(i) + "=" + std::to_string(i % 7) + "\r\n";
    return text;
}

int Top(const ListCtrlEx& list) { return static_cast<int>(::SendMessageW(list.m_hWnd, LVM_GETTOPINDEX, 0, 0)); }

// The search starts at -1, before the first row, so row 0 is found too. The result is -1 when no
// row has the focus.
int Focused(const ListCtrlEx& list)
{
    return static_cast<int>(::SendMessageW(list.m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// Row -1 addresses every row, so the first message clears selection and focus throughout the list
// before the second sets them on one row. The messages go to this list alone, which is why tests
// call this for each side.
void Select(ListCtrlEx& list, int row)
{
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list.m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list.m_hWnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

// A press of the button at the row, as the mouse makes it; the release waits in the
// queue for the list's own press handling.
void Click(ListCtrlEx& list, int row, bool right = false)
{
    RECT rect{};
    // The message reads the wanted part of the item from rect.left and then overwrites the whole
    // rectangle with the result, so this must be set before every call.
    rect.left = LVIR_LABEL;
    ASSERT_TRUE(::SendMessageW(list.m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect)));
    // The point is in client coordinates, five pixels into the label and halfway down the row.
    // Nothing scrolls here, so the row has to be in view already.
    LPARAM at = MAKELPARAM(rect.left + 5, (rect.top + rect.bottom) / 2);
    ::PostMessageW(list.m_hWnd, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    ::SendMessageW(list.m_hWnd, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
    PumpPending();
}

class SyncTest : public ViewTest {
protected:
    void LoadBoth(int lines)
    {
        LoadLeftBytes(Listing(lines, "V"));
        LoadRightBytes(Listing(lines, "V"));
        ASSERT_EQ(lines, Left().Store().RowCount());
        ASSERT_EQ(lines, Right().Store().RowCount());
    }
};

} // namespace

TEST_F(SyncTest, NavigationKeysMoveBothLists)
{
    LoadBoth(300);
    struct Case {
        const char* name;
        ListCtrlEx* list;
        UINT key;
        int from;
        bool moves; // the focused row changes in both lists alike
    };
    // The distance of a page depends on the height of the list, so the table only says whether the
    // focus leaves its starting row. The exact step is checked for Down after the loop.
    const Case cases[] = {
        {"Down in the right list", &Right(), VK_DOWN, 10, true},
        {"Up in the left list", &Left(), VK_UP, 10, true},
        {"Page Down in the left list", &Left(), VK_NEXT, 0, true},
        {"Page Up in the right list", &Right(), VK_PRIOR, 150, true},
        {"End in the left list", &Left(), VK_END, 0, true},
        {"Home in the right list", &Right(), VK_HOME, 200, true},
        {"space is no navigation key", &Left(), VK_SPACE, 10, false},
        {"a letter neither", &Right(), 'V', 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves the lists at its own row. Both are put on the same row and
        // scrolled to it first, so a difference found afterwards comes from the key.
        Select(Left(), c.from);
        Select(Right(), c.from);
        ::SendMessageW(Left().m_hWnd, LVM_ENSUREVISIBLE, c.from, FALSE);
        ::SendMessageW(Right().m_hWnd, LVM_ENSUREVISIBLE, c.from, FALSE);
        ::SetFocus(c.list->m_hWnd);
        ::SendMessageW(c.list->m_hWnd, WM_KEYDOWN, c.key, 1);
        PumpPending();
        EXPECT_EQ(Focused(Left()), Focused(Right()));
        EXPECT_EQ(SelectedRows(Left()), SelectedRows(Right()));
        EXPECT_EQ(Top(Left()), Top(Right()));
        if (c.moves)
            EXPECT_NE(c.from, Focused(Left()));
        else
            EXPECT_EQ(c.from, Focused(Left()));
    }
    // Down moves by exactly one row in both.
    Select(Left(), 20);
    Select(Right(), 20);
    ::SendMessageW(Right().m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    // Nothing is pumped between the key and these checks, so both lists must have moved by the
    // time the sent message returns.
    EXPECT_EQ(21, Focused(Left()));
    EXPECT_EQ(21, Focused(Right()));
    EXPECT_EQ(std::vector<int>{21}, SelectedRows(Right()));
}

TEST_F(SyncTest, WithOnlyOneSideLoadedKeysAndWheelDoNothing)
{
    LoadLeftBytes(Listing(300, "V"));
    Select(Left(), 10);
    ::SendMessageW(Left().m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    ::SendMessageW(Left().m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    PumpPending();
    // Even the loaded list stays where it was: Down would have moved the focus to 11, and the
    // wheel would have moved the top row off 0.
    EXPECT_EQ(10, Focused(Left()));
    EXPECT_EQ(0, Top(Left()));
    // The scroll bar still scrolls the list itself.
    ::SendMessageW(Left().m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    PumpPending();
    EXPECT_EQ(1, Top(Left()));
}

TEST_F(SyncTest, WheelAndScrollBarScrollBothLists)
{
    LoadBoth(300);
    ::SendMessageW(Left().m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    PumpPending();
    int afterWheel = Top(Left());
    // The number of rows for one notch is left open; the test only asks that the list moved and
    // that the partner has the same top row.
    EXPECT_GT(afterWheel, 0);
    EXPECT_EQ(afterWheel, Top(Right()));

    ::SendMessageW(Right().m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    PumpPending();
    // The notch up is given to the other list and has to undo the first one completely, in both
    // lists.
    EXPECT_EQ(0, Top(Left()));
    EXPECT_EQ(0, Top(Right()));

    ::SendMessageW(Right().m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    PumpPending();
    // More than one row tells a page from a line. It also leaves room for the line up that
    // follows.
    EXPECT_GT(Top(Right()), 1);
    EXPECT_EQ(Top(Right()), Top(Left()));
    ::SendMessageW(Left().m_hWnd, WM_VSCROLL, SB_LINEUP, 0);
    PumpPending();
    EXPECT_EQ(Top(Right()), Top(Left()));
}

// The thumb's position comes from the scroll bar: the message has only 16 bits.
TEST_F(SyncTest, ThumbDragKeepsTopRowsEqualBeyondRow65535)
{
    // The list needs far more than 65536 rows, so that a top row beyond the 16-bit range can be
    // reached at all.
    LoadBoth(100000);
    // A real drag: the press on the thumb starts the scroll bar's own tracking, which
    // takes the queued moves and the release.
    RECT window{};
    ::GetWindowRect(Left().m_hWnd, &window);
    SCROLLBARINFO bar{sizeof(bar)};
    ASSERT_TRUE(::GetScrollBarInfo(Left().m_hWnd, OBJID_VSCROLL, &bar));
    int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
    // The bar's rectangle is in screen coordinates, but the thumb's top and bottom are offsets
    // from the top of the bar, so their middle is added to it.
    int thumbY = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    // Eight tenths of the way down 100000 rows is somewhere near row 80000. Cut to 16 bits, 80000
    // would turn into 14464 and fail the check against 65535.
    int targetY = bar.rcScrollBar.top + (bar.rcScrollBar.bottom - bar.rcScrollBar.top) * 8 / 10;
    // The press on the scroll bar takes screen coordinates, while the move and the release take
    // client coordinates, so only the target point is converted.
    POINT client{x, targetY};
    ::ScreenToClient(Left().m_hWnd, &client);
    ::PostMessageW(Left().m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    ::PostMessageW(Left().m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    ::SendMessageW(Left().m_hWnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(x, thumbY));
    PumpPending();
    int top = Top(Left());
    EXPECT_GT(top, 65535);
    EXPECT_EQ(top, Top(Right()));
}

TEST_F(SyncTest, ClickSelectsTheSameRowInThePartner)
{
    LoadLeftBytes("A=1\r\nB=2\r\nC=3\r\nD=4\r\nE=5\r\nF=6\r\nG=7\r\n");
    LoadRightBytes("A=1\r\nB=2\r\nC=3\r\nD=4\r\nE=5\r\nG=7\r\n");
    ASSERT_EQ(L" ", Right().Store().Rows()[5].text.str()) << "row 5 of the right list is a filler";

    Click(Left(), 5);
    EXPECT_EQ(std::vector<int>{5}, SelectedRows(Left()));
    EXPECT_EQ(std::vector<int>{5}, SelectedRows(Right()));
    EXPECT_EQ(5, View().m_nNextSearchStart);
    EXPECT_EQ(5, View().m_nPrevSearchStart);

    Click(Right(), 2, true);
    EXPECT_EQ(std::vector<int>{2}, SelectedRows(Left()));
    EXPECT_EQ(std::vector<int>{2}, SelectedRows(Right()));
    EXPECT_EQ(2, View().m_nNextSearchStart);

    // After several rows were selected (Select All takes the single selection away),
    // a click gives the partner its single selection back.
    Right().ModifyStyle(LVS_SINGLESEL, 0);
    Left().ModifyStyle(LVS_SINGLESEL, 0);
    for (int row = 0; row < Right().Store().RowCount(); ++row) {
        Right().SetNextItemState(row);
        Left().SetNextItemState(row);
    }
    Click(Left(), 3);
    EXPECT_TRUE(Right().GetStyle() & LVS_SINGLESEL);
    EXPECT_FALSE(Left().GetStyle() & LVS_SINGLESEL);
    EXPECT_EQ(std::vector<int>{3}, SelectedRows(Right()));
    EXPECT_TRUE(notifier_->Texts().empty());
}

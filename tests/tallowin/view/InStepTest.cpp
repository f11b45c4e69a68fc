// The two lists stay in step: after a side is read again or the rows are rebuilt
// both show the same top row, and a key pressed after a click, a find or a step to a
// difference moves both lists to the same row. Every case starts with both lists
// scrolled down, and with the left list holding a line too long for it (a horizontal
// scroll bar, so one row fewer fits in it than in the right list).
#include "ViewFixture.h"

#include "ScriptedModalHost.h"
#include "resource.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

using namespace viewtest;

namespace {

const int kLines = 250;

// V000..V249 on both sides; every fifth value differs; the left has a long value at
// V003 and a variable of its own at row 7, the right one of its own at row 30.
std::string Listing(bool left)
{
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "V%03d", i);
        if (left && i == 7)
            text += "LEFTONLY=1\r\n";
        if (!left && i == 30)
            text += "RIGHTONLY=1\r\n";
        std::string value = std::to_string(i % 5 == 0 && left ? i + 1 : i);
        if (left && i == 3)
            value += std::string(180, 'x');
        text += std::string(name) + "=" + value + "\r\n";
    }
    return text;
}

int Top(const ListCtrlEx& list) { return static_cast<int>(::SendMessageW(list.m_hWnd, LVM_GETTOPINDEX, 0, 0)); }

int Focused(const ListCtrlEx& list)
{
    return static_cast<int>(::SendMessageW(list.m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

int PerPage(const ListCtrlEx& list) { return static_cast<int>(::SendMessageW(list.m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0)); }

// The row whose text starts with start; -1 for none.
int RowOf(const ListCtrlEx& list, const std::wstring& start)
{
    std::vector<std::wstring> rows = Rows(list);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].compare(0, start.size(), start) == 0)
            return static_cast<int>(i);
    return -1;
}

bool HasHorizontalBar(const ListCtrlEx& list) { return (::GetWindowLongW(list.m_hWnd, GWL_STYLE) & WS_HSCROLL) != 0; }

// Holds Shift (or nothing) down for this thread while alive, as the list reads it.
class HeldShift {
public:
    explicit HeldShift(bool down)
    {
        ::GetKeyboardState(saved_);
        BYTE keys[256];
        std::copy(saved_, saved_ + 256, keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        keys[VK_LSHIFT] = keys[VK_SHIFT];
        ::SetKeyboardState(keys);
    }
    ~HeldShift() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256];
};

class InStepTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        scope_ = std::make_unique<ModalHostScope>(modal_);
        leftPath_ = files_->Write(L"left.txt", Listing(true));
        rightPath_ = files_->Write(L"right.txt", Listing(false));
        LoadLeft(leftPath_);
        LoadRight(rightPath_);
        ASSERT_EQ(kLines + 2, Left().Store().RowCount());
        ASSERT_EQ(kLines + 2, Right().Store().RowCount());
        notifier_->Clear();
    }
    void TearDown() override
    {
        scope_.reset();
        ViewTest::TearDown();
    }

    // Both lists back at their first row (each told by itself).
    void ToTop()
    {
        for (ListCtrlEx* list : {&Left(), &Right()})
            ::SendMessageW(list->m_hWnd, LVM_SCROLL, 0, -1000000);
        PumpPending();
    }

    // Both lists scrolled down by the left one's scroll bar, as the user leaves them:
    // by pages, or to the end.
    void ScrollBoth(int pages = 2)
    {
        for (int i = 0; i < pages; ++i)
            ::SendMessageW(Left().m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
        PumpPending();
        ASSERT_GT(Top(Left()), 20);
        ASSERT_EQ(Top(Left()), Top(Right()));
    }
    void ScrollBothToTheEnd()
    {
        for (int before = -1; before != Top(Left());) {
            before = Top(Left());
            ::SendMessageW(Left().m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
        }
        ScrollBoth(0);
    }

    // A press of the left button on the row, as the mouse makes it; the release
    // waits in the queue for the list's own press handling.
    void Click(ListCtrlEx& list, int row)
    {
        RECT rect{};
        rect.left = LVIR_LABEL;
        ASSERT_TRUE(::SendMessageW(list.m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect)));
        // Near the row's top: a row shown in part shows its top.
        LPARAM at = MAKELPARAM(rect.left + 5, rect.top + 2);
        ::PostMessageW(list.m_hWnd, WM_LBUTTONUP, 0, at);
        ::SendMessageW(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PumpPending();
    }

    void Key(ListCtrlEx& list, UINT key, bool shift = false)
    {
        HeldShift held(shift);
        ::SetFocus(list.m_hWnd);
        ::SendMessageW(list.m_hWnd, WM_KEYDOWN, key, 1);
        PumpPending();
    }

    void AnswerSide(int side)
    {
        modal_.OnDialog(IDD_SELECT_SIDE, [side](CDialog& dialog) {
            ::CheckRadioButton(dialog.m_hWnd, IDC_LEFT_SIDE_RADIO, IDC_RIGHT_SIDE_RADIO,
                               side == 0 ? IDC_LEFT_SIDE_RADIO : IDC_RIGHT_SIDE_RADIO);
            ScriptedModalHost::Press(dialog, IDOK);
        });
    }

    void Find(const std::wstring& text, int sideButton)
    {
        modal_.OnDialog(IDD_FIND_ENV_VARIABLE, [text, sideButton](CDialog& dialog) {
            ::SetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, text.c_str());
            ::CheckRadioButton(dialog.m_hWnd, IDC_FIND_LEFT, IDC_FIND_BOTH, sideButton);
            ScriptedModalHost::Press(dialog, IDC_FIND_NEXT);
            ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
        });
        View().OnFind();
        PumpPending();
    }

    void PressEnter(AdvancedCombo& combo, const std::wstring& text)
    {
        combo.SetWindowText(text.c_str());
        HWND edit = combo.GetEditHandle();
        ASSERT_NE(nullptr, edit);
        ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
        PumpPending();
    }

    void ExpectSameMarks()
    {
        EXPECT_EQ(Top(Left()), Top(Right()));
        EXPECT_EQ(Focused(Left()), Focused(Right()));
        EXPECT_EQ(SelectedRows(Left()), SelectedRows(Right()));
    }

    ScriptedModalHost modal_;
    std::unique_ptr<ModalHostScope> scope_;
    std::wstring leftPath_;
    std::wstring rightPath_;
};

} // namespace

// The fixture's premise: the two lists' pages do not hold the same number of rows.
TEST_F(InStepTest, TheLeftListHoldsOneRowLessAPage)
{
    EXPECT_TRUE(HasHorizontalBar(Left()));
    EXPECT_FALSE(HasHorizontalBar(Right()));
    EXPECT_EQ(PerPage(Left()) + 1, PerPage(Right()));
}

TEST_F(InStepTest, EveryReadAndRebuildKeepsTheTopRowTheUserSaw)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        bool keepsTop; // false: the rows left are too few to scroll
    };
    CTallowinView& view = View();
    const Case cases[] = {
        {"Load on the right", [&] { LoadRight(rightPath_); }, true},
        {"Load on the left", [&] { LoadLeft(leftPath_); }, true},
        {"Enter in the right path box", [&] { PressEnter(view.PathBoxOf(SideId::Right), rightPath_); }, true},
        {"Enter in the left path box", [&] { PressEnter(view.PathBoxOf(SideId::Left), leftPath_); }, true},
        {"File > Open on the right",
         [&] {
             AnswerSide(1);
             std::wstring path = rightPath_;
             modal_.OnFileDialog([path](OPENFILENAMEW& request, bool) {
                 wcscpy_s(request.lpstrFile, request.nMaxFile, path.c_str());
                 return TRUE;
             });
             view.OnOpen();
             PumpPending();
         },
         true},
        {"Refresh of the right side",
         [&] {
             AnswerSide(1);
             view.RefreshFiles();
             PumpPending();
         },
         true},
        {"Refresh of the left side",
         [&] {
             AnswerSide(0);
             view.RefreshFiles();
             PumpPending();
         },
         true},
        {"the command line",
         [&] {
             view.CompareCommandLineFiles(leftPath_.c_str(), rightPath_.c_str());
             PumpPending();
         },
         true},
        {"swap",
         [&] {
             view.SwapFiles();
             PumpPending();
         },
         true},
        {"delete a row on the left",
         [&] {
             Click(Left(), Top(Left()) + 2);
             view.DeleteItem(ID_LEFT_LIST_CTRL);
             PumpPending();
         },
         true},
        {"cut a row on the right",
         [&] {
             Click(Right(), Top(Right()) + 3);
             view.CutItem(ID_RIGHT_LIST_CTRL);
             PumpPending();
         },
         true},
        {"delete all on the right",
         [&] {
             view.DeleteAllFromSpecifiedSide(ID_RIGHT_LIST_CTRL);
             PumpPending();
         },
         true},
        {"names only",
         [&] {
             view.ListEnvKey();
             PumpPending();
         },
         true},
        {"values only",
         [&] {
             view.ListEnvKeyVal();
             PumpPending();
         },
         true},
        {"names only, then values only",
         [&] {
             view.ListEnvKey();
             view.ListEnvKeyVal();
             PumpPending();
         },
         true},
        {"names only, then the filter",
         [&] {
             view.ListEnvKey();
             view.FilterVariable(L"v150");
         },
         false},
    };
    for (bool toEnd : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (toEnd ? ", scrolled to the end" : ", scrolled down"));
            // Each case from the same start: both sides read afresh (the edits of the case
            // before let go), both lists scrolled.
            for (bool edited : {view.m_bLeftEdited, view.m_bRightEdited}) {
                if (edited)
                    modal_.OnMessageBox(IDNO);
            }
            ToTop();
            LoadLeft(leftPath_);
            LoadRight(rightPath_);
            if (toEnd)
                ScrollBothToTheEnd();
            else
                ScrollBoth();
            const int top = Top(Left());
            c.act();
            EXPECT_EQ(std::vector<std::wstring>{}, notifier_->Texts());
            notifier_->Clear();
            ExpectSameMarks();
            // As far as both lists can still scroll: the rows left may be fewer.
            const int lastTop = Left().Store().RowCount() - std::max(PerPage(Left()), PerPage(Right()));
            if (c.keepsTop) {
                EXPECT_EQ(std::min(top, lastTop), Top(Left()));
            }
            // Both keep in step when scrolled further.
            ::SendMessageW(Right().m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
            PumpPending();
            EXPECT_EQ(Top(Left()), Top(Right()));
        }
    }
}

// Scrolled to the end, the list with fewer rows a page cannot reach the other's top
// row by its own scrolling: both lists still end on one top row.
TEST_F(InStepTest, ScrollingToTheEndKeepsTheTopRowsEqual)
{
    struct Case {
        const char* name;
        ListCtrlEx* list;
        std::function<void(ListCtrlEx&)> act;
    };
    // Each action is repeated until the list it is given to moves no further: its
    // top row, and for a key its focused row.
    auto untilTheEnd = [](ListCtrlEx& list, UINT message, WPARAM wParam) {
        auto where = [&] { return message == WM_KEYDOWN ? Focused(list) : Top(list); };
        for (int before = -2, turns = 0; before != where() && turns < 500; ++turns) {
            before = where();
            ::SendMessageW(list.m_hWnd, message, wParam, 1);
        }
    };
    const WPARAM wheelDown = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    const Case cases[] = {
        {"the wheel in the left list", &Left(), [&](ListCtrlEx& list) { untilTheEnd(list, WM_MOUSEWHEEL, wheelDown); }},
        {"the wheel in the right list", &Right(),
         [&](ListCtrlEx& list) { untilTheEnd(list, WM_MOUSEWHEEL, wheelDown); }},
        {"the right list's scroll bar", &Right(),
         [&](ListCtrlEx& list) { untilTheEnd(list, WM_VSCROLL, SB_PAGEDOWN); }},
        {"Page Down in the right list", &Right(), [&](ListCtrlEx& list) { untilTheEnd(list, WM_KEYDOWN, VK_NEXT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToTop();
        ASSERT_EQ(0, Top(Left()));
        ASSERT_EQ(0, Top(Right()));
        c.act(*c.list);
        PumpPending();
        EXPECT_GT(Top(Left()), kLines / 2);
        EXPECT_EQ(Top(Left()), Top(Right()));
        // and back up again by the same steps in both
        ::SendMessageW(c.list->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        PumpPending();
        EXPECT_EQ(Top(Left()), Top(Right()));
    }
}

TEST_F(InStepTest, KeysMoveBothListsToOneRowFromAClickAFindOrADifference)
{
    struct Start {
        const char* name;
        std::function<int()> mark; // marks a row in a scrolled pair of lists; that row
    };
    struct Press {
        const char* name;
        UINT key;
        bool shift;
        bool inRight; // the key is pressed in the right list, else in the left
        std::function<int(int from, int top, int perPage)> expected; // -1: just equal
    };
    CTallowinView& view = View();
    const Start starts[] = {
        {"a click on a row of the left list",
         [&] {
             Click(Left(), Top(Left()) + 4);
             return Top(Left()) + 4;
         }},
        {"a click on the row that the left list shows in part, at its foot",
         [&] {
             const int row = Top(Left()) + PerPage(Left());
             Click(Left(), row);
             return row;
         }},
        {"a click on a row of the right list",
         [&] {
             Click(Right(), Top(Right()) + 4);
             return Top(Right()) + 4;
         }},
        {"a row found on the left",
         [&] {
             Find(L"V077=", IDC_FIND_LEFT);
             return RowOf(Left(), L"V077=");
         }},
        {"a row found on both sides",
         [&] {
             Find(L"V066=", IDC_FIND_BOTH);
             return RowOf(Left(), L"V066=");
         }},
        {"the next difference",
         [&] {
             // V055 is the first difference after V051.
             view.m_nNextSearchStart = RowOf(Left(), L"V051=");
             view.SelectNextDiffItem();
             return RowOf(Left(), L"V055=");
         }},
        {"the last difference, too near the end to be the top row",
         [&] {
             view.m_nNextSearchStart = RowOf(Left(), L"V245=");
             view.SelectNextDiffItem();
             return RowOf(Left(), L"V245=");
         }},
    };
    const Press presses[] = {
        {"Down in the left list", VK_DOWN, false, false, [](int from, int, int) { return from + 1; }},
        {"Down in the right list", VK_DOWN, false, true, [](int from, int, int) { return from + 1; }},
        {"Up in the right list", VK_UP, false, true, [](int from, int, int) { return from - 1; }},
        {"Page Down in the left list", VK_NEXT, false, false, [](int, int, int) { return -1; }},
        {"Page Down in the right list", VK_NEXT, false, true, [](int, int, int) { return -1; }},
        {"Home in the left list", VK_HOME, false, false, [](int, int, int) { return 0; }},
        {"End in the right list", VK_END, false, true, [](int, int, int) { return kLines + 1; }},
        {"Shift+Down in the left list", VK_DOWN, true, false, [](int from, int, int) { return from + 1; }},
        {"Shift+Down in the right list", VK_DOWN, true, true, [](int from, int, int) { return from + 1; }},
    };
    for (const Start& start : starts) {
        for (const Press& press : presses) {
            SCOPED_TRACE(std::string(start.name) + ", then " + press.name);
            ToTop();
            ScrollBoth();
            const int from = start.mark();
            ASSERT_EQ(Top(Left()), Top(Right()));
            ASSERT_TRUE(notifier_->Texts().empty());
            const int top = Top(Left());
            ListCtrlEx& list = press.inRight ? Right() : Left();
            const int perPage = PerPage(list);
            Key(list, press.key, press.shift);
            ExpectSameMarks();
            int expected = press.expected(from, top, perPage);
            if (expected >= 0)
                EXPECT_EQ(expected, Focused(Left()));
            else
                EXPECT_GT(Focused(Left()), from);
            // The marked row is the one the key moved from: it moved by the key alone.
            std::vector<int> selected = SelectedRows(list);
            EXPECT_TRUE(std::find(selected.begin(), selected.end(), Focused(list)) != selected.end());
        }
    }
}

// The filter may keep more rows on one side than on the other (filler rows stand
// opposite each variable that only the other side has): both lists show the rows
// kept from the first, and the longer one can still be scrolled on its own.
class InStepFilterTest : public ViewTest {};

TEST_F(InStepFilterTest, KeepingMoreRowsOnOneSideShowsBothFromTheirFirstRow)
{
    std::string left, right;
    for (int i = 0; i < 150; ++i)
        right += "R" + std::to_string(i) + "=1\r\n";
    for (int i = 0; i < 3; ++i)
        left += "L" + std::to_string(i) + "=1\r\n";
    LoadLeftBytes(left);
    LoadRightBytes(right);
    for (int i = 0; i < 2; ++i)
        ::SendMessageW(Right().m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    PumpPending();
    ASSERT_GT(Top(Right()), 20);
    ASSERT_EQ(Top(Left()), Top(Right()));

    ASSERT_TRUE(View().FilterVariable(L" "));
    PumpPending();
    ASSERT_EQ(150, Left().Store().RowCount());
    ASSERT_EQ(3, Right().Store().RowCount());
    EXPECT_EQ(0, Top(Left()));
    EXPECT_EQ(0, Top(Right()));

    // The longer list still scrolls, by the wheel or its scroll bar, although the
    // shorter one cannot follow.
    ::SendMessageW(Left().m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    PumpPending();
    EXPECT_GT(Top(Left()), 0);
    const int wheeled = Top(Left());
    ::SendMessageW(Left().m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    PumpPending();
    EXPECT_GT(Top(Left()), wheeled);
    EXPECT_EQ(0, Top(Right()));
}

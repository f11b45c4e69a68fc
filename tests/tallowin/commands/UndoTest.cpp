// Edit > Undo and Redo (Ctrl+Z, Ctrl+Y) of every edit of the lists, a swap of the
// sides included: each returns the rows, the rows painted, their colours (the states
// the side maps give them), the files the sides stand for, whether a side holds edits
// not saved and what a save writes to exactly those of the state it goes back to; the
// menu says what it would take back; the path boxes keep the keys for their own text;
// reading a side from its file starts the history anew.
#include "CommandsFixture.h"
#include "PaintedRows.h"

#include "StockIds.h"
#include "resource.h"

#include <functional>

using namespace cmdtest;

namespace {

const std::string kLeft = "A=1\r\nB=2\r\nC=3\r\n";
const std::string kRight = "A=1\r\nB=9\r\nD=4\r\n";

class UndoTest : public CommandsTest {
protected:
    // What the two lists hold and show, with each row's state.
    struct Seen {
        std::vector<std::wstring> rows[2], shown[2], drawn[2], tags[2];
        std::vector<int> states[2];
        std::wstring path[2], box[2];
        bool edited[2] = {};
        int counts[3] = {};
        bool operator==(const Seen& o) const
        {
            for (int i = 0; i < 2; ++i) {
                if (rows[i] != o.rows[i] || shown[i] != o.shown[i] || drawn[i] != o.drawn[i] || tags[i] != o.tags[i] ||
                    states[i] != o.states[i] || path[i] != o.path[i] || box[i] != o.box[i] || edited[i] != o.edited[i])
                    return false;
            }
            return std::equal(counts, counts + 3, o.counts);
        }
    };
    Seen Now()
    {
        // Where the rows to look at are (an edit or an undo may scroll the lists).
        if (top_ >= 0)
            ListCtrlEx::ShowTopRowInBoth(Left(), Right(), top_);
        PumpPending();
        Seen seen;
        ListCtrlEx* lists[] = {&Left(), &Right()};
        for (int i = 0; i < 2; ++i) {
            SideId side = i == 0 ? SideId::Left : SideId::Right;
            seen.rows[i] = Rows(*lists[i]);
            seen.shown[i] = ShownRows(*lists[i]);
            seen.drawn[i] = twtest::DrawnRows(*lists[i]);
            EXPECT_EQ("", twtest::PaintedRowsDiffer(*lists[i], seen.shown[i]));
            seen.tags[i] = twtest::Tags(*lists[i]);
            for (int row = 0; row < static_cast<int>(seen.rows[i].size()); ++row)
                seen.states[i].push_back(RowState(*lists[i], row));
            seen.path[i] = view->PathOf(side).GetString();
            seen.box[i] = view->PathBoxOf(side).GetWindowText().GetString();
            seen.edited[i] = view->IsEdited(side);
        }
        seen.counts[0] = view->m_CompareInfo.GetSameCount();
        seen.counts[1] = view->m_CompareInfo.GetDifferentCount();
        seen.counts[2] = view->m_CompareInfo.GetNewCount();
        return seen;
    }
    // The lists and the view show what seen holds; what differs is named.
    void ExpectNow(const Seen& seen, const char* why = "")
    {
        SCOPED_TRACE(why);
        Seen now = Now();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "left" : "right");
            EXPECT_EQ(seen.rows[i], now.rows[i]);
            EXPECT_EQ(seen.shown[i], now.shown[i]);
            EXPECT_EQ(seen.drawn[i], now.drawn[i]) << "the rows painted";
            EXPECT_EQ(seen.tags[i], now.tags[i]);
            EXPECT_EQ(seen.states[i], now.states[i]);
            EXPECT_EQ(seen.path[i], now.path[i]);
            EXPECT_EQ(seen.box[i], now.box[i]);
            EXPECT_EQ(seen.edited[i], now.edited[i]) << "edits not saved";
        }
        EXPECT_TRUE(std::equal(seen.counts, seen.counts + 3, now.counts)) << "the comparison's counts";
    }
    std::wstring MenuText(UINT id)
    {
        HMENU edit = ::GetSubMenu(::GetMenu(frame->m_hWnd), 1);
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), MAKELPARAM(1, FALSE));
        wchar_t text[128] = {};
        ::GetMenuStringW(edit, id, text, 128, MF_BYCOMMAND);
        return text;
    }
    void SelectOnly(ListCtrlEx& list, const wchar_t* text)
    {
        std::vector<std::wstring> rows = Rows(list);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == text) {
                list.SetItemState(-1, 0, LVIS_SELECTED);
                list.SetItemState(static_cast<int>(i), LVIS_SELECTED, LVIS_SELECTED);
                return;
            }
        }
        ADD_FAILURE() << "no row " << testing::PrintToString(std::wstring(text));
    }
    // A side saved to its file holds the variables of its rows, in their order.
    static std::string Listing(const std::vector<std::wstring>& rows)
    {
        std::string bytes;
        for (const std::wstring& row : rows) {
            if (row != L" ")
                bytes += std::string(row.begin(), row.end()) + "\r\n";
        }
        return bytes;
    }
    // A side without rows has nothing to save (and refuses to). Each side saves into
    // the file it stands for.
    void ExpectSavedAsShown(const Seen& seen)
    {
        if (!seen.rows[0].empty()) {
            SaveLeftToFile();
            EXPECT_EQ(Listing(seen.rows[0]), twtest::ReadBytes(seen.path[0]));
        }
        if (!seen.rows[1].empty()) {
            SaveRightToFile();
            EXPECT_EQ(Listing(seen.rows[1]), twtest::ReadBytes(seen.path[1]));
        }
        EXPECT_FALSE(view->IsEdited(SideId::Left) || view->IsEdited(SideId::Right));
    }
    void LoadPair()
    {
        LetEditsGo();
        leftPath_ = LoadLeft(kLeft);
        rightPath_ = LoadRight(kRight);
        ClearReports();
    }

    struct Edit {
        const wchar_t* name;
        std::function<void()> make;
    };
    std::vector<Edit> Edits()
    {
        return {
            {L"Delete",
             [this] {
                 SelectOnly(Left(), L"B=2");
                 AnswerSide(0);
                 Command(ID_EDIT_DELETE_SELECTED);
             }},
            {L"Delete All",
             [this] {
                 AnswerSide(1);
                 Command(ID_EDIT_DELETE_ALL);
             }},
            {L"Cut",
             [this] {
                 SelectOnly(Right(), L"D=4");
                 AnswerSide(1);
                 Command(ID_EDIT_CUT);
             }},
            {L"Copy to Right",
             [this] {
                 SelectOnly(Left(), L"B=2");
                 Command(ID_EDIT_COPY_TO_RIGHT);
             }},
            {L"Copy to Left",
             [this] {
                 SelectOnly(Right(), L"D=4");
                 Command(ID_EDIT_COPY_TO_LEFT);
             }},
            {L"Move Down",
             [this] {
                 ClickRow(Left(), 0);
                 Command(ID_TOOL_MOVE_DOWN);
             }},
            {L"Move Up",
             [this] {
                 ClickRow(Left(), 2);
                 Command(ID_TOOL_MOVE_UP);
             }},
            {L"Swap", [this] { Command(ID_TOOL_SWAP_SIDE); }},
        };
    }

    std::wstring leftPath_, rightPath_;
    int top_ = -1;
};

TEST_F(UndoTest, EachEditIsUndoneAndRedoneExactlyAndSavedAsItThenShows)
{
    for (const Edit& edit : Edits()) {
        SCOPED_TRACE(testing::Message() << std::string(edit.name, edit.name + wcslen(edit.name)));
        LoadPair();
        EXPECT_EQ(L"&Undo\tCtrl+Z", MenuText(ID_EDIT_UNDO));
        Seen before = Now();
        edit.make();
        Seen after = Now();
        ASSERT_FALSE(after == before) << "the edit changed nothing";
        EXPECT_EQ(std::wstring(L"&Undo ") + edit.name + L"\tCtrl+Z", MenuText(ID_EDIT_UNDO));
        EXPECT_EQ(L"&Redo\tCtrl+Y", MenuText(ID_EDIT_REDO));

        // Ctrl+Z in a list takes the edit back.
        PressKey(Left().m_hWnd, VK_CONTROL, 'Z');
        ExpectNow(before);
        EXPECT_EQ(L"&Undo\tCtrl+Z", MenuText(ID_EDIT_UNDO));
        EXPECT_EQ(std::wstring(L"&Redo ") + edit.name + L"\tCtrl+Y", MenuText(ID_EDIT_REDO));
        ExpectSavedAsShown(before);
        EXPECT_EQ(kLeft, twtest::ReadBytes(leftPath_));
        EXPECT_EQ(kRight, twtest::ReadBytes(rightPath_));
        before = Now(); // saved: no side holds edits

        // Ctrl+Y does it again.
        PressKey(Left().m_hWnd, VK_CONTROL, 'Y');
        ExpectNow(after);
        EXPECT_EQ(std::wstring(L"&Undo ") + edit.name + L"\tCtrl+Z", MenuText(ID_EDIT_UNDO));
        ExpectSavedAsShown(after);
    }
}

TEST_F(UndoTest, SeveralEditsAreUndoneInTurnAndANewEditDropsTheRedo)
{
    LoadPair();
    Seen start = Now();
    Edits()[0].make(); // Delete
    Seen deleted = Now();
    Edits()[4].make(); // Copy to Left
    Command(ID_EDIT_UNDO);
    ExpectNow(deleted);
    Command(ID_EDIT_UNDO);
    ExpectNow(start);
    ClearNotes();
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(std::vector<std::wstring>{L"Nothing to undo."}, Notes());
    ExpectNow(start);

    Command(ID_EDIT_REDO);
    ExpectNow(deleted);
    Edits()[5].make(); // Move Down
    ClearNotes();
    Command(ID_EDIT_REDO);
    EXPECT_EQ(std::vector<std::wstring>{L"Nothing to redo."}, Notes());
}

TEST_F(UndoTest, APathBoxKeepsItsKeysAndReadingASideAgainStartsAnew)
{
    LoadPair();
    Edits()[0].make(); // Delete
    Seen deleted = Now();
    HWND box = view->m_LeftCombo.GetEditHandle();
    ASSERT_NE(nullptr, box);
    ::SetFocus(box);
    PressKey(box, VK_CONTROL, 'Z');
    PressKey(box, VK_CONTROL, 'Y');
    ExpectNow(deleted, "the text box's keys are its own");
    EXPECT_EQ(L"&Undo Delete\tCtrl+Z", MenuText(ID_EDIT_UNDO));

    LoadPair();
    EXPECT_EQ(L"&Undo\tCtrl+Z", MenuText(ID_EDIT_UNDO));
    ClearNotes();
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(std::vector<std::wstring>{L"Nothing to undo."}, Notes());
}

// Whether a side holds edits follows the state Undo and Redo return to: a state undone
// after a save is not what the file holds, the one redone is.
TEST_F(UndoTest, AStateIsEditedUnlessItIsTheOneItsFileHolds)
{
    LoadPair();
    // A refused edit leaves nothing to undo.
    Left().SetItemState(-1, 0, LVIS_SELECTED);
    AnswerSide(0);
    Command(ID_EDIT_DELETE_SELECTED);
    EXPECT_EQ(L"&Undo\tCtrl+Z", MenuText(ID_EDIT_UNDO));

    Edits()[0].make(); // Delete B=2 on the left
    SaveLeftToFile();
    const std::string saved = twtest::ReadBytes(leftPath_);
    EXPECT_EQ("A=1\r\nC=3\r\n", saved);
    EXPECT_FALSE(view->IsEdited(SideId::Left));

    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(view->IsEdited(SideId::Left)) << "B=2 is back but not in the file";
    Command(ID_EDIT_REDO);
    EXPECT_FALSE(view->IsEdited(SideId::Left)) << "the rows are the file's again";
    Command(ID_EDIT_UNDO);
    // Closing asks for the undone side, and Cancel keeps the window.
    size_t boxes = host.MessageBoxes().size();
    host.OnMessageBox(IDCANCEL);
    frame->SendMessage(WM_CLOSE);
    PumpPending();
    EXPECT_EQ(boxes + 1, host.MessageBoxes().size());
    EXPECT_TRUE(::IsWindow(frame->m_hWnd)) << "Cancel keeps the window";
    EXPECT_EQ(saved, twtest::ReadBytes(leftPath_));
}

// A swap reads both files again, but as an edit: Undo gives back the sides as they were,
// edits not saved included, and what came before it stays to be undone.
TEST_F(UndoTest, ASwapIsUndoneToTheSidesItFoundAndKeepsTheEditsBeforeIt)
{
    LoadPair();
    Seen start = Now();
    Edits()[0].make(); // Delete B=2 on the left
    Seen deleted = Now();
    ASSERT_TRUE(deleted.edited[0]);
    host.OnMessageBox(IDNO); // the left side's edits are let go before the swap
    Command(ID_TOOL_SWAP_SIDE);
    Seen swapped = Now();
    EXPECT_EQ(leftPath_, swapped.path[1]);
    EXPECT_EQ(kRight, Listing(swapped.rows[0]));
    EXPECT_EQ(L"&Undo Swap\tCtrl+Z", MenuText(ID_EDIT_UNDO));

    Command(ID_EDIT_UNDO);
    ExpectNow(deleted, "the edits let go are back, and not saved");
    EXPECT_EQ(L"&Undo Delete\tCtrl+Z", MenuText(ID_EDIT_UNDO));
    Command(ID_EDIT_UNDO);
    ExpectNow(start);
    Command(ID_EDIT_REDO);
    Command(ID_EDIT_REDO);
    ExpectNow(swapped);
    EXPECT_EQ(kLeft, twtest::ReadBytes(leftPath_)) << "nothing was saved";
}

// A line "=x" names the empty name: its row's tag is that name, which no edit, undo or
// redo confuses with a filler's lack of one.
TEST_F(UndoTest, ARowOfTheEmptyNameKeepsItsEmptyTagThroughEditsAndTheirUndo)
{
    const std::string left = "A=1\r\n=0\r\nB=2\r\nC=3\r\n";
    const std::string right = "=9\r\nA=1\r\nB=9\r\nD=4\r\n";
    for (const Edit& edit : Edits()) {
        SCOPED_TRACE(testing::Message() << std::string(edit.name, edit.name + wcslen(edit.name)));
        LetEditsGo();
        leftPath_ = LoadLeft(left);
        rightPath_ = LoadRight(right);
        ClearReports();
        const Seen before = Now();
        ASSERT_EQ((std::vector<std::wstring>{L"A=1", L"=0", L"B=2", L" ", L"C=3"}), before.rows[0]);
        ASSERT_EQ((std::vector<std::wstring>{L"A=1", L"=9", L"B=9", L"D=4", L" "}), before.rows[1]);
        EXPECT_EQ((std::vector<std::wstring>{L"A", L"", L"B", L"-", L"C"}), before.tags[0]);
        EXPECT_EQ((std::vector<std::wstring>{L"A", L"", L"B", L"D", L"-"}), before.tags[1]);
        edit.make();
        const Seen after = Now();
        Command(ID_EDIT_UNDO);
        ExpectNow(before, "undone");
        Command(ID_EDIT_REDO);
        ExpectNow(after, "redone");
    }
}

// A step keeps what the edit changed, not the sides: an edit of one row of two long
// listings leaves a step of a few rows, records and map entries, and still goes back
// and forth exactly.
TEST_F(UndoTest, AStepOfAOneRowEditHoldsOnlyWhatChanged)
{
    std::string left, right;
    for (int i = 0; i < 2000; ++i) {
        left += "V" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
        if (i % 7 != 3)
            right += "V" + std::to_string(i) + "=" + std::to_string(i % 5 == 0 ? -i : i) + "\r\n";
    }
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"Delete",
         [&] {
             SelectOnly(Left(), L"V1000=1000");
             AnswerSide(0);
             Command(ID_EDIT_DELETE_SELECTED);
         }},
        {"Delete of a row only one side has",
         [&] {
             SelectOnly(Left(), L"V1004=1004");
             AnswerSide(0);
             Command(ID_EDIT_DELETE_SELECTED);
         }},
        {"Cut",
         [&] {
             SelectOnly(Right(), L"V1001=1001");
             AnswerSide(1);
             Command(ID_EDIT_CUT);
         }},
        {"Copy to Right",
         [&] {
             SelectOnly(Left(), L"V1005=1005");
             Command(ID_EDIT_COPY_TO_RIGHT);
         }},
        {"Move Down",
         [&] {
             SelectOnly(Left(), L"V1000=1000");
             Command(ID_TOOL_MOVE_DOWN);
         }},
    };
    top_ = 990; // the rows painted are those about the edits
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetEditsGo();
        leftPath_ = LoadLeft(left);
        rightPath_ = LoadRight(right);
        ClearReports();
        Seen before = Now();
        c.make();
        Seen after = Now();
        ASSERT_FALSE(after == before);
        // The sides hold some 11,000 rows, records and map entries; a name only one side
        // has comes in at its place among that side's records, so the rows between
        // there and the edit's row move.
        EXPECT_LT(view->m_History.Held(), 500u) << "rows, records and map entries kept";
        Command(ID_EDIT_UNDO);
        ExpectNow(before);
        EXPECT_LT(view->m_History.Held(), 500u);
        Command(ID_EDIT_REDO);
        ExpectNow(after);
    }
}

} // namespace

// Copying the selected variable across (32779, 32796, 32824, 32797), deleting it
// (32774, 32798), deleting a whole side (32775, 32799) and cutting it to the
// clipboard (32773, 57635).
#include "CommandsFixture.h"

#include "StockIds.h"
#include "resource.h"

using namespace cmdtest;

namespace {

// Handed to ExpectReported as the source file that a report names; the expected formats carry it
// as %s beside a line number.
const wchar_t kFile[] = L"TallowinViewEdit.cpp";
using Texts = std::vector<std::wstring>;

// The delete and cut commands ask for a side while they run, so AnswerSide or CancelSide has to
// come before Command. An answer of 0 means the left side and 1 the right.
class EditTest : public CommandsTest {
protected:
    // Compared rows: A=1|A=2, B=1|B=1, filler|R=7, N=5|filler.
    void LoadPair()
    {
        // The two loads give one row of each kind: A differs, B is the same, R is only on the
        // right and N only on the left. The tests below click these rows by index, 0 to 3, so a
        // change here shifts what they act on. A filler shows as a single space, not as an empty
        // string.
        LoadLeft("A=1\r\nB=1\r\nN=5\r\n");
        LoadRight("A=2\r\nB=1\r\nR=7\r\n");
        // A failed ASSERT leaves only LoadPair; the calling test runs on, with the reports not
        // cleared.
        ASSERT_EQ((Texts{L"A=1", L"B=1", L" ", L"N=5"}), Rows(Left()));
        ASSERT_EQ((Texts{L"A=2", L"B=1", L"R=7", L" "}), Rows(Right()));
        // Drops what loading reported, so that a later ExpectReported judges the command alone.
        ClearReports();
    }
};

// --- copy across

TEST_F(EditTest, CopyToRightOverTheSameNameMakesBothSidesTheSame)
{
    LoadPair();
    ClickRow(Left(), 0);
    Command(ID_TOOL_COPY_TO_RIGHT);
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"R=7", L" "}), ShownRows(Right()));
    // The list's map and the view's own records of a side are separate stores. The copy has to
    // reach both, so the map is read here and RecordsOf further down.
    FILE_INFO_t right = MapRecord(Right(), L"A");
    EXPECT_EQ(L"1", right.value.str());
    EXPECT_EQ(L"A=1", right.line.str());
    EXPECT_EQ(ROW_STATE_SAME, right.state);
    EXPECT_EQ(ROW_STATE_SAME, MapRecord(Left(), L"A").state);
    EXPECT_EQ(L"A=1", view->RecordsOf(SideId::Right).GetHead().line.str())
        << "the side's own line of the name is replaced";
    // Still A, B and R. A copy that appended A instead of replacing it would give 4.
    EXPECT_EQ(3, view->RecordsOf(SideId::Right).GetCount());
    ExpectReported({}, {}, kFile);
}

TEST_F(EditTest, CopyOntoAFillerRowFillsItAndAddsTheVariable)
{
    LoadPair();
    // Row 3 holds N=5 on the left and the filler on the right.
    ClickRow(Left(), 3);
    Command(ID_EDIT_COPY_TO_RIGHT);
    EXPECT_EQ(L"N=5", Rows(Right())[3]);
    EXPECT_EQ(ROW_STATE_SAME, MapRecord(Right(), L"N").state);
    // A filler row has a null tag and the copy sets none, so the tag does not tell whether the row
    // now holds a variable.
    EXPECT_EQ(nullptr, Right().Store().RowTag(3)) << "the row keeps the tag it had";
    // The count goes from 3 (A, B, R) to 4. The ASSERT stops the test here if nothing was added,
    // before the tail is read as the new record.
    ASSERT_EQ(4, view->RecordsOf(SideId::Right).GetCount()) << "the variable is the right side's own now";
    EXPECT_EQ(L"N=5", view->RecordsOf(SideId::Right).GetTail().line.str()) << "after R=7, the row above it";
}

TEST_F(EditTest, CopyToLeftFromTheToolbarAndTheMenu)
{
    LoadPair();
    // Row 2 of the right is R=7 opposite a filler, so this copy adds a variable. The next one, on
    // row 0, overwrites A=1 with A=2, with no reload in between.
    ClickRow(Right(), 2);
    Command(ID_TOOL_COPY_TO_LEFT);
    EXPECT_EQ(L"R=7", Rows(Left())[2]);
    ClickRow(Right(), 0);
    Command(ID_EDIT_COPY_TO_LEFT);
    EXPECT_EQ(L"A=2", Rows(Left())[0]);
    EXPECT_EQ(L"2", MapRecord(Left(), L"A").value.str());
}

TEST_F(EditTest, AValueWithAnEqualsSignNamingNoVariableCopiesNothing)
{
    LoadPair();
    LoadRight("A=2\r\nB=1\r\nR=x=y\r\n");
    // In this mode the row shows only the value, x=y, which itself reads like a variable x with
    // the value y. No side has an x, so the copy must leave the left as it is and report nothing.
    Command(ID_TOOL_VALUE_ONLY);
    ASSERT_EQ(L"x=y", Rows(Right())[2]);
    ClickRow(Right(), 2);
    // Taken after the mode switch, because the mode changes the text the rows show.
    Texts left = Rows(Left());
    ClearReports();
    Command(ID_TOOL_COPY_TO_LEFT);
    EXPECT_EQ(left, Rows(Left()));
    ExpectReported({}, {}, kFile);
}

// One refused copy: what is loaded, what is run and clicked first, the command, and the message it
// must give.
struct CopyRefusal {
    const char* name;
    bool bothSides; // else the right side only
    UINT before;    // a command run first, or 0
    int clickList;  // -1 no click, 0 left, 1 right
    int clickRow;
    UINT command;
    // The message as the user gets it; the test derives the logged format from it.
    const wchar_t* text;
};

class CopyRefusals : public EditTest, public testing::WithParamInterface<CopyRefusal> {};

TEST_P(CopyRefusals, ReportAndChangeNothing)
{
    const CopyRefusal& c = GetParam();
    // With only the right side loaded, a copy to the right has an empty source list.
    if (c.bothSides)
        LoadPair();
    else
        LoadRight("A=1\r\n");
    // Runs before the click, so that the row is picked in the mode under test. After Select All no
    // click follows, which leaves every row selected.
    if (c.before)
        Command(c.before);
    if (c.clickList >= 0)
        ClickRow(c.clickList == 0 ? Left() : Right(), c.clickRow);
    // Both sides are captured after the setup and before the command, so any difference comes from
    // the command.
    Texts left = Rows(Left());
    Texts right = Rows(Right());
    ClearReports();
    Command(c.command);
    EXPECT_EQ(left, Rows(Left()));
    EXPECT_EQ(right, Rows(Right()));
    // For these messages the logged format is the text plus one fixed ending, unlike the delete
    // messages, which need a format of their own.
    std::wstring format = std::wstring(c.text) + L" %s, Line num - %d";
    ExpectReported({c.text}, {format}, kFile);
}

// FillerRow clicks row 2 of the left, the filler opposite R=7. The two NamesOnly cases do click a
// real row, so the mode is the only reason left to refuse. The lambda turns each name into the
// test's suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EditTest, CopyRefusals,
    testing::Values(CopyRefusal{"EmptySource", false, 0, -1, 0, ID_TOOL_COPY_TO_RIGHT,
                                L"No data found in list control"},
                    CopyRefusal{"NothingSelected", true, 0, -1, 0, ID_TOOL_COPY_TO_LEFT, L"Please select an item"},
                    CopyRefusal{"FillerRow", true, 0, 0, 2, ID_TOOL_COPY_TO_RIGHT, L"Selected item is empty"},
                    CopyRefusal{"NamesOnlyToRight", true, ID_TOOL_KEY_ONLY, 0, 0, ID_TOOL_COPY_TO_RIGHT,
                                L"You can not send only key to right side"},
                    CopyRefusal{"NamesOnlyToLeft", true, ID_TOOL_KEY_ONLY, 1, 0, ID_EDIT_COPY_TO_LEFT,
                                L"You can not send only key to left side"},
                    CopyRefusal{"AfterSelectAll", true, ID_EDIT_SELECT_ALL, -1, 0, ID_TOOL_COPY_TO_RIGHT,
                                L"Can not copy more than one selected item"}),
    [](const testing::TestParamInfo<CopyRefusal>& info) { return std::string(info.param.name); });

// --- delete

TEST_F(EditTest, DeletingAVariableOfBothSidesLeavesTheOtherSidesAsNew)
{
    LoadPair();
    ClickRow(Left(), 0);
    // Queued before the command, which asks for the side while it runs.
    AnswerSide(0);
    Command(ID_TOOL_DELETE_SELECTED);
    // The row stays because the right still has A=2. The left half becomes a filler, and the
    // comparison then marks the right half as new.
    EXPECT_EQ((Texts{L" ", L"B=1", L" ", L"N=5"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=2", L"B=1", L"R=7", L" "}), Rows(Right()));
    EXPECT_EQ(ROW_STATE_NEW, RowState(Right(), 0));
    // A state of -1 is what MapRecord gives for a name the map does not hold.
    EXPECT_EQ(-1, MapRecord(Left(), L"A").state);
    ExpectReported({}, {}, kFile);
}

TEST_F(EditTest, DeletingAOneSidedVariableTakesItsRowFromBothLists)
{
    LoadPair();
    ClickRow(Right(), 2);
    AnswerSide(1);
    Command(ID_EDIT_DELETE_SELECTED);
    // R had only a filler opposite it, so nothing is left to show in that row and both lists go
    // from four rows to three.
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"N=5"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=2", L"B=1", L" "}), Rows(Right()));
}

TEST_F(EditTest, DeletingTheOnlyRowOfASideRunsNoComparison)
{
    // One row on each side, so the deletion empties the left list completely.
    LoadLeft("A=1\r\n");
    LoadRight("A=2\r\n");
    ClickRow(Left(), 0);
    AnswerSide(0);
    Command(ID_TOOL_DELETE_SELECTED);
    EXPECT_TRUE(Rows(Left()).empty());
    EXPECT_EQ((Texts{L"A=2"}), Rows(Right())) << "the row opposite keeps its variable";
    // Had a comparison run, A would now be new on the right and a filler would stand on the left,
    // as in the tests above.
    EXPECT_EQ(ROW_STATE_DIFFERENT, MapRecord(Right(), L"A").state) << "no comparison ran";
}

TEST_F(EditTest, DeletingAFillerRowOfTheLeftSide)
{
    LoadPair();
    ClickRow(Left(), 2);
    ClearReports();
    AnswerSide(0);
    Command(ID_TOOL_DELETE_SELECTED);
    EXPECT_EQ(4u, Rows(Left()).size());
    // A failed delete reports twice: first the reason, then the general failure. The order counts,
    // and each message has its own logged format.
    ExpectReported({L"Selected item is empty", L"Failed to delete selected item."},
                   {L"Selected item is empty. - %s, Line num - %d",
                    L"Failed to delete selected item : File name - %s, Line num - %d"},
                   kFile);
}

// One refused delete. The format is stored in full because it cannot be built from the text: the
// punctuation before the %s differs from case to case.
struct DeleteRefusal {
    const char* name;
    int side;
    bool selectAll;
    const wchar_t* text;
    const wchar_t* format;
};

class DeleteRefusals : public EditTest, public testing::WithParamInterface<DeleteRefusal> {};

TEST_P(DeleteRefusals, ReportTwiceAndChangeNothing)
{
    LoadPair();
    // One Select All serves both the SeveralLeft and SeveralRight cases, since it selects the rows
    // of both lists.
    if (GetParam().selectAll)
        Command(ID_EDIT_SELECT_ALL);
    Texts left = Rows(Left());
    Texts right = Rows(Right());
    ClearReports();
    AnswerSide(GetParam().side);
    Command(ID_TOOL_DELETE_SELECTED);
    EXPECT_EQ(left, Rows(Left()));
    EXPECT_EQ(right, Rows(Right()));
    ExpectReported({GetParam().text, L"Failed to delete selected item."},
                   {GetParam().format, L"Failed to delete selected item : File name - %s, Line num - %d"}, kFile);
}

// The wording differs between the sides ("Cannot" on the left, "Can not" on the right) and is
// compared exactly, so the strings must not be evened out.
INSTANTIATE_TEST_SUITE_P(
    EditTest, DeleteRefusals,
    testing::Values(DeleteRefusal{"NoneLeft", 0, false, L"No item is selected in left side.",
                                  L"No item is selected in left side. - %s, Line num - %d"},
                    DeleteRefusal{"NoneRight", 1, false, L"No item is selected in right side.",
                                  L"No item is selected in right side - %s, Line num - %d"},
                    DeleteRefusal{"SeveralLeft", 0, true, L"Cannot delete more than one selected item.",
                                  L"Cannot delete more than one selected item. - %s, Line num - %d"},
                    DeleteRefusal{"SeveralRight", 1, true, L"Can not delete more than one selected item.",
                                  L"Can not delete more than one selected item- %s, Line num - %d"}),
    [](const testing::TestParamInfo<DeleteRefusal>& info) { return std::string(info.param.name); });

TEST_F(EditTest, DeletingAFillerRowOfTheRightSide)
{
    LoadPair();
    // Row 3 of the right is the filler opposite N=5. The message is the left side's, but its
    // logged format lacks the full stop and space.
    ClickRow(Right(), 3);
    ClearReports();
    AnswerSide(1);
    Command(ID_TOOL_DELETE_SELECTED);
    ExpectReported({L"Selected item is empty", L"Failed to delete selected item."},
                   {L"Selected item is empty- %s, Line num - %d",
                    L"Failed to delete selected item : File name - %s, Line num - %d"},
                   kFile);
}

TEST_F(EditTest, DeleteAndDeleteAllRefuseInADisplayMode)
{
    LoadPair();
    Command(ID_TOOL_KEY_ONLY);
    // A row is selected so that the display mode, and not a missing selection, is what stops the
    // delete.
    ClickRow(Left(), 0);
    Texts names = Rows(Left());
    ClearReports();
    AnswerSide(0);
    Command(ID_TOOL_DELETE_SELECTED);
    // Each command asks for its side anew and uses up one answer.
    AnswerSide(0);
    Command(ID_TOOL_DELETE_ALL);
    EXPECT_EQ(names, Rows(Left()));
    // A, B and N; the filler row has no entry in the map.
    EXPECT_EQ(3, Left().m_SideMap.GetCount()) << "the map keeps its variables";
    const wchar_t* refusal = L"Can not perform delete operation in key state or only key val state";
    const wchar_t* format = L"Can not perform delete operation in key state or only key val state %s, Line num - %d";
    // Two reports for each command, in the order the commands ran: the shared refusal, then the
    // failure text of that command.
    ExpectReported({refusal, L"Failed to delete selected item.", refusal, L"Failed to delete all item."},
                   {format, L"Failed to delete selected item : File name - %s, Line num - %d", format,
                    L"Failed to delete all item- %s, Line num - %d"},
                   kFile);
}

TEST_F(EditTest, ACancelledSideChoiceDeletesNothing)
{
    LoadPair();
    ClickRow(Left(), 0);
    // One cancel for each of the three commands. A cancel is no failure, so none of them may
    // report anything.
    CancelSide();
    Command(ID_TOOL_DELETE_SELECTED);
    CancelSide();
    Command(ID_TOOL_DELETE_ALL);
    CancelSide();
    Command(ID_TOOL_CUT);
    EXPECT_EQ((Texts{L"A=1", L"B=1", L" ", L"N=5"}), Rows(Left()));
    ExpectReported({}, {}, kFile);
}

// --- delete all

TEST_F(EditTest, DeleteAllLeavesFillerRowsOppositeTheOtherSideAllNew)
{
    LoadPair();
    AnswerSide(0);
    Command(ID_EDIT_DELETE_ALL);
    // Three rows, not four: N=5 was only on the left, so its row goes altogether, while the other
    // three keep fillers opposite the right's variables.
    EXPECT_EQ((Texts{L" ", L" ", L" "}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=2", L"B=1", L"R=7"}), Rows(Right()));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(ROW_STATE_NEW, RowState(Right(), row)) << "row " << row;
    // Filler rows are still shown, so the map has to be checked apart from the rows.
    EXPECT_TRUE(Left().m_SideMap.IsEmpty());
}

TEST_F(EditTest, DeleteAllOfAnEmptySideReportsTwice)
{
    LoadLeft("A=1\r\n");
    // The right side is never loaded, which makes it the empty side for the answer 1.
    ClearReports();
    AnswerSide(1);
    Command(ID_TOOL_DELETE_ALL);
    ExpectReported(
        {L"No item is present in right side.", L"Failed to delete all item."},
        {L"No item is present in right side. %s, Line num - %d", L"Failed to delete all item. %s, Line num - %d"},
        kFile);
}

TEST_F(EditTest, DeleteAllWithTheOtherSideEmptyKeepsTheRowsWithoutVariables)
{
    // Only the left is loaded, so there is no second side to compare with after the delete. Rows
    // and map are checked separately because they differ here.
    LoadLeft("A=1\r\nB=2\r\n");
    AnswerSide(0);
    Command(ID_TOOL_DELETE_ALL);
    EXPECT_EQ((Texts{L"A=1", L"B=2"}), Rows(Left()));
    EXPECT_TRUE(Left().m_SideMap.IsEmpty());
}

// --- cut

TEST_F(EditTest, CutPutsTheLineOnTheClipboardAndTakesTheVariableAway)
{
    LoadPair();
    // Known text, so that B=1 found later can only have come from the cut.
    PutOnClipboard(L"before");
    ClickRow(Left(), 1);
    AnswerSide(0);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(L"B=1", ClipboardText());
    EXPECT_EQ((Texts{L"A=1", L" ", L" ", L"N=5"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=2", L"B=1", L"R=7", L" "}), Rows(Right()));
    // B was the same on both sides; with the left one gone it counts as new on the right.
    EXPECT_EQ(ROW_STATE_NEW, RowState(Right(), 1));
    ExpectReported({}, {}, kFile);
}

TEST_F(EditTest, CuttingAFillerRowPutsASpaceThereAndNothingElse)
{
    LoadPair();
    ClickRow(Right(), 3);
    AnswerSide(1);
    Command(ID_TOOL_CUT);
    // The clipboard receives the row's own text, which for a filler is the single space.
    EXPECT_EQ(L" ", ClipboardText());
    EXPECT_EQ((Texts{L"A=2", L"B=1", L"R=7", L" "}), Rows(Right()));
}

TEST_F(EditTest, CutWithTheClipboardHeldElsewhereDoesNothingSilently)
{
    LoadPair();
    PutOnClipboard(L"kept");
    ClickRow(Left(), 0);
    {
        // Windows lets only one window have the clipboard open at a time. The block ends the hold
        // before ClipboardText has to open it below.
        ClipboardHolder other;
        AnswerSide(0);
        Command(ID_TOOL_CUT);
    }
    EXPECT_EQ(L"kept", ClipboardText());
    EXPECT_EQ((Texts{L"A=1", L"B=1", L" ", L"N=5"}), Rows(Left()));
    // A still has its record and its old state, so the variable is not lost when its line could
    // not be put on the clipboard.
    EXPECT_EQ(ROW_STATE_DIFFERENT, MapRecord(Left(), L"A").state);
    ExpectReported({}, {}, kFile);
}

// One refused cut: the side answered, what is run or clicked before it, and the reason given.
struct CutRefusal {
    const char* name;
    int side;
    UINT before; // a command to run first, or 0
    bool click;
    const wchar_t* text;
};

class CutRefusals : public EditTest, public testing::WithParamInterface<CutRefusal> {};

TEST_P(CutRefusals, ReportTwiceAndLeaveTheClipboard)
{
    // Two rows on the left, so that Select All really selects more than one.
    LoadLeft("A=1\r\nB=2\r\n");
    // Skipped only for EmptyList, which answers side 1 with no command before it and so meets an
    // empty right list.
    if (GetParam().side == 0 || GetParam().before)
        LoadRight("A=1\r\n");
    if (GetParam().before)
        Command(GetParam().before);
    if (GetParam().click)
        ClickRow(Left(), 0);
    // Set last before the command; it must survive, since a refused cut may not touch the
    // clipboard.
    PutOnClipboard(L"kept");
    ClearReports();
    AnswerSide(GetParam().side);
    Command(ID_TOOL_CUT);
    EXPECT_EQ(L"kept", ClipboardText());
    std::wstring format = std::wstring(GetParam().text) + L" %s, Line num - %d";
    ExpectReported({GetParam().text, L"Failed to cut selected item."},
                   {format, L"Failed to cut selected item. %s, Line num - %d"}, kFile);
}

INSTANTIATE_TEST_SUITE_P(
    EditTest, CutRefusals,
    testing::Values(CutRefusal{"DisplayMode", 0, ID_TOOL_VALUE_ONLY, true,
                               L"Can not perform cut operation in key state or only key val state"},
                    CutRefusal{"EmptyList", 1, 0, false, L"Empty list control"},
                    CutRefusal{"SeveralRows", 0, ID_EDIT_SELECT_ALL, false, L"Can not cut more than one selected item"},
                    CutRefusal{"NoneSelected", 0, 0, false, L"No item selected."}),
    [](const testing::TestParamInfo<CutRefusal>& info) { return std::string(info.param.name); });

} // namespace

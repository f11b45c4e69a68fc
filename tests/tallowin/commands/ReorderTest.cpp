// Moving the selected row up (32784) or down (32785), swapping the sides (32780,
// 32811) and reading a side again (32781, 32812).
#include "CommandsFixture.h"

#include "resource.h"

using namespace cmdtest;

namespace {

// The cases run the move, swap and refresh commands, then compare the texts, selections, row
// states and path boxes with what is expected. A move exchanges two rows of the loaded lists,
// while swap and refresh read files from disk again, so list edits do not survive a swap. Tests
// that need a changed file rewrite it through the path that LoadPair kept. Answers to the side
// question and the find dialog must be queued before the command that asks for them.
const wchar_t kFile[] = L"TallowinViewEdit.cpp";
using Texts = std::vector<std::wstring>;

class ReorderTest : public CommandsTest {
protected:
    // Only row 0 differs in this pair. Clearing the reports at the end keeps those of the loading
    // out of the later checks.
    void LoadPair()
    {
        leftPath = LoadLeft("A=1\r\nB=1\r\nC=1\r\n");
        rightPath = LoadRight("A=2\r\nB=1\r\nC=1\r\n");
        ClearReports();
    }
    std::wstring leftPath;
    std::wstring rightPath;
};

// --- move

TEST_F(ReorderTest, MovingDownExchangesTheTextsInBothListsAndTheColoursStay)
{
    LoadPair();
    ClickRow(Left(), 0);
    Command(ID_TOOL_MOVE_DOWN);
    // The click was in the left list only, yet rows 0 and 1 change places in both: A=1 and B=1 on
    // the left, A=2 and B=1 on the right.
    EXPECT_EQ((Texts{L"B=1", L"A=1", L"C=1"}), ShownRows(Left()));
    EXPECT_EQ((Texts{L"B=1", L"A=2", L"C=1"}), ShownRows(Right()));
    EXPECT_EQ(std::vector<int>{1}, SelectedRows(Left()));
    EXPECT_EQ(std::vector<int>{1}, SelectedRows(Right()));
    EXPECT_EQ(1, Left().GetNextItem(-1, LVNI_FOCUSED));
    // The row that received B's text keeps A's colour: different.
    EXPECT_EQ(ROW_STATE_DIFFERENT, RowState(Left(), 0));
    // The selection went along to row 1 with the moved text, so moving up without a new click
    // undoes the first move.
    Command(ID_TOOL_MOVE_UP);
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"C=1"}), Rows(Left()));
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(Right()));
    ExpectReported({}, {}, kFile);
}

TEST_F(ReorderTest, TheEdgesRefuse)
{
    LoadPair();
    // Row 2 is the last of three and row 0 the first, so each move has no neighbour to exchange
    // with.
    ClickRow(Left(), 2);
    Command(ID_TOOL_MOVE_DOWN);
    ClickRow(Right(), 0);
    Command(ID_TOOL_MOVE_UP);
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"C=1"}), Rows(Left()));
    ExpectReported(
        {L"Sorry. Can not move to down.", L"Sorry. Can not move to up."},
        {L"Sorry. Can not move to down. %s, Line num - %d", L"Sorry. Can not move to up.. %s, Line num - %d"}, kFile);
}

TEST_F(ReorderTest, AfterAFindTheFirstSelectedRowMovesAndTheOldOneStaysSelected)
{
    LoadPair();
    // The handler has to be in place before the command opens the dialog. On the right, =1 occurs
    // in B=1 and C=1 but not in A=2, which selects rows 1 and 2.
    host.OnDialog(IDD_FIND_ENV_VARIABLE, [](CDialog& dialog) {
        ::SetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, L"=1");
        ::CheckRadioButton(dialog.m_hWnd, IDC_FIND_LEFT, IDC_FIND_BOTH, IDC_FIND_RIGHT);
        ScriptedModalHost::Press(dialog, IDC_FIND_NEXT);
        ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
    });
    Command(ID_TOOL_FIND);
    ASSERT_EQ((std::vector<int>{1, 2}), SelectedRows(Right()));
    // Row 1, the first selected, changes places with row 0, so B=1 goes above A=2. Row 0 joins the
    // selection while 1 and 2 stay in it, giving 0, 1 and 2.
    Command(ID_TOOL_MOVE_UP);
    EXPECT_EQ((Texts{L"B=1", L"A=2", L"C=1"}), Rows(Right()));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), SelectedRows(Right()));
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"C=1"}), Rows(Left())) << "nothing is selected on the left";
}

TEST_F(ReorderTest, MovesRefuseInADisplayModeAndWithAListEmpty)
{
    LoadLeft("A=1\r\nB=2\r\n");
    ClickRow(Left(), 0);
    ClearReports();
    Command(ID_TOOL_MOVE_DOWN);
    Command(ID_TOOL_MOVE_UP);
    const wchar_t* text = L" Need data in both list control. Otherwise operation can not be perform.";
    ExpectReported({text, text},
                   {L"Need data in both list control. Otherwise operation can not be perform. %s, Line num - %d",
                    L"Need data in both list control. Otherwise operation can not be perform.. %s, Line num - %d"},
                   kFile);
    // With both lists filled, the display mode is the one reason left to refuse.
    LoadRight("A=1\r\nB=2\r\n");
    Command(ID_TOOL_KEY_ONLY);
    ClickRow(Left(), 0);
    ClearReports();
    Command(ID_TOOL_MOVE_DOWN);
    ExpectReported({L"Operation can not be performed at this state."},
                   {L"Operation can not be performed at this state. %s, Line num - %d"}, kFile);
    // In this mode the rows hold names only, and their order is unchanged after the refusal.
    EXPECT_EQ((Texts{L"A", L"B"}), Rows(Left()));
}

// --- swap

TEST_F(ReorderTest, SwapReadsBothFilesAgainOnTheOtherSides)
{
    LoadPair();
    ClickRow(Left(), 0);
    Command(ID_TOOL_MOVE_DOWN);
    // What changed on disk since the load shows; what changed in the lists is gone.
    twtest::WriteBytes(leftPath, "A=1\r\nB=1\r\nC=1\r\nD=4\r\n");
    LetEditsGo();
    Command(ID_OPTION_SWAP);
    // The left now shows the right's file, which has three lines. D=4 on the other side has no
    // partner, so the fourth row on the left is filled with a single space.
    EXPECT_EQ((Texts{L"A=2", L"B=1", L"C=1", L" "}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"C=1", L"D=4"}), Rows(Right()));
    EXPECT_EQ(rightPath, view->PathBoxOf(SideId::Left).GetWindowText().str());
    EXPECT_EQ(leftPath, view->PathBoxOf(SideId::Right).GetWindowText().str());
    ExpectReported({}, {}, kFile);
    Command(ID_TOOL_SWAP_SIDE);
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"C=1", L"D=4"}), Rows(Left()));
}

TEST_F(ReorderTest, SwapWithBothListsEmptyRefuses)
{
    Command(ID_TOOL_SWAP_SIDE);
    ExpectReported({L"No data for swaping."}, {L"No data for swaping. %s, Line num - %d"}, kFile);
}

TEST_F(ReorderTest, SwapWithOnlyTheRightPathLoadsTheLeftAndRefusesTheRight)
{
    // The box texts are exchanged before loading, so the left box gets the only path and loads,
    // while the right box is left empty. That failure gives two notes, one from the load code and
    // one from the swap, and their log lines name different source files.
    rightPath = LoadRight("A=1\r\n");
    ClearReports();
    Command(ID_TOOL_SWAP_SIDE);
    EXPECT_EQ((Texts{L"Enter a valied path.", L"Failed to load file on right side"}), Notes());
    std::vector<std::wstring> logs = Logs();
    ASSERT_EQ(2u, logs.size());
    EXPECT_TRUE(
        MatchesLogFormat(logs[0], L"Enter a valied path. : File name - %s, Line num - %d", L"TallowinViewLoad.cpp"));
    EXPECT_TRUE(MatchesLogFormat(logs[1], L"Failed to load file on right side %s, Line num - %d", kFile));
    EXPECT_EQ((Texts{L"A=1"}), Rows(Left()));
}

TEST_F(ReorderTest, SwapWithOnlyTheLeftPathLoadsNothing)
{
    leftPath = LoadLeft("A=1\r\n");
    ClearReports();
    Command(ID_TOOL_SWAP_SIDE);
    // The left side is loaded first, and its failure ends the command. The right list therefore
    // stays empty although its box already holds a usable path, and the left list keeps its old
    // rows.
    EXPECT_EQ((Texts{L"Enter a valied path.", L"Failed to load file on left side"}), Notes());
    EXPECT_EQ((Texts{L"A=1"}), Rows(Left()));
    EXPECT_TRUE(Rows(Right()).empty());
    EXPECT_EQ(leftPath, view->PathBoxOf(SideId::Right).GetWindowText().str()) << "the boxes were exchanged already";
}

// --- refresh

TEST_F(ReorderTest, RefreshReadsTheSideFromItsLastFileAndLeavesTheModes)
{
    LoadPair();
    Command(ID_TOOL_KEY_ONLY);
    twtest::WriteBytes(rightPath, "A=1\r\nB=1\r\nC=1\r\n");
    // The box is given a text that is no file, so the refresh can succeed only by using the path
    // of the last load.
    view->PathBoxOf(SideId::Right).SetWindowText(L"not the file");
    AnswerSide(1);
    Command(ID_OPTION_REFRESH);
    EXPECT_FALSE(view->m_bKeyOnly);
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"C=1"}), Rows(Right()));
    // A=2 became A=1 on disk, so the state of row 0 shows that the lists were compared again after
    // the read.
    EXPECT_EQ(ROW_STATE_SAME, RowState(Right(), 0));
    ExpectReported({}, {}, kFile);
}

TEST_F(ReorderTest, ACancelledRefreshStillLeavesTheModes)
{
    LoadPair();
    Command(ID_TOOL_VALUE_ONLY);
    CancelSide();
    Command(ID_TOOL_REFRESH);
    // The mode flag is cleared even though the side question is cancelled. No file is read, so the
    // rows still hold the bare values.
    EXPECT_FALSE(view->m_bValueOnly);
    EXPECT_EQ((Texts{L"1", L"1", L"1"}), Rows(Left())) << "the rows keep their values";
}

TEST_F(ReorderTest, RefreshOfASideThatNeverHadAFile)
{
    LoadLeft("A=1\r\n");
    ClearReports();
    AnswerSide(1);
    Command(ID_TOOL_REFRESH);
    // The open failure is noted first, then the command's own message. The size check on the logs
    // protects the access to logs[1] below.
    EXPECT_EQ((Texts{L"Failed to open file", L"Failed to load file on right side"}), Notes());
    std::vector<std::wstring> logs = Logs();
    ASSERT_EQ(2u, logs.size());
    EXPECT_TRUE(MatchesLogFormat(logs[1], L"Failed to load file on right side %s, Line num - %d", kFile));
}

} // namespace

// Next and previous difference: toolbar buttons 32776 / 32777 and the "Serach" menu's
// items 32801 / 32802, walking the rows whose two texts differ.
#include "CommandsFixture.h"

#include "resource.h"

#include <string>

using namespace cmdtest;

namespace {

// The cases run the next and previous difference commands on two loaded lists and check the
// selected row, the reports and, in some, the view's search starts. The view keeps one start for
// each direction. A row r found in the middle of the lists sets them to r + 1 and r - 1, a click
// makes the clicked row the first one examined, and the ends of the lists have rules of their own.
// ClearReports runs after the setup so that ExpectReported sees just what the commands under test
// reported.
const wchar_t kFile[] = L"TallowinViewNavigate.cpp";

class NavigateTest : public CommandsTest {
protected:
    // Rows 0..4: same, different, same, different only in letter case, different.
    void LoadPair()
    {
        LoadLeft("A=1\r\nB=1\r\nC=1\r\nD=abc\r\nE=1\r\n");
        LoadRight("A=1\r\nB=2\r\nC=1\r\nD=ABC\r\nE=2\r\n");
        // A failed ASSERT returns from LoadPair alone; the calling test still goes on with its
        // next line.
        ASSERT_EQ(5u, Rows(Left()).size());
        ClearReports();
    }
    // Comparing with a vector of one row also fails when an earlier selection was left behind, and
    // both lists have to agree.
    void ExpectSelected(int row)
    {
        EXPECT_EQ(std::vector<int>{row}, SelectedRows(Left()));
        EXPECT_EQ(std::vector<int>{row}, SelectedRows(Right()));
    }
};

TEST_F(NavigateTest, ForwardWalksTheDifferencesPassesOverCaseAndStaysOnTheLast)
{
    LoadPair();
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(1);
    Command(ID_SEARCH_NEXT);
    ExpectSelected(4); // row 3 differs only in letter case
    // On the last row the next search starts there again: same row, no message.
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(4);
    // Row 4 is the last of five, so the forward start stays at 4 instead of moving to 5, which is
    // why the repeated search finds the same row. The backward start is 4 - 1 = 3.
    EXPECT_EQ(4, view->m_nNextSearchStart);
    EXPECT_EQ(3, view->m_nPrevSearchStart);
    ExpectReported({}, {}, kFile);
}

TEST_F(NavigateTest, BackwardReachesRowZero)
{
    struct Case {
        const char* name;
        std::string left, right;
        // The clicked row is where the backward walk begins. From 2 it passes the equal rows 2 and
        // 1 and reaches 0; from 1 it never meets the difference in row 2 below.
        int clicked;
    } cases[] = {
        {"only row 0 differs", "A=2\r\nB=1\r\nC=1\r\n", "A=1\r\nB=1\r\nC=1\r\n", 2},
        {"row 0 below another difference", "A=2\r\nB=1\r\nC=2\r\n", "A=1\r\nB=1\r\nC=1\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLeft(c.left);
        LoadRight(c.right);
        ClickRow(Left(), c.clicked);
        ClearReports();
        Command(ID_TOOL_PREV_DIFF);
        ExpectSelected(0);
        // A backward step that finds row 0 holds the backward start at 0, whereas a forward step
        // that finds row 0 sets it to -1, as the next test shows.
        EXPECT_EQ(0, view->m_nPrevSearchStart);
        EXPECT_EQ(1, view->m_nNextSearchStart);
        // On row 0 the backward step starts there again.
        Command(ID_SEARCH_PREV);
        ExpectSelected(0);
        ExpectReported({}, {}, kFile);
    }
}

TEST_F(NavigateTest, BackwardAfterForwardFoundRowZeroIsNotFound)
{
    LoadRight("A=1\r\nB=1\r\nC=1\r\n");
    LoadLeft("A=2\r\nB=2\r\nC=1\r\n");
    ClearReports();
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(0);
    // Found going forward, row 0 gives 0 - 1 = -1, so the backward search has no row to examine.
    // It reports that and leaves row 0 selected.
    EXPECT_EQ(-1, view->m_nPrevSearchStart);
    Command(ID_SEARCH_PREV);
    ExpectSelected(0);
    ExpectReported({L"Previous difference not found."}, {L"Previous difference not found. %s, Line num - %d"}, kFile);
    // A forward step to row 1 leaves the backward one on row 0.
    Command(ID_TOOL_NEXT_DIFF);
    // Finding row 1 sets the backward start to 1 - 1 = 0, so row 0 can be reached again.
    ExpectSelected(1);
    Command(ID_SEARCH_PREV);
    ExpectSelected(0);
}

TEST_F(NavigateTest, BackwardPastTheFirstDifferenceIsNotFound)
{
    LoadLeft("A=1\r\nB=1\r\nC=1\r\nD=1\r\n");
    LoadRight("A=1\r\nB=2\r\nC=1\r\nD=1\r\n");
    ClickRow(Left(), 3);
    ClearReports();
    Command(ID_TOOL_PREV_DIFF);
    ExpectSelected(1);
    // From row 3 the walk passes 3 and 2 and stops at 1, leaving the starts at 0 and 2. The second
    // step then examines just row 0, which is equal, so it reports and keeps row 1 selected.
    EXPECT_EQ(0, view->m_nPrevSearchStart);
    EXPECT_EQ(2, view->m_nNextSearchStart);
    ExpectReported({}, {}, kFile);
    Command(ID_TOOL_PREV_DIFF);
    ExpectSelected(1);
    ExpectReported({L"Previous difference not found."}, {L"Previous difference not found. %s, Line num - %d"}, kFile);
}

TEST_F(NavigateTest, AClickedRowIsExaminedFirst)
{
    LoadPair();
    // Row 4 itself differs, so the search must stop on it at once instead of beginning at the row
    // after. The click is made in the right list, the next one in the left, since either sets the
    // start.
    ClickRow(Right(), 4);
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(4);
    ClickRow(Left(), 2);
    Command(ID_TOOL_PREV_DIFF);
    ExpectSelected(1);
}

TEST_F(NavigateTest, TheRowFoundBecomesTheTopRowOfBothLists)
{
    std::string left;
    std::string right;
    for (int i = 0; i < 300; ++i) {
        // The names V1000 to V1299 all have four digits, so they sort alike as text and as numbers
        // and i is the row. Only V1150 differs: 150 on the left, 150x on the right.
        std::string line = "V" + std::to_string(1000 + i) + "=" + std::to_string(i);
        left += line + "\r\n";
        right += (i == 150 ? line + "x" : line) + "\r\n";
    }
    LoadLeft(left);
    LoadRight(right);
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(150);
    // With 149 rows below it, row 150 can be scrolled to the top; a row close to the end of a list
    // could not.
    EXPECT_EQ(150, Left().GetTopIndex());
    EXPECT_EQ(150, Right().GetTopIndex());
}

TEST_F(NavigateTest, EveryRowTheSameRefusesBothWays)
{
    LoadLeft("A=1\r\nB=1\r\n");
    LoadRight("A=1\r\nB=1\r\n");
    ClickRow(Left(), 1);
    ClearReports();
    Command(ID_TOOL_NEXT_DIFF);
    Command(ID_TOOL_PREV_DIFF);
    ExpectReported(
        {L"Next difference not found.", L"Previous difference not found."},
        {L"Next difference not found. %s, Line num - %d", L"Previous difference not found. %s, Line num - %d"}, kFile);
    ExpectSelected(1);
}

TEST_F(NavigateTest, EmptyListsRefuse)
{
    // One loaded side is not enough, because the right list still has no rows.
    LoadLeft("A=1\r\n");
    ClearReports();
    Command(ID_TOOL_NEXT_DIFF);
    Command(ID_SEARCH_PREV);
    ExpectReported({L"Empty list control.", L"Empty list control."},
                   {L"Empty list control. %s, Line num - %d", L"Empty list control. %s, Line num - %d"}, kFile);
}

TEST_F(NavigateTest, DisplayModesRefuseEvenWhenTheListsDiffer)
{
    LoadPair();
    Command(ID_TOOL_KEY_ONLY);
    Command(ID_TOOL_VALUE_ONLY);
    ASSERT_TRUE(view->m_bValueOnly);
    ClearReports();
    Command(ID_TOOL_NEXT_DIFF);
    Command(ID_TOOL_PREV_DIFF);
    ExpectReported(
        {L"Can not find next different item in this mode.", L"Can not find previous different item in this mode."},
        {L"Can not find next different item in this mode. %s, Line num - %d",
         L"Can not find previous different item in this mode. %s, Line num - %d"},
        kFile);
    EXPECT_TRUE(SelectedRows(Left()).empty());
}

TEST_F(NavigateTest, AStartPastTheEndAfterADeletionIsNotFoundUntilAClick)
{
    // Rows 1 and 2 exist on the left only, so two steps end on row 2, the last, with the forward
    // start held at 2. After the delete the rows are 0 and 1, which puts that start past the end
    // and brings a message of its own.
    LoadLeft("A=1\r\nB=1\r\nC=1\r\n");
    LoadRight("A=1\r\n");
    Command(ID_TOOL_NEXT_DIFF);
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(2);
    // The search selected C=1; deleting it shortens the lists below the search start.
    AnswerSide(0);
    Command(ID_TOOL_DELETE_SELECTED);
    ASSERT_EQ(2u, Rows(Left()).size());
    ClearReports();
    Command(ID_TOOL_NEXT_DIFF);
    ExpectReported({L"Difference not found."}, {L"Difference not found. %s, Line num - %d"}, kFile);
    ClickRow(Left(), 0);
    ClearReports();
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(1);
    ExpectReported({}, {}, kFile);
}

TEST_F(NavigateTest, LoadingASideThatHeldDataStartsAgainAtRowZero)
{
    LoadPair();
    Command(ID_TOOL_NEXT_DIFF);
    Command(ID_TOOL_NEXT_DIFF);
    // Now just row 0 differs. A start left at row 4 by the two earlier steps would miss it.
    LoadLeft("A=9\r\nB=2\r\nC=1\r\nD=ABC\r\nE=2\r\n");
    Command(ID_TOOL_NEXT_DIFF);
    ExpectSelected(0);
}

} // namespace

// Names only and values only: toolbar buttons 32787 / 32788 and the Options menu's
// items 32813 / 32814.
#include "CommandsFixture.h"

#include "resource.h"

using namespace cmdtest;

namespace {

const wchar_t kFile[] = L"TallowinViewModes.cpp";
using Texts = std::vector<std::wstring>;

class ModesTest : public CommandsTest {
protected:
    // Compared rows: A=1|A=2, filler|C=x=y, B=|filler.
    void LoadPair()
    {
        LoadLeft("A=1\r\nB=\r\n");
        LoadRight("A=2\r\nC=x=y\r\n");
        // A filler row is a single space, while B= is a real row whose value is empty. The tests
        // of the two modes rely on telling these apart.
        ASSERT_EQ((Texts{L"A=1", L" ", L"B="}), Rows(Left()));
        ASSERT_EQ((Texts{L"A=2", L"C=x=y", L" "}), Rows(Right()));
        // Drops whatever the loads reported, so the tests see only the reports of the mode
        // commands.
        ClearReports();
    }
};

TEST_F(ModesTest, NamesKeepTheAlignmentAndTheFillerRows)
{
    LoadPair();
    Command(ID_TOOL_KEY_ONLY);
    EXPECT_EQ((Texts{L"A", L" ", L"B"}), ShownRows(Left()));
    EXPECT_EQ((Texts{L"A", L"C", L" "}), ShownRows(Right()));
    EXPECT_TRUE(view->m_bKeyOnly);
    EXPECT_FALSE(view->m_bValueOnly);
    EXPECT_EQ(-1, RowState(Left(), 0)) << "rows of a mode carry no name tag";
    ExpectReported({}, {}, kFile);
}

TEST_F(ModesTest, ValuesComeFromTheMapsAndAnEmptyValueIsAnEmptyRow)
{
    LoadPair();
    Command(ID_OPTION_LIST_VALUE);
    // The second row is the filler with its space, the third the empty value of B. On the right C
    // shows x=y, as only the first equals sign divides name from value.
    EXPECT_EQ((Texts{L"1", L" ", L""}), ShownRows(Left()));
    EXPECT_EQ((Texts{L"2", L"x=y", L" "}), ShownRows(Right()));
    EXPECT_TRUE(view->m_bValueOnly);
    EXPECT_FALSE(view->m_bKeyOnly);
}

TEST_F(ModesTest, RepeatingTheActiveModeChangesNothing)
{
    LoadPair();
    // The second pass starts in names mode, so its first command is a real switch to values; only
    // the repeated command in each pass must be refused.
    for (UINT command : {ID_TOOL_KEY_ONLY, ID_TOOL_VALUE_ONLY}) {
        Command(command);
        Texts left = Rows(Left());
        ClearReports();
        Command(command);
        EXPECT_EQ(left, Rows(Left()));
        ExpectReported({L"Specified view is already in active mode"},
                       {L"Specified view is already in active mode %s, Line num - %d"}, kFile);
    }
}

TEST_F(ModesTest, SwitchingBetweenTheModesTakesTheRecordListsInFileOrder)
{
    // Both sides have three records, which the switch between modes requires. B appears twice on
    // the left, and both its values, 2 and 3, must come back.
    LoadLeft("B=2\r\nA=1\r\nB=3\r\n");
    LoadRight("A=1\r\nZ=9\r\nB=2\r\n");
    Command(ID_OPTION_LIST_KEY);
    Command(ID_OPTION_LIST_VALUE);
    EXPECT_EQ((Texts{L"2", L"1", L"3"}), Rows(Left())) << "the repeated name is there, in file order";
    EXPECT_EQ((Texts{L"1", L"9", L"2"}), Rows(Right()));
    Command(ID_OPTION_LIST_KEY);
    EXPECT_EQ((Texts{L"B", L"A", L"B"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A", L"Z", L"B"}), Rows(Right()));
    EXPECT_TRUE(view->m_bKeyOnly);
}

TEST_F(ModesTest, SwitchingNeedsRecordListsOfTheSameLength)
{
    LoadPair();
    // The left side now has three records, A, B and D, against A and C on the right. The rows are
    // still aligned by fillers, so names mode works; the switch to values goes by the records and
    // is refused.
    LoadLeft("A=1\r\nB=\r\nD=4\r\n");
    Command(ID_TOOL_KEY_ONLY);
    Texts names = Rows(Left());
    ClearReports();
    Command(ID_TOOL_VALUE_ONLY);
    EXPECT_EQ(names, Rows(Left()));
    EXPECT_TRUE(view->m_bKeyOnly);
    ExpectReported({L"Unexpected error occured. Failed to display environment key variable"},
                   {L"Unexpected error occured. Failed to display environment key variable %s, Line num - %d"}, kFile);
}

TEST_F(ModesTest, OneSideLoadedIsAnEmptyList)
{
    LoadLeft("A=1\r\n");
    ClearReports();
    Command(ID_TOOL_KEY_ONLY);
    Command(ID_TOOL_VALUE_ONLY);
    // Both commands show the same note, but their log formats differ by a full stop after
    // "control", so the order of the two entries matters.
    ExpectReported({L"Empty list control", L"Empty list control"},
                   {L"Empty list control %s, Line num - %d", L"Empty list control. %s, Line num - %d"}, kFile);
    EXPECT_EQ((Texts{L"A=1"}), Rows(Left()));
    EXPECT_FALSE(view->m_bKeyOnly || view->m_bValueOnly);
}

TEST_F(ModesTest, WithListsOfUnequalLengthsBothModesRefuse)
{
    // One row taken from a list alone, with no comparison after it.
    LoadLeft("A=1\r\nB=1\r\n");
    LoadRight("A=1\r\nB=2\r\n");
    // Goes to the right list's store directly, which leaves two rows against one with no filler to
    // even them out.
    ASSERT_TRUE(Right().Store().DeleteRow(1));
    ASSERT_NE(Rows(Left()).size(), Rows(Right()).size());
    ClearReports();
    Command(ID_TOOL_KEY_ONLY);
    Command(ID_TOOL_VALUE_ONLY);
    const wchar_t* text = L"Unexpected error occured. Failed to display environment key variable";
    const wchar_t* format = L"Unexpected error occured. Failed to display environment key variable %s, Line num - %d";
    ExpectReported({text, text}, {format, format}, kFile);
}

TEST_F(ModesTest, ARowNamingNoVariableOfItsSideIsOutOfStep)
{
    LoadPair();
    // A row whose variable its side's map no longer holds, as a delete all leaves the
    // rows when no comparison can follow it.
    Right().m_SideMap.RemoveKey(L"A");
    // The right row A=2 still names A, but the lookup in the side's map finds nothing. The mode is
    // given up as a whole: the left rows and the flag stay as they were.
    Command(ID_TOOL_VALUE_ONLY);
    ExpectReported({L"Unexpected error. Internal map and view is not in sync state."},
                   {L"Unexpected error. Internal map and view is not in sync state. %s, Line num - %d"}, kFile);
    EXPECT_EQ((Texts{L"A=1", L" ", L"B="}), Rows(Left()));
    EXPECT_FALSE(view->m_bValueOnly);
}

TEST_F(ModesTest, LoadingAFileReturnsToTheNormalDisplay)
{
    LoadPair();
    Command(ID_TOOL_KEY_ONLY);
    // The new file has no C, so the comparison that follows leaves two rows: A on both sides, and
    // B against a filler.
    LoadRight("A=1\r\n");
    EXPECT_FALSE(view->m_bKeyOnly);
    EXPECT_EQ((Texts{L"A=1", L"B="}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L" "}), Rows(Right()));
}

} // namespace

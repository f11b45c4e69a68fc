// View / Differences Only (32850, also a button of the navigation toolbar): the row
// pairs that are the same on both sides hidden from both lists, through loads, mode
// switches, filters and the row commands; every row kept for saving and shown again
// where it was.
#include "CommandsFixture.h"

#include "resource.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace cmdtest;

namespace {

using Texts = std::vector<std::wstring>;

// The pair the tests compare. After the comparison the rows are
//   A=1 | A=1     same
//   B=1 | B=2     different
//   C=1 | C=1     same
//   " " | E=1     only right
//   D=1 | " "     only left
const char kLeft[] = "A=1\r\nB=1\r\nC=1\r\nD=1\r\n";
const char kRight[] = "A=1\r\nB=2\r\nC=1\r\nE=1\r\n";
const Texts kAllLeft = {L"A=1", L"B=1", L"C=1", L" ", L"D=1"};
const Texts kAllRight = {L"A=1", L"B=2", L"C=1", L"E=1", L" "};

std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return "<unreadable>";
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof(buffer), file)) > 0;)
        bytes.append(buffer, got);
    fclose(file);
    return bytes;
}

class DifferencesOnlyTest : public CommandsTest {
protected:
    void LoadPair()
    {
        LoadLeft(kLeft);
        LoadRight(kRight);
        ASSERT_EQ(kAllLeft, Rows(Left()));
        ASSERT_EQ(kAllRight, Rows(Right()));
    }
    void ExpectShown(const Texts& left, const Texts& right)
    {
        EXPECT_EQ(left, ShownRows(Left()));
        EXPECT_EQ(right, ShownRows(Right()));
    }
    // The item's check mark as the View menu shows it when it opens.
    bool MenuChecked()
    {
        HMENU viewMenu = ::GetSubMenu(::GetMenu(frame->m_hWnd), 2);
        ::SendMessageW(frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(viewMenu), 2);
        return (::GetMenuState(viewMenu, ID_VIEW_DIFFERENCES_ONLY, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    bool ButtonChecked()
    {
        frame->OnIdleUpdateCmdUI();
        return ::SendMessageW(frame->GetToolBar(1).m_hWnd, TB_ISBUTTONCHECKED, ID_VIEW_DIFFERENCES_ONLY, 0) != 0;
    }
};

TEST_F(DifferencesOnlyTest, HidesTheSamePairsFromBothListsAndShowsEveryRowAgainWhereItWas)
{
    LoadPair();
    EXPECT_FALSE(MenuChecked());
    EXPECT_FALSE(ButtonChecked());

    Command(ID_VIEW_DIFFERENCES_ONLY);
    ExpectShown({L"B=1", L" ", L"D=1"}, {L"B=2", L"E=1", L" "});
    EXPECT_TRUE(MenuChecked());
    EXPECT_TRUE(ButtonChecked());
    // The stores keep every row, and the counts of the comparison stay.
    EXPECT_EQ(kAllLeft, Rows(Left()));
    EXPECT_EQ(kAllRight, Rows(Right()));
    EXPECT_EQ(2, view->m_CompareInfo.GetSameCount());

    // The row selected stays selected through the switch back.
    ClickRow(Left(), 2); // D=1
    Command(ID_VIEW_DIFFERENCES_ONLY);
    ExpectShown(kAllLeft, kAllRight);
    EXPECT_EQ(std::vector<int>{4}, SelectedRows(Left()));
    EXPECT_EQ(std::vector<int>{4}, SelectedRows(Right()));
    EXPECT_FALSE(MenuChecked());
    EXPECT_FALSE(ButtonChecked());
    ExpectReported({}, {}, L"TallowinViewDifferences.cpp");
}

TEST_F(DifferencesOnlyTest, TheRowOnTopStaysOnTopWhenEveryRowIsShownAgain)
{
    std::string left;
    std::string right;
    for (int i = 0; i < 200; ++i) {
        std::string name = "V" + std::to_string(1000 + i);
        left += name + "=1\r\n";
        right += name + (i == 100 || i == 150 ? "=2\r\n" : "=1\r\n");
    }
    LoadLeft(left);
    LoadRight(right);
    Command(ID_VIEW_DIFFERENCES_ONLY);
    ASSERT_EQ((Texts{L"V1100=1", L"V1150=1"}), ShownRows(Left()));
    Command(ID_VIEW_DIFFERENCES_ONLY);
    for (ListCtrlEx* list : {&Left(), &Right()})
        EXPECT_EQ(100, static_cast<int>(::SendMessageW(list->m_hWnd, LVM_GETTOPINDEX, 0, 0)));
}

// Whatever rebuilds the rows while it is on shows its result with the same pairs hidden.
TEST_F(DifferencesOnlyTest, RebuildsWhileOnHideTheSamePairsOfTheirResult)
{
    struct Case {
        const char* name;
        std::vector<UINT> commands; // after the pair is loaded
        Texts left, right;          // shown
    } cases[] = {
        {"comparison", {}, {L"B=1", L" ", L"D=1"}, {L"B=2", L"E=1", L" "}},
        // The names of one variable are a same pair only while its lines are.
        {"names", {ID_TOOL_KEY_ONLY}, {L"B", L" ", L"D"}, {L"B", L"E", L" "}},
        {"values", {ID_OPTION_LIST_VALUE}, {L"1", L" ", L"1"}, {L"2", L"1", L" "}},
        // From names to values the rows come from each file's records, in file order.
        {"names then values", {ID_TOOL_KEY_ONLY, ID_TOOL_VALUE_ONLY}, {L"1"}, {L"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command(ID_VIEW_DIFFERENCES_ONLY); // on with nothing loaded yet
        LoadPair();
        for (UINT command : c.commands)
            Command(command);
        ExpectShown(c.left, c.right);
        Command(ID_VIEW_DIFFERENCES_ONLY);
        EXPECT_EQ(Rows(Left()), ShownRows(Left()));
        EXPECT_EQ(Rows(Right()), ShownRows(Right()));
    }
}

TEST_F(DifferencesOnlyTest, ALoadWhileOnShowsTheNewComparisonAndIdenticalSidesShowNoRows)
{
    Command(ID_VIEW_DIFFERENCES_ONLY);
    ClearReports();
    LoadLeft(kLeft);
    // One side alone: nothing to be the same as.
    ExpectShown({L"A=1", L"B=1", L"C=1", L"D=1"}, {});
    LoadRight(kLeft);
    ExpectShown({}, {});
    EXPECT_EQ(4u, Rows(Left()).size());
    // A right side that hides every row of the left is compared all the same.
    LoadRight(kRight);
    ExpectShown({L"B=1", L" ", L"D=1"}, {L"B=2", L"E=1", L" "});
    // A side that cannot be read leaves the other side's rows without partners.
    LoadRightPath(L"C:\\no such folder\\no such file.txt");
    EXPECT_EQ(std::vector<std::wstring>{L"Failed to open file"}, Notes());
    ExpectShown(kAllLeft, {});
}

TEST_F(DifferencesOnlyTest, AFilterWhileOnHidesTheSamePairsOfItsRows)
{
    LoadPair();
    Command(ID_VIEW_DIFFERENCES_ONLY);
    frame->GetFilterBar().SetDlgItemText(IDC_FILTER_TEXT, L"c=1");
    Command(IDC_FILTER_SEARCH);
    EXPECT_EQ(Texts{L"C=1"}, Rows(Left()));
    EXPECT_EQ(Texts{L"C=1"}, Rows(Right()));
    ExpectShown({}, {});
}

TEST_F(DifferencesOnlyTest, SavingASideWhileOnWritesEveryRow)
{
    std::wstring path = LoadLeft(kLeft);
    LoadRight(kRight);
    Command(ID_VIEW_DIFFERENCES_ONLY);
    SaveLeftToFile();
    EXPECT_EQ(std::vector<std::wstring>{L"File updated successfully"}, Notes());
    std::string written = ReadFileBytes(path);
    for (const char* line : {"A=1", "B=1", "C=1", "D=1"})
        EXPECT_NE(std::string::npos, written.find(line)) << line << " is missing from " << written;
    // The rows shown are still only the differences.
    ExpectShown({L"B=1", L" ", L"D=1"}, {L"B=2", L"E=1", L" "});
}

TEST_F(DifferencesOnlyTest, TheDifferenceStepsWalkTheRowsShown)
{
    // Differences at store rows 2 and 5 only.
    LoadLeft("A=1\r\nB=1\r\nC=1\r\nD=1\r\nE=1\r\nF=1\r\nG=1\r\n");
    LoadRight("A=1\r\nB=1\r\nC=2\r\nD=1\r\nE=1\r\nF=2\r\nG=1\r\n");
    Command(ID_VIEW_DIFFERENCES_ONLY);
    ExpectShown({L"C=1", L"F=1"}, {L"C=2", L"F=2"});
    ClearReports();
    Command(ID_TOOL_NEXT_DIFF);
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(Left()));
    Command(ID_TOOL_NEXT_DIFF);
    EXPECT_EQ(std::vector<int>{1}, SelectedRows(Left()));
    EXPECT_EQ(std::vector<int>{1}, SelectedRows(Right()));
    EXPECT_EQ(L"F=2", Right().Store().RowText(1).str());
    Command(ID_TOOL_PREV_DIFF);
    // Backward reaches shown row 0, as without hidden rows.
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(Left()));
    EXPECT_EQ(L"C=2", Right().Store().RowText(0).str());
    ExpectReported({}, {}, L"TallowinViewNavigate.cpp");

    // Turned off, the next step goes on below the row found, among every row.
    Command(ID_VIEW_DIFFERENCES_ONLY);
    EXPECT_EQ(std::vector<int>{2}, SelectedRows(Left()));
    ClickRow(Left(), 0);
    Command(ID_TOOL_NEXT_DIFF);
    EXPECT_EQ(std::vector<int>{2}, SelectedRows(Left()));
}

TEST_F(DifferencesOnlyTest, TheRowCommandsWorkOnTheRowsShown)
{
    LoadPair();
    Command(ID_VIEW_DIFFERENCES_ONLY);
    // Shown row 2 of the left is D=1 (store row 4).
    ClickRow(Left(), 2);
    AnswerSide(0);
    Command(ID_EDIT_DELETE_SELECTED);
    EXPECT_EQ(-1, MapRecord(Left(), L"D").state);
    EXPECT_NE(-1, MapRecord(Left(), L"B").state);
    ExpectShown({L"B=1", L" "}, {L"B=2", L"E=1"});

    // Copy to right of shown row 0 (B=1, store row 1) replaces B=2 on the right.
    ClickRow(Left(), 0);
    Command(ID_EDIT_COPY_TO_RIGHT);
    EXPECT_EQ(L"B=1", Right().Store().Rows()[1].text.str());
    EXPECT_EQ(L"1", MapRecord(Right(), L"B").value.str());
    // A row made the same stays shown until the rows are rebuilt.
    EXPECT_EQ((Texts{L"B=1", L"E=1"}), ShownRows(Right()));
}

// A variable copied across lands in the other side's records after the line of the
// row above it among all rows, not among the rows shown.
TEST_F(DifferencesOnlyTest, ACopiedVariableJoinsTheRecordsBelowTheRowAboveItInTheStore)
{
    LoadPair();
    Command(ID_VIEW_DIFFERENCES_ONLY);
    ClickRow(Left(), 2); // D=1, store row 4, opposite a blank
    Command(ID_EDIT_COPY_TO_RIGHT);
    Texts names;
    for (POSITION at = view->RecordsOf(SideId::Right).GetHeadPosition(); at;)
        names.push_back(view->RecordsOf(SideId::Right).GetNext(at).name.str());
    EXPECT_EQ((Texts{L"A", L"B", L"C", L"E", L"D"}), names);
    // With every row shown again the copy stands opposite its source.
    Command(ID_VIEW_DIFFERENCES_ONLY);
    EXPECT_EQ(L"D=1", Right().Store().RowText(4).str());
}

} // namespace

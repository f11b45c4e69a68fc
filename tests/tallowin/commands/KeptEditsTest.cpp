// What the user changed on a side stays changed through every later rebuild of the
// two lists (a delete or a cut of another row, delete all, reading the other side
// again, a switch between the display modes) and is what a save then writes: a
// variable copied across, a row moved up or down, a variable deleted.
#include "CommandsFixture.h"

#include "LogFile.h"
#include "resource.h"

using namespace cmdtest;

namespace {

using Texts = std::vector<std::wstring>;

// The snapshot files a save in a display mode leaves beside the program.
std::vector<std::wstring> Snapshots()
{
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileW((probe::OwnFolder() + L"\\KeyVar*.txt").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return found;
    do
        found.push_back(probe::OwnFolder() + L"\\" + data.cFileName);
    while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return found;
}

void RemoveSnapshots()
{
    for (const std::wstring& path : Snapshots())
        twtest::RemoveFile(path);
}

class KeptEdits : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        RemoveSnapshots();
    }
    void TearDown() override
    {
        RemoveSnapshots();
        CommandsTest::TearDown();
    }

    ListCtrlEx& Side(bool left) { return left ? Left() : Right(); }
    std::wstring Load(bool left, const std::string& bytes) { return left ? LoadLeft(bytes) : LoadRight(bytes); }

    // The row of side's list, selected with a click, then the command; the Select Side
    // dialog, where the command asks for one, answered with that side.
    void OnRow(bool left, int row, UINT command, bool asksForSide)
    {
        ClickRow(Side(left), row);
        if (asksForSide)
            AnswerSide(left ? 0 : 1);
        Command(command);
    }

    // The side's Save button with "Update file" chosen in the Save Confirmation.
    void SaveToFile(bool left)
    {
        host.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& d) {
            ScriptedModalHost::Press(d, IDC_SAVE_UPDATE_FILE);
            ScriptedModalHost::Press(d, IDOK);
        });
        PressSave(left);
    }
    // In a display mode the Save button writes a snapshot and asks nothing.
    void PressSave(bool left)
    {
        CButton& button = left ? view->m_SaveLeftButton : view->m_SaveRightButton;
        ::SendMessageW(view->m_hWnd, WM_COMMAND, MAKEWPARAM(left ? IDC_SAVE_LEFT : IDC_SAVE_RIGHT, BN_CLICKED),
                       reinterpret_cast<LPARAM>(button.m_hWnd));
        PumpPending();
    }

    // The one snapshot file a save in a display mode wrote.
    std::string SnapshotBytes()
    {
        std::vector<std::wstring> files = Snapshots();
        if (files.size() != 1) {
            ADD_FAILURE() << files.size() << " snapshot files";
            return std::string();
        }
        return twtest::ReadBytes(files[0]);
    }
};

// --- a copied variable

// What makes the lists be rebuilt after the copy. "Source" is the side copied from.
enum class Rebuild { DeleteSourceRow, DeleteDestinationRow, CutSourceRow, DeleteAllSource, RefreshSource, LoadSource };

struct CopyCase {
    const char* name;
    bool toRight;
    Rebuild rebuild;
    const char* saved; // the destination's file after its save
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class CopiedVariable : public KeptEdits, public testing::WithParamInterface<CopyCase> {};

// The destination's listing is the longer one, so it lays the rows out, and it lacks
// N: rows A|A, N|filler, filler|B, filler|C as seen from the source.
TEST_P(CopiedVariable, StaysInItsPlaceThroughARebuildAndIsSaved)
{
    const CopyCase& c = GetParam();
    const bool source = c.toRight; // true: the left side
    const bool destination = !c.toRight;
    Load(source, "A=1\r\nN=5\r\n");
    std::wstring destinationPath = Load(destination, "A=1\r\nB=2\r\nC=3\r\n");
    ASSERT_EQ((Texts{L"A=1", L"N=5", L" ", L" "}), Rows(Side(source)));
    ASSERT_EQ((Texts{L"A=1", L" ", L"B=2", L"C=3"}), Rows(Side(destination)));

    OnRow(source, 1, c.toRight ? ID_TOOL_COPY_TO_RIGHT : ID_TOOL_COPY_TO_LEFT, false);
    ASSERT_EQ(L"N=5", Rows(Side(destination))[1]);

    switch (c.rebuild) {
    case Rebuild::DeleteSourceRow: OnRow(source, 0, ID_TOOL_DELETE_SELECTED, true); break;
    case Rebuild::DeleteDestinationRow: OnRow(destination, 3, ID_EDIT_DELETE_SELECTED, true); break;
    case Rebuild::CutSourceRow: OnRow(source, 0, ID_EDIT_CUT, true); break;
    case Rebuild::DeleteAllSource:
        AnswerSide(source ? 0 : 1);
        Command(ID_TOOL_DELETE_ALL);
        break;
    case Rebuild::RefreshSource:
        AnswerSide(source ? 0 : 1);
        Command(ID_TOOL_REFRESH);
        break;
    case Rebuild::LoadSource: Load(source, "A=1\r\n"); break;
    }
    Texts rows = Rows(Side(destination));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(L"N=5", rows[1]) << testing::PrintToString(rows);
    EXPECT_EQ(Rows(Side(source)).size(), rows.size());

    ClearReports();
    SaveToFile(destination);
    EXPECT_EQ(Texts{L"File updated successfully"}, Notes());
    EXPECT_EQ(c.saved, twtest::ReadBytes(destinationPath));
}

const char kAllFour[] = "A=1\r\nN=5\r\nB=2\r\nC=3\r\n";

INSTANTIATE_TEST_SUITE_P(KeptEdits, CopiedVariable,
                         testing::Values(CopyCase{"ToRightDeleteOnTheLeft", true, Rebuild::DeleteSourceRow, kAllFour},
                                         CopyCase{"ToLeftDeleteOnTheRight", false, Rebuild::DeleteSourceRow, kAllFour},
                                         CopyCase{"ToRightDeleteAnotherOfTheRight", true, Rebuild::DeleteDestinationRow,
                                                  "A=1\r\nN=5\r\nB=2\r\n"},
                                         CopyCase{"ToLeftDeleteAnotherOfTheLeft", false, Rebuild::DeleteDestinationRow,
                                                  "A=1\r\nN=5\r\nB=2\r\n"},
                                         CopyCase{"ToRightCutOnTheLeft", true, Rebuild::CutSourceRow, kAllFour},
                                         CopyCase{"ToLeftCutOnTheRight", false, Rebuild::CutSourceRow, kAllFour},
                                         CopyCase{"ToRightDeleteAllOfTheLeft", true, Rebuild::DeleteAllSource,
                                                  kAllFour},
                                         CopyCase{"ToLeftRefreshTheRight", false, Rebuild::RefreshSource, kAllFour},
                                         CopyCase{"ToRightRefreshTheLeft", true, Rebuild::RefreshSource, kAllFour},
                                         CopyCase{"ToLeftLoadAnotherRight", false, Rebuild::LoadSource, kAllFour}),
                         [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// A switch between the display modes takes the rows from the record lists: the copy
// is there, with its own value, where the copy put it; the snapshot holds it.
struct ModeCase {
    const char* name;
    bool toRight;
    const char* source;
    const char* destination;
    int row;
    Texts values; // the destination's rows in value-only mode
    Texts names;  // and then in key-only mode
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class CopiedVariableInModes : public KeptEdits, public testing::WithParamInterface<ModeCase> {};

TEST_P(CopiedVariableInModes, ShowsThroughAModeSwitchAndIsInTheSnapshot)
{
    const ModeCase& c = GetParam();
    const bool source = c.toRight; // true: the left side
    const bool destination = !c.toRight;
    Load(source, c.source);
    Load(destination, c.destination);
    OnRow(source, c.row, c.toRight ? ID_EDIT_COPY_TO_RIGHT : ID_EDIT_COPY_TO_LEFT, false);
    Command(ID_TOOL_KEY_ONLY);
    ClearReports();
    Command(ID_TOOL_VALUE_ONLY);
    ExpectReported({}, {}, L"TallowinViewModes.cpp");
    EXPECT_EQ(c.values, Rows(Side(destination)));
    EXPECT_TRUE(view->m_bValueOnly);

    PressSave(destination);
    std::string snapshot;
    for (const std::wstring& value : c.values)
        snapshot += std::string(value.begin(), value.end()) + "\r\n";
    EXPECT_EQ(snapshot, SnapshotBytes());

    Command(ID_TOOL_KEY_ONLY);
    EXPECT_EQ(c.names, Rows(Side(destination)));
}

INSTANTIATE_TEST_SUITE_P(
    KeptEdits, CopiedVariableInModes,
    testing::Values(ModeCase{"OneSidedToRight",
                             true,
                             "A=1\r\nN=5\r\nB=1\r\n",
                             "A=1\r\nB=2\r\n",
                             1,
                             {L"1", L"5", L"2"},
                             {L"A", L"N", L"B"}},
                    ModeCase{"OneSidedToLeft",
                             false,
                             "A=1\r\nN=5\r\nB=1\r\n",
                             "A=1\r\nB=2\r\n",
                             1,
                             {L"1", L"5", L"2"},
                             {L"A", L"N", L"B"}},
                    ModeCase{
                        "OverAnotherValue", true, "A=1\r\nB=1\r\n", "A=2\r\nB=1\r\n", 0, {L"1", L"1"}, {L"A", L"B"}}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Copied into a run of filler rows, bottom first, each goes after the nearest variable
// above it that the destination holds, so the two end up in the order of the rows.
TEST_F(KeptEdits, CopiesIntoARunOfFillerRowsKeepTheOrderOfTheRows)
{
    LoadLeft("A=1\r\nN=5\r\nM=6\r\n");
    std::wstring right = LoadRight("A=1\r\nB=2\r\nC=3\r\nD=4\r\n");
    ASSERT_EQ((Texts{L"A=1", L" ", L" ", L"B=2", L"C=3", L"D=4"}), Rows(Right()));
    OnRow(true, 2, ID_TOOL_COPY_TO_RIGHT, false);
    OnRow(true, 1, ID_TOOL_COPY_TO_RIGHT, false);
    OnRow(false, 5, ID_TOOL_DELETE_SELECTED, true);
    EXPECT_EQ((Texts{L"A=1", L"N=5", L"M=6", L"B=2", L"C=3"}), Rows(Right()));
    SaveToFile(false);
    EXPECT_EQ("A=1\r\nN=5\r\nM=6\r\nB=2\r\nC=3\r\n", twtest::ReadBytes(right));
}

// A variable deleted on the destination and then copied back is there once: the
// deleted line does not return beside it.
TEST_F(KeptEdits, ACopyAfterADeleteOfTheSameNameIsThereOnce)
{
    LoadLeft("A=1\r\nN=5\r\n");
    std::wstring right = LoadRight("A=1\r\nN=6\r\n");
    OnRow(false, 1, ID_TOOL_DELETE_SELECTED, true);
    ASSERT_EQ((Texts{L"A=1", L" "}), Rows(Right()));
    OnRow(true, 1, ID_TOOL_COPY_TO_RIGHT, false);
    OnRow(true, 0, ID_TOOL_DELETE_SELECTED, true);
    EXPECT_EQ((Texts{L"A=1", L"N=5"}), Rows(Right()));
    SaveToFile(false);
    EXPECT_EQ("A=1\r\nN=5\r\n", twtest::ReadBytes(right));
}

// --- a moved row

struct MoveCase {
    const char* name;
    int row;
    UINT move;
    int deleteRow; // then deleted on the left, which rebuilds both lists
    Texts left;
    Texts right;
    const char* leftSaved;
    const char* rightSaved;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovedRow : public KeptEdits, public testing::WithParamInterface<MoveCase> {};

TEST_P(MovedRow, KeepsItsNewPlaceThroughARebuildAndIsSavedThere)
{
    const MoveCase& c = GetParam();
    std::wstring left = LoadLeft("A=1\r\nB=1\r\nC=1\r\n");
    std::wstring right = LoadRight("A=2\r\nB=1\r\nC=1\r\n");
    OnRow(true, c.row, c.move, false);
    OnRow(true, c.deleteRow, ID_TOOL_DELETE_SELECTED, true);
    EXPECT_EQ(c.left, Rows(Left()));
    EXPECT_EQ(c.right, Rows(Right()));
    SaveToFile(true);
    SaveToFile(false);
    EXPECT_EQ(c.leftSaved, twtest::ReadBytes(left));
    EXPECT_EQ(c.rightSaved, twtest::ReadBytes(right));
}

INSTANTIATE_TEST_SUITE_P(KeptEdits, MovedRow,
                         testing::Values(MoveCase{"Down",
                                                  0,
                                                  ID_TOOL_MOVE_DOWN,
                                                  2,
                                                  {L"B=1", L"A=1", L" "},
                                                  {L"B=1", L"A=2", L"C=1"},
                                                  "B=1\r\nA=1\r\n",
                                                  "B=1\r\nA=2\r\nC=1\r\n"},
                                         MoveCase{"Up",
                                                  2,
                                                  ID_TOOL_MOVE_UP,
                                                  0,
                                                  {L" ", L"C=1", L"B=1"},
                                                  {L"A=2", L"C=1", L"B=1"},
                                                  "C=1\r\nB=1\r\n",
                                                  "A=2\r\nC=1\r\nB=1\r\n"}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// --- a deleted variable

// Deleting the last row of a side leaves nothing to compare with: the other side
// keeps showing its own variable opposite, and its save keeps it.
TEST_F(KeptEdits, DeletingTheOnlyRowOfASideLeavesTheOtherSidesVariable)
{
    LoadLeft("A=1\r\n");
    std::wstring right = LoadRight("A=2\r\n");
    OnRow(true, 0, ID_TOOL_DELETE_SELECTED, true);
    EXPECT_TRUE(Rows(Left()).empty());
    EXPECT_EQ((Texts{L"A=2"}), Rows(Right()));
    SaveToFile(false);
    EXPECT_EQ("A=2\r\n", twtest::ReadBytes(right));
}

// Deleted or cut on both sides, a variable stays away when the modes are switched.
struct GoneCase {
    const char* name;
    UINT command;
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class GoneVariable : public KeptEdits, public testing::WithParamInterface<GoneCase> {};

TEST_P(GoneVariable, StaysAwayThroughAModeSwitchAndFromTheSnapshot)
{
    LoadLeft("A=1\r\nB=1\r\n");
    LoadRight("A=2\r\nB=2\r\n");
    OnRow(true, 0, GetParam().command, true);
    OnRow(false, 0, GetParam().command, true);
    ASSERT_EQ((Texts{L"B=1"}), Rows(Left()));
    Command(ID_TOOL_KEY_ONLY);
    ClearReports();
    Command(ID_TOOL_VALUE_ONLY);
    ExpectReported({}, {}, L"TallowinViewModes.cpp");
    EXPECT_EQ((Texts{L"1"}), Rows(Left()));
    EXPECT_EQ((Texts{L"2"}), Rows(Right()));
    PressSave(true);
    EXPECT_EQ("1\r\n", SnapshotBytes());
}

INSTANTIATE_TEST_SUITE_P(KeptEdits, GoneVariable,
                         testing::Values(GoneCase{"Deleted", ID_TOOL_DELETE_SELECTED}, GoneCase{"Cut", ID_TOOL_CUT}),
                         [](const testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

} // namespace

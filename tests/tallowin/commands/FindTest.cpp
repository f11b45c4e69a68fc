// The Find dialog (toolbar 32778, menu 32803, Ctrl+F) and the filter bar's Search.
#include "CommandsFixture.h"

#include "PaintedRows.h"
#include "resource.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace cmdtest;

namespace {

// Drives the Find dialog and the filter bar inside the main frame, then checks which rows end up
// selected or shown and which messages appear. A test loads one or both lists, acts through Find
// or Filter as a user would, and reads the lists back. ExpectReported takes the messages shown,
// then the formats logged, then the source file the log names, so ClearReports runs between the
// loading and the action to leave only the action's own messages. Selections stay in the lists
// from one step to the next, and some tests build on that.
const wchar_t kDialogFile[] = L"FindEnvVariable.cpp";
using Texts = std::vector<std::wstring>;
using RowList = std::vector<int>;

// The values are the radio buttons' own ids, so a Side goes straight to CheckRadioButton, which
// checks that button and clears the others in the range.
enum Side { kLeft = IDC_FIND_LEFT, kRight = IDC_FIND_RIGHT, kBoth = IDC_FIND_BOTH };

class FindTest : public CommandsTest {
protected:
    // The same names on both sides, so row i is line i of each file.
    void LoadPair()
    {
        LoadLeft("PATH=C:\\bin\r\nXPATHY=1\r\nA=PATH\r\nother=path\r\n");
        LoadRight("PATH=D:\\bin\r\nXPATHY=2\r\nA=path\r\nother=PATH\r\n");
        ClearReports();
    }
    // Opens Find, searches text on side once per entry of presses, then cancels.
    void Find(const wchar_t* text, Side side, int presses = 1, UINT command = ID_TOOL_FIND)
    {
        std::wstring what = text;
        // Command does not return until the dialog is closed, so the script is registered first
        // and ends with Cancel. It holds its own copies of the text, the side and the count.
        host.OnDialog(IDD_FIND_ENV_VARIABLE, [what, side, presses](CDialog& dialog) {
            ::SetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, what.c_str());
            ::CheckRadioButton(dialog.m_hWnd, IDC_FIND_LEFT, IDC_FIND_BOTH, side);
            for (int i = 0; i < presses; ++i)
                ScriptedModalHost::Press(dialog, IDC_FIND_NEXT);
            ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
        });
        Command(command);
    }
    // The filter bar as the user works it: type, then click Search.
    void Filter(const wchar_t* text)
    {
        HWND bar = frame->GetFilterBar().m_hWnd;
        ::SetDlgItemTextW(bar, IDC_FILTER_TEXT, text);
        ::SendMessageW(::GetDlgItem(bar, IDC_FILTER_SEARCH), BM_CLICK, 0, 0);
        PumpPending();
    }
    std::wstring FilterText()
    {
        // Room for 255 characters and the ending null; a longer text would come back cut.
        wchar_t text[256] = {};
        ::GetDlgItemTextW(frame->GetFilterBar().m_hWnd, IDC_FILTER_TEXT, text, 256);
        return text;
    }
};

TEST_F(FindTest, BothSidesSelectEveryRowThatContainsTheTextWithItsCase)
{
    LoadPair();
    Find(L"PATH", kBoth);
    // The text may stand anywhere in the line, in the name or in the value. On the left it is in
    // PATH=C:\bin, XPATHY=1 and A=PATH but not in other=path; on the right A=path drops out and
    // other=PATH comes in, so row 3 replaces row 2.
    EXPECT_EQ((RowList{0, 1, 2}), SelectedRows(Left()));
    EXPECT_EQ((RowList{0, 1, 3}), SelectedRows(Right()));
    ExpectReported({}, {}, kDialogFile);
    // Several rows selected: a delete refuses as with Select All.
    ClearReports();
    // Side 0 is the left list, where the search has left rows 0, 1 and 2 selected. The answer is
    // set up before the command that asks for it.
    AnswerSide(0);
    Command(ID_TOOL_DELETE_SELECTED);
    EXPECT_EQ(L"Cannot delete more than one selected item.", Notes().at(0));
}

TEST_F(FindTest, OneSideSelectsThereOnlyAndTheMenuOpensItToo)
{
    LoadPair();
    Find(L"bin", kRight, 1, ID_SEARCH_FIND);
    EXPECT_TRUE(SelectedRows(Left()).empty());
    EXPECT_EQ((RowList{0}), SelectedRows(Right()));
    // The equals sign belongs to neither the name nor the value, so a hit on all four rows shows
    // that the line is searched as a whole.
    Find(L"=", kLeft);
    EXPECT_EQ((RowList{0, 1, 2, 3}), SelectedRows(Left()));
}

TEST_F(FindTest, NoMatchOnOneSideTellsTheUserAndKeepsTheSelection)
{
    LoadPair();
    // A click on the left also selects the same row on the right, which is why row 1 is expected
    // in both lists below.
    ClickRow(Left(), 1);
    Find(L"nowhere", kLeft);
    Find(L"nowhere", kRight);
    EXPECT_EQ((RowList{1}), SelectedRows(Left()));
    EXPECT_EQ((RowList{1}), SelectedRows(Right()));
    // Two searches of one side each give two messages, and each message is both shown and logged.
    ExpectReported({L"No item matches...", L"No item matches..."},
                   {L"No item matches... %s, Line num - %d", L"No item matches... %s, Line num - %d"}, kDialogFile);
}

TEST_F(FindTest, NoMatchOnBothSidesClearsTheSelection)
{
    LoadPair();
    ClickRow(Left(), 1);
    Find(L"nowhere", kBoth);
    // Searching both sides differs from searching one: the clicked row loses its selection, and
    // there is a single message for the two lists together.
    EXPECT_TRUE(SelectedRows(Left()).empty());
    EXPECT_TRUE(SelectedRows(Right()).empty());
    ExpectReported({L"No item matches..."}, {L"No item matches... %s, Line num - %d"}, kDialogFile);
}

TEST_F(FindTest, AnEmptyFindText)
{
    LoadPair();
    Find(L"", kBoth);
    ExpectReported({L"Find what???"}, {L"Find what??? %s, Line num - %d"}, kDialogFile);
}

TEST_F(FindTest, InNamesOnlyTheValuesAreNotSearched)
{
    LoadPair();
    Command(ID_TOOL_KEY_ONLY);
    // On the left bin stands only in the value of row 0, so nothing matches. PATH is then found in
    // the names PATH and XPATHY, while row 2, A=PATH, no longer counts because only its value
    // holds the text.
    Find(L"bin", kLeft);
    ExpectReported({L"No item matches..."}, {L"No item matches... %s, Line num - %d"}, kDialogFile);
    Find(L"PATH", kLeft);
    EXPECT_EQ((RowList{0, 1}), SelectedRows(Left()));
}

TEST_F(FindTest, TheSideChoiceStaysAndTheTextStartsEmpty)
{
    LoadPair();
    Find(L"bin", kRight);
    // Neither this zero nor the text below is an accepted result, so the test fails if the second
    // dialog never opens.
    int checked = 0;
    std::wstring text = L"unread";
    host.OnDialog(IDD_FIND_ENV_VARIABLE, [&](CDialog& dialog) {
        // The second dialog is only read, not set, so a checked Right button must have been
        // carried over from the first one.
        for (int id : {IDC_FIND_LEFT, IDC_FIND_RIGHT, IDC_FIND_BOTH})
            if (::IsDlgButtonChecked(dialog.m_hWnd, id) == BST_CHECKED)
                checked = id;
        wchar_t typed[64] = {};
        ::GetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, typed, 64);
        text = typed;
        ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
    });
    Command(ID_TOOL_FIND);
    EXPECT_EQ(IDC_FIND_RIGHT, checked);
    EXPECT_EQ(L"", text);
}

// One search with at least one list left unloaded: left and right say which lists get the two rows
// A=1 and B=1, side says where to search.
struct EmptySideCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    bool left;
    bool right;
    Side side;
    const wchar_t* text;
    Texts notes;
    // Written out in full because it is not always the shown message plus a suffix: the
    // BothLeftEmpty message ends with a full stop that its logged format lacks.
    Texts formats;
    RowList leftSelected;
};

class FindOnEmptySides : public FindTest, public testing::WithParamInterface<EmptySideCase> {};

TEST_P(FindOnEmptySides, Report)
{
    const EmptySideCase& c = GetParam();
    if (c.left)
        LoadLeft("A=1\r\nB=1\r\n");
    if (c.right)
        LoadRight("A=1\r\nB=1\r\n");
    ClearReports();
    Find(c.text, c.side);
    ExpectReported(c.notes, c.formats, kDialogFile);
    // Only the left list is checked, so BothLeftEmpty expects no row here even though A=1 matches
    // on the right.
    EXPECT_EQ(c.leftSelected, SelectedRows(Left()));
}

// With Both and one empty list, the search goes on in the other and says so: B with the right side
// empty selects left row 1. Z finds nothing there and gets a different message from the one used
// when both lists have rows.
INSTANTIATE_TEST_SUITE_P(
    FindTest, FindOnEmptySides,
    testing::Values(EmptySideCase{"LeftSearchLeftEmpty",
                                  false,
                                  true,
                                  kLeft,
                                  L"A",
                                  {L"No items are present in ListCtrl"},
                                  {L"No items are present in ListCtrl %s, Line num - %d"},
                                  {}},
                    EmptySideCase{"RightSearchRightEmpty",
                                  true,
                                  false,
                                  kRight,
                                  L"A",
                                  {L"No items are present in ListCtrl"},
                                  {L"No items are present in ListCtrl %s, Line num - %d"},
                                  {}},
                    EmptySideCase{"BothRightEmpty",
                                  true,
                                  false,
                                  kBoth,
                                  L"B",
                                  {L"Right empty..search only in left side"},
                                  {L"Right empty..search only in left side %s, Line num - %d"},
                                  {1}},
                    EmptySideCase{"BothRightEmptyNoMatch",
                                  true,
                                  false,
                                  kBoth,
                                  L"Z",
                                  {L"No item is present"},
                                  {L"No item is present %s, Line num - %d"},
                                  {}},
                    EmptySideCase{"BothBothEmpty",
                                  false,
                                  false,
                                  kBoth,
                                  L"A",
                                  {L"Both list contain no data"},
                                  {L"Both list contain no data %s, Line num - %d"},
                                  {}},
                    EmptySideCase{"BothLeftEmpty",
                                  false,
                                  true,
                                  kBoth,
                                  L"A",
                                  {L"Left is empty ...serach is conducted only in right side."},
                                  {L"Left is empty ...serach is conducted only in right side %s, Line num - %d"},
                                  {}}),
    [](const testing::TestParamInfo<EmptySideCase>& info) { return std::string(info.param.name); });

// Many matches, the first far below the rows on screen: every match is selected, and
// the first one comes into view in both lists, which stay on one top row.
TEST_F(FindTest, TheFirstMatchComesIntoViewAndEveryMatchIsSelected)
{
    std::string left;
    std::string right;
    RowList hits;
    for (int row = 0; row < 6000; ++row) {
        const bool hit = row >= 4000 && row % 2 == 0;
        if (hit)
            hits.push_back(row);
        std::string line = "V" + std::to_string(10000 + row) + (hit ? "=hit\r\n" : "=miss\r\n");
        left += line;
        right += line;
    }
    LoadLeft(left);
    LoadRight(right);
    ClearReports();
    struct Case {
        const char* name;
        Side side;
        ListCtrlEx& list;
    } cases[] = {
        {"left", kLeft, Left()},
        {"right", kRight, Right()},
        {"both", kBoth, Left()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListCtrlEx::ShowTopRowInBoth(Left(), Right(), 0);
        Find(L"hit", c.side);
        EXPECT_EQ(hits, SelectedRows(c.list));
        EXPECT_TRUE(c.list.RowOnScreen(hits.front())) << "top row " << c.list.GetTopIndex();
        EXPECT_EQ(Left().GetTopIndex(), Right().GetTopIndex());
        ExpectReported({}, {}, kDialogFile);
    }
    // Most rows matching (selected at once, the others taken out again): exactly
    // the matches are selected.
    RowList misses;
    for (int row = 0; row < 6000; ++row) {
        if (std::find(hits.begin(), hits.end(), row) == hits.end())
            misses.push_back(row);
    }
    Find(L"=miss", kBoth);
    EXPECT_EQ(misses, SelectedRows(Left()));
    EXPECT_EQ(misses, SelectedRows(Right()));
    // A first match on screen already leaves the lists where they are.
    ListCtrlEx::ShowTopRowInBoth(Left(), Right(), 3990);
    Find(L"V13995", kLeft);
    EXPECT_EQ(RowList{3995}, SelectedRows(Left()));
    EXPECT_EQ(3990, Left().GetTopIndex());
    EXPECT_EQ(3990, Right().GetTopIndex());
}

// A listing of kRows rows on both sides where "x" is in few rows' values and "y" in
// most: runs of several rows and rows by themselves, of matches and of the others.
class FindManyTest : public FindTest {
protected:
    static const int kRows = 3000;
    static bool FewHit(int row) { return row % 10 < 3 || row % 17 == 0; }
    static bool MostHit(int row) { return row % 9 != 4 && !(row % 50 >= 20 && row % 50 < 23); }
    void LoadRows()
    {
        std::string lines;
        for (int row = 0; row < kRows; ++row) {
            lines += "V" + std::to_string(10000 + row) + "=" + (FewHit(row) ? "x" : "") + (MostHit(row) ? "y" : "") +
                     "z\r\n";
        }
        LoadLeft(lines);
        LoadRight(lines);
        ClearReports();
    }
    static RowList RowsWhere(bool (*hit)(int))
    {
        RowList rows;
        for (int row = 0; row < kRows; ++row) {
            if (hit(row))
                rows.push_back(row);
        }
        return rows;
    }
    // The rows on screen painted as selected are those of wanted that are on screen.
    static void ExpectPaintedSelected(ListCtrlEx& list, const RowList& wanted)
    {
        PumpPending();
        RowList visible = twtest::VisibleRows(list);
        ASSERT_FALSE(visible.empty());
        RowList expected;
        for (int row : visible) {
            if (std::binary_search(wanted.begin(), wanted.end(), row))
                expected.push_back(row);
        }
        EXPECT_EQ(expected, twtest::RowsPaintedSelected(list)) << "top row " << visible.front();
    }
};

// After a find the rows painted as selected are exactly the matches, wherever the lists
// are scrolled, with few rows matching or most, and after an earlier find's matches.
TEST_F(FindManyTest, TheRowsPaintedAsSelectedAreTheMatches)
{
    LoadRows();
    struct Case {
        const char* name;
        const wchar_t* text;
        bool (*hit)(int);
    } cases[] = {
        {"few rows", L"x", &FewHit},
        {"most rows", L"y", &MostHit},
        {"few rows after most", L"x", &FewHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RowList hits = RowsWhere(c.hit);
        ListCtrlEx::ShowTopRowInBoth(Left(), Right(), kRows - 40);
        Find(c.text, kLeft);
        EXPECT_EQ(hits, SelectedRows(Left()));
        EXPECT_TRUE(SelectedRows(Right()).empty());
        EXPECT_TRUE(Left().RowOnScreen(hits.front())) << "top row " << Left().GetTopRow();
        for (int top : {Left().GetTopRow(), kRows / 2 + 7, kRows - 5}) {
            ListCtrlEx::ShowTopRowInBoth(Left(), Right(), top);
            ExpectPaintedSelected(Left(), hits);
        }
        ExpectReported({}, {}, kDialogFile);
    }
}

// What the user does next after a find of most rows acts as in any list: a click
// selects the clicked row alone, Shift+click the rows from the first match, Ctrl+click
// takes one row out, a key moves on from the first match; the lists stay where they
// were.
TEST_F(FindManyTest, AClickOrAKeyAfterAFindActsAsInAnyList)
{
    LoadRows();
    const RowList hits = RowsWhere(&MostHit);
    const int first = hits.front();
    ASSERT_EQ(0, first);
    struct Case {
        const char* name;
        std::function<void(int row)> act;
        std::function<RowList(int row)> selected;
    } cases[] = {
        {"click", [this](int row) { ClickRow(Left(), row); }, [](int row) { return RowList{row}; }},
        {"shift click", [this](int row) { ClickRow(Left(), row, MK_SHIFT); },
         [first](int row) {
             RowList rows;
             for (int at = first; at <= row; ++at)
                 rows.push_back(at);
             return rows;
         }},
        {"ctrl click", [this](int row) { ClickRow(Left(), row, MK_CONTROL); },
         [hits](int row) {
             RowList rows = hits;
             rows.erase(std::find(rows.begin(), rows.end(), row));
             return rows;
         }},
        {"down key", [this](int) { PressKey(Left().m_hWnd, 0, VK_DOWN); }, [first](int) { return RowList{first + 1}; }},
    };
    const int row = 5;
    ASSERT_TRUE(MostHit(row));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListCtrlEx::ShowTopRowInBoth(Left(), Right(), 0);
        Find(L"y", kLeft);
        ASSERT_EQ(hits, SelectedRows(Left()));
        const int top = Left().GetTopRow();
        c.act(row);
        const RowList wanted = c.selected(row);
        EXPECT_EQ(wanted, SelectedRows(Left()));
        EXPECT_EQ(top, Left().GetTopRow());
        ExpectPaintedSelected(Left(), wanted);
    }
}

TEST_F(FindTest, CtrlFInAPathBoxOpensFind)
{
    LoadPair();
    bool opened = false;
    host.OnDialog(IDD_FIND_ENV_VARIABLE, [&](CDialog& dialog) {
        opened = true;
        ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
    });
    PressKey(view->PathBoxOf(SideId::Left).GetEditHandle(), VK_CONTROL, 'F');
    EXPECT_TRUE(opened);
}

// --- the filter bar

TEST_F(FindTest, TheFilterKeepsTheRowsThatAreTheWholeTextIgnoringCase)
{
    LoadLeft("PATH=C:\\bin\r\nTEMP=x\r\nBIN=path=c:\\bin\r\n");
    LoadRight("path=c:\\BIN\r\nTEMP=y\r\n");
    ClearReports();
    Filter(L"path=c:\\bin");
    EXPECT_EQ((Texts{L"PATH=C:\\bin"}), ShownRows(Left()));
    EXPECT_EQ((Texts{L"path=c:\\BIN"}), ShownRows(Right()));
    EXPECT_EQ(-1, RowState(Left(), 0)) << "the rows kept carry no name tag";
    EXPECT_EQ(L"path=c:\\bin", FilterText());
    ExpectReported({}, {}, kDialogFile);
}

TEST_F(FindTest, APartOfALineDoesNotMatchAndTheTextIsCleared)
{
    LoadLeft("PATH=C:\\bin\r\n");
    LoadRight("PATH=C:\\bin\r\n");
    ClearReports();
    // The name alone and the value alone are both refused. Reports are not cleared between the
    // passes, so two messages are expected at the end.
    for (const wchar_t* text : {L"PATH", L"C:\\bin"}) {
        Filter(text);
        EXPECT_EQ((Texts{L"PATH=C:\\bin"}), Rows(Left()));
        EXPECT_EQ(L"", FilterText());
    }
    // The filter's refusals are shown, not logged.
    ExpectReported({L"No item matches", L"No item matches"}, {}, kDialogFile);
}

TEST_F(FindTest, AMatchOnOneSideOnlyKeepsTheRows)
{
    LoadLeft("A=1\r\nB=2\r\n");
    LoadRight("A=9\r\nB=2\r\n");
    ClearReports();
    Filter(L"A=1");
    // A=1 is only on the left, as the right has A=9. The filter needs a match in both lists, so
    // neither A nor B is removed.
    EXPECT_EQ(2u, Rows(Right()).size());
    ExpectReported({L"No item matches"}, {}, kDialogFile);
}

TEST_F(FindTest, FilteringAnEmptyLeftList)
{
    LoadRight("A=1\r\n");
    ClearReports();
    // The right list does hold A=1, but an empty left list is enough to refuse the filter.
    Filter(L"A=1");
    EXPECT_EQ(L"", FilterText());
    ExpectReported({L"Empty left list controll."}, {}, kDialogFile);
}

TEST_F(FindTest, InNamesOnlyTheFilterTakesAName)
{
    LoadLeft("A=1\r\nB=2\r\n");
    LoadRight("A=9\r\nB=2\r\n");
    Command(ID_TOOL_KEY_ONLY);
    // A row is just its name in this mode, so the whole text to match is A. The values 1 and 9
    // differ and would have kept the sides from matching the same full line.
    Filter(L"a");
    EXPECT_EQ((Texts{L"A"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A"}), Rows(Right()));
    EXPECT_TRUE(view->m_bKeyOnly) << "the filter leaves the mode";
}

} // namespace

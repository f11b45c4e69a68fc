// Compare Entries (32840, Edit menu and the lists' context menu): the selected
// variable's two values entry by entry in the dialog 190, read back from its list, its
// counts line, its drawing and the clipboard after Copy as Text.
#include "CommandsFixture.h"

#include "Picture.h"

#include "resource.h"

#include <algorithm>
#include <functional>

using namespace cmdtest;

namespace {

// The source file expected in the reports of Compare Entries, passed to ExpectReported by the
// tests below.
const wchar_t kFile[] = L"TallowinViewEntries.cpp";
using Texts = std::vector<std::wstring>;

// "entry|left|right" for each row of the dialog's list, as it shows them.
Texts EntryRows(HWND list)
{
    Texts rows;
    int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::wstring text;
        for (int column = 0; column < 3; ++column) {
            // Cleared for each cell, so an entry missing on one side reads as empty text and not
            // as the cell before it. A cell is read up to 511 characters plus the terminator.
            wchar_t buffer[512] = {};
            LVITEMW item{};
            // The message takes the row as its wParam; the column, buffer and size travel in this
            // structure.
            item.iSubItem = column;
            item.pszText = buffer;
            item.cchTextMax = 512;
            ::SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            if (column > 0)
                text += L'|';
            text += buffer;
        }
        rows.push_back(text);
    }
    return rows;
}

// Puts Path between two variables that are equal on both sides, which makes it row 1 of the lists.
// The path is narrowed character by character, so it must be plain ASCII.
std::string Listing(const std::wstring& path)
{
    return "ComSpec=C:\\Windows\\system32\\cmd.exe\r\nPath=" + std::string(path.begin(), path.end()) +
           "\r\nTEMP=C:\\Temp\r\n";
}

class EntryCompareTest : public CommandsTest {
protected:
    // Both sides with a Path of their own, the Path row selected.
    void LoadPaths(const std::wstring& left, const std::wstring& right)
    {
        LoadLeft(Listing(left));
        LoadRight(Listing(right));
        // Confirms that Path is in row 1 before the click relies on it. A failure leaves LoadPaths
        // only, not the calling test.
        ASSERT_EQ(L"Path=" + left, Rows(Left())[1]);
        ClickRow(Left(), 1);
        ClearReports();
    }

    // What Compare Entries opens, read as the user sees it.
    struct Shown {
        // All three are copied out while the dialog is open, because its controls are gone once
        // the command returns.
        std::wstring caption;
        Texts rows;
        std::wstring counts;
    };
    // Compare Entries through the Edit menu; then more in the open dialog.
    Shown OpenEntries(const std::function<void(CDialog&)>& more = nullptr)
    {
        Shown shown;
        // The handler has to be in place before the command, which opens the dialog modally and
        // returns only after it closes. The texts are read first, then more runs, so what a test
        // does in the dialog cannot change what is returned.
        host.OnDialog(IDD_ENTRY_COMPARE, [&](CDialog& dialog) {
            shown.caption = dialog.GetWindowText().str();
            shown.rows = EntryRows(::GetDlgItem(dialog.m_hWnd, IDC_ENTRY_LIST));
            shown.counts = dialog.GetDlgItemText(IDC_ENTRY_COUNTS).str();
            if (more)
                more(dialog);
            // Closes the dialog; without it the command would not come back.
            ScriptedModalHost::Press(dialog, IDCANCEL);
        });
        Command(ID_EDIT_COMPARE_ENTRIES);
        return shown;
    }
};

// Two Path values and what the dialog must show for them. Each row is "entry|left position|right
// position", counted from 1 and left blank where a side lacks the entry.
struct PathCase {
    const char* name;
    const wchar_t* left;
    const wchar_t* right;
    Texts rows;
    const wchar_t* counts;
};
// Lets GoogleTest name the case in its output instead of dumping the bytes of the structure.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathEntries : public EntryCompareTest, public testing::WithParamInterface<PathCase> {};

TEST_P(PathEntries, TheDialogListsEveryEntryWithItsPositions)
{
    const PathCase& c = GetParam();
    LoadPaths(c.left, c.right);
    Shown shown = OpenEntries();
    EXPECT_EQ(L"Compare Entries - Path", shown.caption);
    EXPECT_EQ(c.rows, shown.rows);
    EXPECT_EQ(c.counts, shown.counts);
    ExpectReported({}, {}, kFile);
}

// Letter case and one trailing backslash do not make entries differ, and the left's spelling is
// shown. A semicolon at the end yields an empty entry: "C:\Windows;C:\Tools;" has three. Moved
// means out of order, not merely at another position: in MovedEntry, Python311 goes from 3 to 1
// and pushes two others down by one, yet only one entry counts as moved. An entry only on the
// right follows the one before it there, so C:\New, first on the right, comes first.
const PathCase kPathCases[] = {
    {"LetterCaseAndOneTrailingBackslash",
     L"C:\\Windows\\system32;C:\\Windows;C:\\Program Files\\Git\\cmd\\",
     L"c:\\WINDOWS\\System32\\;C:\\windows;C:\\Program Files\\Git\\cmd",
     {L"C:\\Windows\\system32|1|1", L"C:\\Windows|2|2", L"C:\\Program Files\\Git\\cmd\\|3|3"},
     L"In both: 3, only left: 0, only right: 0, moved: 0"},
    {"EmptyEntries",
     L"C:\\Windows;;C:\\Tools",
     L"C:\\Windows;C:\\Tools;",
     {L"C:\\Windows|1|1", L"(empty)|2|3", L"C:\\Tools|3|2"},
     L"In both: 3, only left: 0, only right: 0, moved: 1"},
    {"MovedEntry",
     L"C:\\Windows\\system32;C:\\Windows;C:\\Python311;C:\\Tools",
     L"C:\\Python311;C:\\Windows\\system32;C:\\Windows;C:\\Tools",
     {L"C:\\Windows\\system32|1|2", L"C:\\Windows|2|3", L"C:\\Python311|3|1", L"C:\\Tools|4|4"},
     L"In both: 4, only left: 0, only right: 0, moved: 1"},
    {"OneSidedEntriesWhereEachSideHasThem",
     L"C:\\Windows;C:\\Old;C:\\Tools",
     L"C:\\New;C:\\Windows;C:\\Tools;C:\\Last",
     {L"C:\\New||1", L"C:\\Windows|1|2", L"C:\\Old|2|", L"C:\\Tools|3|3", L"C:\\Last||4"},
     L"In both: 2, only left: 1, only right: 2, moved: 0"},
    {"ValuesWithoutSemicolonAreOneEntryEach",
     L"C:\\one",
     L"C:\\two",
     {L"C:\\one|1|", L"C:\\two||1"},
     L"In both: 0, only left: 1, only right: 1, moved: 0"},
};

INSTANTIATE_TEST_SUITE_P(EntryCompareTest, PathEntries, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(EntryCompareTest, APathOfTwoHundredEntriesIsComparedWhole)
{
    // The right side writes every folder in capitals, every other one with a trailing
    // backslash, lacks dir050, has dir010 at its end and one folder of its own.
    auto folder = [](int i) {
        // "C:\dir" and three digits make 9 characters, which fits in 16 with the terminator; i
        // stays below 200.
        wchar_t name[16];
        wsprintfW(name, L"C:\\dir%03d", i);
        return std::wstring(name);
    };
    std::wstring left, right;
    for (int i = 0; i < 200; ++i) {
        left += (i ? L";" : L"") + folder(i);
        // The left has already taken the folder by now, so 10 and 50 are missing only from the
        // right.
        if (i == 10 || i == 50)
            continue;
        std::wstring upper = folder(i);
        ::CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
        // The separator depends on what right holds and not on i, so skipped folders leave no
        // empty entry behind.
        right += (right.empty() ? L"" : L";") + upper + (i % 2 == 0 ? L"\\" : L"");
    }
    // The loop gave the right 198 entries, so dir010 becomes number 199 and extra number 200.
    right += L";c:\\dir010;C:\\extra";
    LoadPaths(left, right);

    Shown shown = OpenEntries();
    // The 200 folders of the left plus extra. Checked with ASSERT because the lines below index up
    // to row 200.
    ASSERT_EQ(201u, shown.rows.size());
    EXPECT_EQ(L"In both: 199, only left: 1, only right: 1, moved: 1", shown.counts);
    EXPECT_EQ(L"C:\\dir000|1|1", shown.rows[0]);
    EXPECT_EQ(L"C:\\dir009|10|10", shown.rows[9]);
    EXPECT_EQ(L"C:\\dir010|11|199", shown.rows[10]);
    // The right's own folder follows the one before it there: dir010.
    EXPECT_EQ(L"C:\\extra||200", shown.rows[11]);
    // From here the right is one position behind the left, as dir010 is missing from its old
    // place: dir011 is 12th on the left and 11th on the right. The row index is one ahead because
    // of the inserted extra.
    EXPECT_EQ(L"C:\\dir011|12|11", shown.rows[12]);
    EXPECT_EQ(L"C:\\dir049|50|49", shown.rows[50]);
    EXPECT_EQ(L"C:\\dir050|51|", shown.rows[51]);
    // With dir050 missing too, the right falls two behind: 52 against 50. The same gap gives
    // dir199 its 200 and 198.
    EXPECT_EQ(L"C:\\dir051|52|50", shown.rows[52]);
    EXPECT_EQ(L"C:\\dir199|200|198", shown.rows[200]);
    // Every left folder in its order, written as the left has it.
    int next = 0;
    // The prefix test is case-sensitive. It passes over C:\extra, and a folder shown in the
    // right's capitals would be missed and upset the order and the final count.
    for (const std::wstring& row : shown.rows) {
        if (row.rfind(L"C:\\dir", 0) == 0) {
            EXPECT_EQ(folder(next), row.substr(0, row.find(L'|')));
            ++next;
        }
    }
    EXPECT_EQ(200, next);
}

TEST_F(EntryCompareTest, RowsAreDrawnInTheViewsStateColours)
{
    // Picked to give a moved entry, one entry on each side alone and two unchanged ones, so all
    // three colours occur.
    LoadPaths(L"C:\\Windows;C:\\Old;C:\\Python311;C:\\Tools", L"C:\\Python311;C:\\Windows;C:\\Tools;C:\\New");
    // The colours the user chose, not the defaults.
    const COLORREF same = RGB(0, 128, 0);
    const COLORREF different = RGB(200, 0, 200);
    const COLORREF added = RGB(0, 120, 240);
    // Each colour command opens the colour dialog. The scripted handler fills in the choice and
    // returns TRUE, as if OK had been pressed. The handler is set anew each time because each
    // command needs another colour.
    for (auto choice : {std::make_pair(ID_COLOR_SAME, same), std::make_pair(ID_COLOR_DIFFERENT, different),
                        std::make_pair(ID_COLOR_NEW, added)}) {
        host.OnColorDialog([colour = choice.second](CHOOSECOLORW& request) {
            request.rgbResult = colour;
            return TRUE;
        });
        Command(choice.first);
    }
    // Rows: Windows (moved: Python311 stands before it on the right), Old (left only),
    // Python311, Tools, New (right only).
    const Texts expectedRows = {L"C:\\Windows|1|2", L"C:\\Old|2|", L"C:\\Python311|3|1", L"C:\\Tools|4|3",
                                L"C:\\New||4"};
    // A moved entry takes the colour for different and a one-sided entry the colour for new.
    // Windows and Python311 have swapped places; only Windows is marked as moved, and Python311
    // counts as the same.
    const std::vector<COLORREF> expectedColours = {different, added, same, same, added};
    std::vector<std::vector<int>> seen;
    Shown shown = OpenEntries([&](CDialog& dialog) {
        HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_ENTRY_LIST);
        ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The picture comes after the forced redraw, so it shows the finished list, and is taken
        // once for all rows.
        twtest::Picture picture(list);
        for (int row = 0; row < 5; ++row) {
            RECT rect{};
            // LVM_GETITEMRECT reads from left which part is wanted, then overwrites the structure
            // with the rectangle; bounds covers the whole row.
            rect.left = LVIR_BOUNDS;
            ::SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
            // The order same, different, added has to match the colours array below, which is
            // indexed by the same c.
            seen.push_back({picture.Count(rect, same), picture.Count(rect, different), picture.Count(rect, added)});
        }
    });
    // These two checks use ASSERT because the loops index five rows of seen.
    ASSERT_EQ(expectedRows, shown.rows);
    ASSERT_EQ(5u, seen.size());
    const COLORREF colours[3] = {same, different, added};
    for (int row = 0; row < 5; ++row) {
        for (int c = 0; c < 3; ++c) {
            // Each row must contain its own colour and not one pixel of the other two, so a row
            // drawn partly in a wrong colour fails as well.
            if (colours[c] == expectedColours[row])
                EXPECT_GT(seen[row][c], 0) << "row " << row << " has no text in its colour";
            else
                EXPECT_EQ(0, seen[row][c]) << "row " << row << " has text in colour " << c;
        }
    }
}

TEST_F(EntryCompareTest, CopyAsTextPutsTheWholeComparisonOnTheClipboard)
{
    // The right reads C:\windows\, C:\New and an empty entry after the last semicolon. The empty
    // entry is thus 2 on the left and 3 on the right but still in order, so it is the same and not
    // moved.
    LoadPaths(L"C:\\Windows;;C:\\Old", L"C:\\windows\\;C:\\New;");
    PutOnClipboard(L"before");
    std::wstring whileOpen;
    OpenEntries([&](CDialog& dialog) {
        ScriptedModalHost::Press(dialog, IDC_ENTRY_COPY);
        // Read before the dialog closes, which shows that the button itself does the copying.
        whileOpen = ClipboardText();
    });
    // Columns are separated by tabs, and a missing position leaves its column empty, hence the two
    // tabs in a row. The counts line closes the text and ends with a line break like the rest.
    EXPECT_EQ(L"Entry\tLeft\tRight\tState\r\n"
              L"C:\\Windows\t1\t1\tsame\r\n"
              L"C:\\New\t\t2\tright only\r\n"
              L"(empty)\t2\t3\tsame\r\n"
              L"C:\\Old\t3\t\tleft only\r\n"
              L"In both: 2, only left: 1, only right: 1, moved: 0\r\n",
              whileOpen);
    ExpectReported({}, {}, kFile);
}

TEST_F(EntryCompareTest, EachOpeningShowsTheSelectedVariableAfresh)
{
    LoadLeft("A=x;y\r\nPath=C:\\a;C:\\b\r\n");
    LoadRight("A=y;x\r\nPath=C:\\b\r\n");
    // Row 1 is Path on the left; the second opening picks row 0 from the right list. Caption, rows
    // and counts must all be those of A, with nothing left over from Path.
    ClickRow(Left(), 1);
    Shown path = OpenEntries();
    EXPECT_EQ((Texts{L"C:\\a|1|", L"C:\\b|2|1"}), path.rows);
    ClickRow(Right(), 0);
    Shown other = OpenEntries();
    EXPECT_EQ(L"Compare Entries - A", other.caption);
    // The click was in the right list, yet the columns stay left then right: x is 1st on the left
    // and 2nd on the right.
    EXPECT_EQ((Texts{L"x|1|2", L"y|2|1"}), other.rows);
    EXPECT_EQ(L"In both: 2, only left: 0, only right: 0, moved: 1", other.counts);
}

// One variable spelt in two ways is one row: its two values are compared.
TEST_F(EntryCompareTest, AVariableSpeltInAnotherLetterCaseIsComparedWithItsPartner)
{
    LoadLeft("Path=C:\\a;C:\\b\r\nTEMP=C:\\t\r\n");
    LoadRight("PATH=C:\\b;C:\\c\r\ntemp=C:\\t\r\n");
    // Pairing the names does not rewrite them: the right list still shows its own spelling.
    ASSERT_EQ((Texts{L"PATH=C:\\b;C:\\c", L"temp=C:\\t"}), Rows(Right()));
    ClickRow(Right(), 0);
    Shown path = OpenEntries();
    // The caption takes the left's spelling although the row was clicked on the right as PATH.
    EXPECT_EQ(L"Compare Entries - Path", path.caption);
    EXPECT_EQ((Texts{L"C:\\a|1|", L"C:\\b|2|1", L"C:\\c||2"}), path.rows);
    ExpectReported({}, {}, kFile);
}

// One refused comparison: arrange brings the lists into the state that is to be refused, and
// message is the reason expected.
struct RefusalCase {
    const char* name;
    std::function<void(EntryCompareTest&)> arrange;
    const wchar_t* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The using lines make these inherited members public, because the case functions below are not
// members of the fixture and call them from outside.
class EntryRefusals : public EntryCompareTest, public testing::WithParamInterface<RefusalCase> {
public:
    using EntryCompareTest::ClickRow;
    using EntryCompareTest::Command;
    using EntryCompareTest::Left;
    using EntryCompareTest::LoadLeft;
    using EntryCompareTest::LoadRight;
    using EntryCompareTest::Right;
};

TEST_P(EntryRefusals, NoDialogOpensAndTheReasonIsReported)
{
    // The object passed is an EntryRefusals, which is what makes the casts in the case functions
    // valid. Reports from arranging are cleared before the command runs.
    GetParam().arrange(*this);
    ClearReports();
    Command(ID_EDIT_COMPARE_ENTRIES);
    EXPECT_TRUE(host.DialogsOpened().empty()) << "a dialog opened";
    std::wstring message = GetParam().message;
    // A single report here, unlike a refused delete or cut, which adds a general failure message.
    // Its format is the message plus the fixed ending.
    ExpectReported({message}, {message + L" %s, Line num - %d"}, kFile);
}

// Left A=1, L=2; right A=1, R=3: rows A|A, L|filler, filler|R.
void LoadOneSided(EntryCompareTest& test)
{
    // The parameter has the base type, whose members are protected; the cast reaches the public
    // names of the derived fixture.
    auto& t = static_cast<EntryRefusals&>(test);
    t.LoadLeft("A=1\r\nL=2\r\n");
    t.LoadRight("A=1\r\nR=3\r\n");
}

// Each case leaves one reason to refuse. OneSideLoaded selects a row, so the empty right list is
// to blame and not the selection. LeftOnlyVariable clicks row 1, where L=2 faces a filler, and the
// next case clicks the filler in row 2; both get the same message. NamesOnlyMode selects A, which
// is on both sides, before it switches the mode.
const RefusalCase kRefusals[] = {
    {"NothingLoaded", [](EntryCompareTest&) {}, L"Empty list control"},
    {"OneSideLoaded",
     [](EntryCompareTest& test) {
         auto& t = static_cast<EntryRefusals&>(test);
         t.LoadLeft("A=1\r\n");
         t.ClickRow(t.Left(), 0);
     },
     L"Empty list control"},
    {"NoRowSelected", LoadOneSided, L"No item selected."},
    {"LeftOnlyVariable",
     [](EntryCompareTest& test) {
         LoadOneSided(test);
         auto& t = static_cast<EntryRefusals&>(test);
         t.ClickRow(t.Left(), 1);
     },
     L"Select a variable that is on both sides to compare its entries"},
    {"FillerOppositeARightOnlyVariable",
     [](EntryCompareTest& test) {
         LoadOneSided(test);
         auto& t = static_cast<EntryRefusals&>(test);
         t.ClickRow(t.Left(), 2);
     },
     L"Select a variable that is on both sides to compare its entries"},
    {"NamesOnlyMode",
     [](EntryCompareTest& test) {
         LoadOneSided(test);
         auto& t = static_cast<EntryRefusals&>(test);
         t.ClickRow(t.Left(), 0);
         t.Command(ID_OPTION_LIST_KEY);
     },
     L"Can not compare entries in key state or only key val state"},
    {"EverythingSelected",
     [](EntryCompareTest& test) {
         LoadOneSided(test);
         static_cast<EntryRefusals&>(test).Command(ID_EDIT_SELECT_ALL);
     },
     L"Can not compare entries of more than one selected item"},
};

INSTANTIATE_TEST_SUITE_P(EntryCompareTest, EntryRefusals, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// --- the lists' context menu

struct ContextCase {
    // The two ways to open the menu, which must lead to the same dialog.
    const char* name;
    bool fromKeyboard; // Shift+F10 gives the point (-1, -1)
};
void PrintTo(const ContextCase& c, std::ostream* os) { *os << c.name; }

class ListContextMenu : public EntryCompareTest, public testing::WithParamInterface<ContextCase> {};

TEST_P(ListContextMenu, OffersCompareEntriesBelowTheOptionsForTheClickedRow)
{
    LoadPaths(L"C:\\a;C:\\b", L"C:\\b;C:\\a");
    HMENU options = ::GetSubMenu(::GetMenu(frame->m_hWnd), 5);
    // Counted before the menu opens, to show later that the Options menu was not altered by the
    // added item.
    const int optionItems = ::GetMenuItemCount(options);
    HWND list = Right().m_hWnd;
    RECT cell{};
    Right().GetItemRect(1, &cell, LVIR_LABEL);
    // A point just inside row 1, the Path row. It is turned into screen coordinates next, as
    // WM_CONTEXTMENU expects them.
    POINT point{cell.left + 4, cell.top + 2};
    ::ClientToScreen(list, &point);
    if (GetParam().fromKeyboard)
        point = POINT{-1, -1};

    Shown shown;
    // Set before the menu opens, since choosing the item opens the dialog at once or from the
    // messages pumped below.
    host.OnDialog(IDD_ENTRY_COMPARE, [&](CDialog& dialog) {
        shown.rows = EntryRows(::GetDlgItem(dialog.m_hWnd, IDC_ENTRY_LIST));
        ScriptedModalHost::Press(dialog, IDCANCEL);
    });
    // The menu takes the keys queued before it: up from nothing picks the last item.
    ::PostMessageW(list, WM_KEYDOWN, VK_UP, 0);
    ::PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    ::SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(point.x, point.y));
    // Handles what is still queued, so that a command posted by the menu has run before the
    // checks.
    PumpPending();
    // Exactly one dialog: the keys picked Compare Entries and nothing else opened.
    EXPECT_EQ((std::vector<UINT>{IDD_ENTRY_COMPARE}), host.DialogsOpened());
    EXPECT_EQ((Texts{L"C:\\a|1|2", L"C:\\b|2|1"}), shown.rows);
    EXPECT_EQ(optionItems, ::GetMenuItemCount(options)) << "the Options menu keeps only its own items";
    // GetMenuState gives -1 for an item that is not there.
    EXPECT_EQ(static_cast<UINT>(-1), ::GetMenuState(options, ID_EDIT_COMPARE_ENTRIES, MF_BYCOMMAND));
    ExpectReported({}, {}, kFile);
}

INSTANTIATE_TEST_SUITE_P(EntryCompareTest, ListContextMenu,
                         testing::Values(ContextCase{"Mouse", false}, ContextCase{"Keyboard", true}),
                         [](const testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

TEST_F(EntryCompareTest, TheMenuItemsAndTheirPrompts)
{
    // The items are looked up by command in the Edit menu (1) and the File menu (0), so their
    // place within the menu does not matter.
    HMENU menu = ::GetMenu(frame->m_hWnd);
    wchar_t text[64] = {};
    ::GetMenuStringW(::GetSubMenu(menu, 1), ID_EDIT_COMPARE_ENTRIES, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"Compare Entries", text);
    ::GetMenuStringW(::GetSubMenu(menu, 0), ID_FILE_SAVE_REPORT, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"Save Comparison Report...", text);
    struct Prompt {
        UINT command;
        const wchar_t* text;
    };
    for (const Prompt& p :
         {Prompt{ID_EDIT_COMPARE_ENTRIES, L"Compare the selected variable's two values entry by entry"},
          Prompt{ID_FILE_SAVE_REPORT, L"Save what the lists show as a comparison report (HTML, or "
                                      L"text for a .txt name)"}}) {
        // Sent directly to stand for highlighting the item; the frame answers by showing the
        // prompt in the first status bar pane, with no menu open.
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(p.command, MF_STRING), 0);
        EXPECT_STREQ(p.text, frame->GetStatusBar().GetPaneText(0).GetString());
    }
    // Flags of 0xFFFF with no menu handle are how Windows says that the menu has closed, which
    // ends the highlighting begun above.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

} // namespace

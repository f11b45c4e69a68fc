// The Options menu's colours, grid lines, transparency, always on top and Execute
// Brisquet, and the File menu's Compare info.
#include "CommandsFixture.h"

#include "resource.h"

using namespace cmdtest;

namespace {

using Texts = std::vector<std::wstring>;

// Tests reach the program through Command and the scripted host, then read back menu, list or
// frame state. Both helpers work on the real main frame that SetUp opened.
class AppearanceTest : public CommandsTest {
protected:
    // The check mark of a menu item as the user sees it when its pop-up opens.
    bool Checked(UINT command)
    {
        // Check marks are set when a pop-up opens, so the pop-up holding the command is found
        // first and sent WM_INITMENUPOPUP before its state is read.
        HMENU menu = ::GetMenu(frame->m_hWnd);
        HMENU popup = FindPopup(menu, command);
        EXPECT_NE(nullptr, popup) << "no pop-up holds command " << command;
        if (!popup)
            return false;
        ::SendMessageW(frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        // GetMenuState returns -1 for an item that is not there, which would read as checked;
        // FindPopup having found the command in this very pop-up rules that out.
        return (::GetMenuState(popup, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    // Depth-first search for the menu that holds the command directly, at whatever depth; null
    // when none does.
    static HMENU FindPopup(HMENU menu, UINT command)
    {
        // GetMenuItemCount gives -1 for an invalid menu, so the loop is skipped and the result is
        // null.
        for (int i = 0, n = ::GetMenuItemCount(menu); i < n; ++i) {
            if (HMENU sub = ::GetSubMenu(menu, i)) {
                if (HMENU found = FindPopup(sub, command))
                    return found;
            } else if (::GetMenuItemID(menu, i) == command) {
                return menu;
            }
        }
        return nullptr;
    }
    // Loads A=1|A=2, B=1|B=1, filler|R=7, N=5|filler: same 1, different 1, new 2.
    void LoadPair()
    {
        LoadLeft("A=1\r\nB=1\r\nN=5\r\n");
        LoadRight("A=2\r\nB=1\r\nR=7\r\n");
        // Drops what the two loads reported, so that a test reading reports afterwards sees what
        // its own command caused.
        ClearReports();
    }
};

// --- colours

struct ColourCase {
    const char* name;
    UINT command;
    // A pointer to member lets one test body read the same colour field in the left and the right
    // list.
    COLORREF ListCtrlEx::*member;
};

class RowColours : public AppearanceTest, public testing::WithParamInterface<ColourCase> {};

// The cancelled choice comes first, while the colour still has its old value. Each answer is
// queued just before the command that uses it, since the host hands steps out in order.
TEST_P(RowColours, AConfirmedColourGoesToBothListsACancelledOneNowhere)
{
    LoadPair();
    const COLORREF before = Left().*GetParam().member;
    host.OnColorDialog([](CHOOSECOLORW&) { return FALSE; });
    Command(GetParam().command);
    EXPECT_EQ(before, Left().*GetParam().member);
    host.OnColorDialog([](CHOOSECOLORW& request) {
        request.rgbResult = RGB(0, 160, 0);
        return TRUE;
    });
    Command(GetParam().command);
    EXPECT_EQ(RGB(0, 160, 0), Left().*GetParam().member);
    EXPECT_EQ(RGB(0, 160, 0), Right().*GetParam().member);
}

// The last argument turns each case's name into the end of the test name, as in
// AppearanceTest/RowColours.<test>/Same; GoogleTest wants these unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(AppearanceTest, RowColours,
                         testing::Values(ColourCase{"Same", ID_COLOR_SAME, &ListCtrlEx::m_SameColor},
                                         ColourCase{"Different", ID_COLOR_DIFFERENT, &ListCtrlEx::m_DiffColor},
                                         ColourCase{"New", ID_COLOR_NEW, &ListCtrlEx::m_NewColor}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(AppearanceTest, TheChosenColourIsWhatTheRowsAreDrawnIn)
{
    LoadPair();
    host.OnColorDialog([](CHOOSECOLORW& request) {
        request.rgbResult = RGB(0, 160, 0);
        return TRUE;
    });
    // Command pumps what the change posted, and UpdateWindow then paints what is still invalid at
    // once, so the pixels counted below show the new colour.
    Command(ID_COLOR_DIFFERENT);
    ::UpdateWindow(Left().m_hWnd);
    // Row 0 (A) differs: its text pixels are the new colour, row 1's (B, same) are not.
    auto countColoured = [&](int row) {
        // GetItemRect gives client coordinates, which are also those of the GetDC context, so the
        // rectangle needs no conversion. The scan covers the first 60 pixels of the row, at its
        // left end.
        RECT rect{};
        Left().GetItemRect(row, &rect, LVIR_BOUNDS);
        HDC dc = ::GetDC(Left().m_hWnd);
        int found = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.left + 60; ++x)
                if (::GetPixel(dc, x, y) == RGB(0, 160, 0))
                    ++found;
        ::ReleaseDC(Left().m_hWnd, dc);
        return found;
    };
    // Only exact matches count, and smoothed glyph edges may have blended shades, so the test asks
    // for some coloured pixels and not for a fixed number.
    EXPECT_GT(countColoured(0), 0);
    EXPECT_EQ(0, countColoured(1));
}

// --- styles

TEST_F(AppearanceTest, GridLinesGoOnAndOffInBothListsWithTheCheckMark)
{
    EXPECT_FALSE(Checked(ID_STYLE_GRID_LINES));
    Command(ID_STYLE_GRID_LINES);
    // The styles the lists keep throughout. Comparing the whole value shows that the toggle
    // changes the grid bit and leaves the others alone.
    const DWORD base = LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT;
    EXPECT_EQ(base | LVS_EX_GRIDLINES, Left().GetExtendedStyle());
    EXPECT_EQ(base | LVS_EX_GRIDLINES, Right().GetExtendedStyle());
    EXPECT_TRUE(Checked(ID_STYLE_GRID_LINES));
    Command(ID_STYLE_GRID_LINES);
    EXPECT_EQ(base, Left().GetExtendedStyle());
    EXPECT_EQ(base, Right().GetExtendedStyle());
    EXPECT_FALSE(Checked(ID_STYLE_GRID_LINES));
}

TEST_F(AppearanceTest, AlwaysOnTopTwiceAsksTheFrameForTopmostAndBackWithTheCheckMark)
{
    // Wine leaves the maximised frame out of the topmost band whatever it is asked,
    // so what the view asks of the frame is what is checked.
    FrameMessages sent(frame->m_hWnd);
    EXPECT_FALSE(Checked(ID_STYLE_ALWAYS_ON_TOP));
    Command(ID_STYLE_ALWAYS_ON_TOP);
    EXPECT_TRUE(Checked(ID_STYLE_ALWAYS_ON_TOP));
    Command(ID_STYLE_ALWAYS_ON_TOP);
    EXPECT_FALSE(Checked(ID_STYLE_ALWAYS_ON_TOP));
    // One message for each of the two commands: lParam 1 asks for topmost, 0 takes it back.
    ASSERT_EQ(2u, sent.Received().size());
    EXPECT_EQ(WM_HANDLE_TOPMOST, sent.Received()[0].message);
    EXPECT_EQ(1, sent.Received()[0].lParam);
    EXPECT_EQ(WM_HANDLE_TOPMOST, sent.Received()[1].message);
    EXPECT_EQ(0, sent.Received()[1].lParam);
}

struct Opacity {
    BYTE alpha;
    COLORREF key;
    DWORD flags;
};

// The dialog step runs inside Command and picks every entry in turn, storing what the frame then
// has. The expectations follow after the dialog has closed, and a second opening checks that the
// choice is remembered.
TEST_F(AppearanceTest, EachTransparencyPickTakesEffectAtOnceByTheAlphaTable)
{
    EXPECT_FALSE(frame->GetExStyle() & WS_EX_LAYERED);
    std::vector<std::wstring> entries;
    // CB_GETCURSEL answers -1 for no selection, so -2 can only mean that the step never ran.
    // layeredAtOpen starts true for the same reason: its check fails unless the step sets it.
    int selectedAtOpen = -2;
    bool layeredAtOpen = true;
    std::vector<Opacity> applied;
    HWND main = frame->m_hWnd;
    FrameMessages sent(main);
    host.OnDialog(IDD_TRANSPARENCY, [&](CDialog& dialog) {
        HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_TRANSPARENCY_LIST);
        selectedAtOpen = static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
        layeredAtOpen = (::GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        int count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[16] = {};
            ::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
            // A pick as the user makes it: the list changes, then tells its dialog.
            ::SendMessageW(list, CB_SETCURSEL, i, 0);
            ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TRANSPARENCY_LIST, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list));
            // Zeroed first, so if the call fails, as it does for a window without layered
            // attributes, alpha, key and flags stay 0 and the checks below fail.
            Opacity now{};
            ::GetLayeredWindowAttributes(main, &now.key, &now.alpha, &now.flags);
            applied.push_back(now);
        }
        ::SendMessageW(list, CB_SETCURSEL, 4, 0);
        ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TRANSPARENCY_LIST, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        ::SendMessageW(dialog.m_hWnd, WM_CLOSE, 0, 0);
    });
    Command(ID_STYLE_TRANSPARENCY);

    EXPECT_EQ(2, selectedAtOpen) << "20% until the user picks another";
    EXPECT_FALSE(layeredAtOpen) << "opening the dialog applies nothing";
    EXPECT_EQ((Texts{L"0%", L"10%", L"20%", L"30%", L"40%", L"50%", L"60%", L"70%", L"80%", L"90%", L"100%"}), entries);
    // The alpha is the percentage of 255, rounded down: 10% gives 25.5, so 25, and 70% gives
    // 178.5, so 178. The exception is 0%, which gives 255 and not 0, so both ends of the list
    // leave the window opaque.
    const BYTE alphas[] = {255, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    ASSERT_EQ(11u, applied.size());
    for (size_t i = 0; i < applied.size(); ++i) {
        EXPECT_EQ(alphas[i], applied[i].alpha) << testing::PrintToString(entries[i]);
        EXPECT_EQ(RGB(255, 0, 255), applied[i].key);
        EXPECT_EQ(static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA), applied[i].flags);
    }
    EXPECT_TRUE(frame->GetExStyle() & WS_EX_LAYERED);
    EXPECT_FALSE(frame->GetExStyle() & WS_EX_APPWINDOW);
    // Eleven picks from the loop and the final pick of entry 4 make twelve. The loop below
    // compares the first eleven texts with the entries.
    ASSERT_EQ(12u, sent.Received().size()) << "one WM_HANDLE_TRANSPARANCY per pick";
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], sent.Received()[i].text);

    // The dialog was left on entry 4 (40%), which differs from the 2 it first opened with, so a
    // dialog that merely starts at its default again would fail here.
    int reopened = -2;
    host.OnDialog(IDD_TRANSPARENCY, [&](CDialog& dialog) {
        reopened = static_cast<int>(::SendDlgItemMessageW(dialog.m_hWnd, IDC_TRANSPARENCY_LIST, CB_GETCURSEL, 0, 0));
        ::SendMessageW(dialog.m_hWnd, WM_CLOSE, 0, 0);
    });
    Command(ID_STYLE_TRANSPARENCY);
    EXPECT_EQ(4, reopened) << "the last pick is selected again";
}

// --- Execute Brisquet, in this process (the end-to-end cases start the programs)

TEST_F(AppearanceTest, ARunningNotifierIsGreetedAndNothingIsStarted)
{
    // SetUp has already put up a BrisquetStandIn, so the command finds a notifier: one note
    // reaches it, and no question or log line follows.
    Command(ID_OPTION_EXECUTE_BRISQUET);
    EXPECT_EQ((Texts{L"Hey iam here..."}), Notes());
    EXPECT_TRUE(host.MessageBoxes().empty());
    EXPECT_TRUE(Logs().empty());
}

TEST_F(AppearanceTest, WithoutANotifierBesideTheProgramTheUserMayBrowseForIt)
{
    notifier_.reset();
    // Declined.
    host.OnMessageBox(IDNO);
    Command(ID_OPTION_EXECUTE_BRISQUET);
    ASSERT_EQ(1u, host.MessageBoxes().size());
    EXPECT_EQ(L"Do you want browse application?", host.MessageBoxes()[0].text.str());
    EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION | MB_YESNO), host.MessageBoxes()[0].type);
    // Browsing, then cancelling the file dialog.
    host.OnMessageBox(IDYES);
    host.OnFileDialog([](OPENFILENAMEW&, bool) { return FALSE; });
    Command(ID_OPTION_EXECUTE_BRISQUET);
    // The count runs over the whole test: one question declined, one accepted. Cancelling the file
    // dialog adds no message of its own.
    EXPECT_EQ(2u, host.MessageBoxes().size());
    EXPECT_TRUE(Logs().empty());
}

TEST_F(AppearanceTest, ABrowsedFileNamedOtherwiseIsRefusedWithItsCase)
{
    notifier_.reset();
    host.OnMessageBox(IDYES);
    bool open = false;
    DWORD flags = 0;
    // The step plays the system dialog: it writes the chosen path into the caller's buffer and
    // returns TRUE for OK. What the program asked for is copied out, to be checked once the
    // command is over.
    host.OnFileDialog([&](OPENFILENAMEW& request, bool isOpen) {
        open = isOpen;
        flags = request.Flags;
        wcscpy_s(request.lpstrFile, request.nMaxFile, L"C:\\tools\\brisquet.exe");
        return TRUE;
    });
    // The second answer is for the refusal. Answers are used in order, so IDYES goes to the browse
    // question and this one to the message after it.
    host.OnMessageBox(IDOK);
    Command(ID_OPTION_EXECUTE_BRISQUET);
    EXPECT_TRUE(open);
    EXPECT_TRUE(flags & OFN_HIDEREADONLY);
    ASSERT_EQ(2u, host.MessageBoxes().size());
    EXPECT_EQ(L"Sorry. Selected application is not Brisquet", host.MessageBoxes()[1].text.str());
    std::vector<std::wstring> logs = Logs();
    ASSERT_EQ(1u, logs.size());
    // The source name fills %s with ".\" before it and %d takes any number, so the test does not
    // depend on where in the source the message is logged.
    EXPECT_TRUE(MatchesLogFormat(logs[0], L"Sorry. Selected application is not Brisquet - %s, Line num - %d",
                                 L"TallowinViewAppearance.cpp"))
        << testing::PrintToString(logs[0]);
}

// --- Compare Info

class CompareInfoTest : public AppearanceTest {
protected:
    // Opens Compare info, reads its rows, saves to path (when given), then cancels.
    Texts ShowAndSave(const std::wstring& path)
    {
        // Both steps are queued before Command opens the dialog. Pressing Save inside the dialog
        // step brings up the file dialog, so the file step runs nested in it, before Press returns
        // and openAfterSave is read.
        Texts rows;
        bool openAfterSave = false;
        host.OnDialog(IDD_COMPARE_INFO, [&](CDialog& dialog) {
            HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_COMPARE_INFO_LIST);
            for (int i = 0, n = ListView_GetItemCount(list); i < n; ++i) {
                wchar_t text[64] = {};
                ListView_GetItemText(list, i, 0, text, 64);
                rows.push_back(text);
            }
            if (!path.empty()) {
                ScriptedModalHost::Press(dialog, IDC_COMPARE_INFO_SAVE);
                openAfterSave = !dialog.IsModalEnded();
            }
            ScriptedModalHost::Press(dialog, IDC_COMPARE_INFO_CANCEL);
        });
        if (!path.empty()) {
            host.OnFileDialog([path, this](OPENFILENAMEW& request, bool open) {
                saveWasOpen = open;
                saveFlags = request.Flags;
                wcscpy_s(request.lpstrFile, request.nMaxFile, path.c_str());
                return TRUE;
            });
        }
        Command(ID_FILE_COMPARE_INFO);
        // With an empty path nothing is saved and the check passes at once; otherwise the dialog
        // must still have been open between Save and Cancel.
        EXPECT_TRUE(path.empty() || openAfterSave) << "the dialog stays open after saving";
        return rows;
    }
    // Starts as the wrong answer, so a false afterwards shows that the file step ran and was asked
    // for a save dialog.
    bool saveWasOpen = true;
    DWORD saveFlags = 0;
};

// The text as UTF-16LE code units, without a byte-order mark.
std::string Utf16Le(const std::wstring& text)
{
    // Low byte first, then high byte: L'0' (0x0030) becomes 30 00. A wchar_t is 16 bits on
    // Windows, so each one gives exactly two bytes.
    std::string bytes;
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST_F(CompareInfoTest, BeforeAnyComparisonTheCountsAreZeroAndSaveWritesThemOnOneLine)
{
    std::wstring path = files_->Path(L"info.txt");
    // The file exists beforehand and is read back whole, so anything left of the old text would
    // break the comparison. The expected line has 49 characters, thus 98 bytes, with no mark in
    // front and no line end.
    twtest::WriteBytes(path, "an older and longer file that the save replaces");
    Texts rows = ShowAndSave(path);
    EXPECT_EQ((Texts{L"0 Same lines(s)", L"0 Different line(s)", L"0 New line(s)"}), rows);
    EXPECT_EQ(Utf16Le(L"0 Same lines(s) 0 Different line(s) 0 New line(s)"), twtest::ReadBytes(path));
    EXPECT_FALSE(saveWasOpen);
    EXPECT_TRUE(saveFlags & OFN_OVERWRITEPROMPT);
}

TEST_F(CompareInfoTest, TheCountsOfTheLastComparison)
{
    LoadPair();
    std::wstring path = files_->Path(L"counts.txt");
    Texts rows = ShowAndSave(path);
    // R exists only on the right and N only on the left; each faces a filler row and counts as
    // new, which makes two.
    EXPECT_EQ((Texts{L"1 Same lines(s)", L"1 Different line(s)", L"2 New line(s)"}), rows);
    EXPECT_EQ(Utf16Le(L"1 Same lines(s) 1 Different line(s) 2 New line(s)"), twtest::ReadBytes(path));
}

TEST_F(CompareInfoTest, AFileThatCannotBeMadeGetsAMessageAndTheDialogStaysOpen)
{
    host.OnMessageBox(IDOK);
    // The missing folder makes creating the file fail. ShowAndSave itself checks that the dialog
    // is still open after that, so here only the one message remains to be checked, and its
    // wording is left open.
    ShowAndSave(files_->Path(L"no such folder\\info.txt"));
    ASSERT_EQ(1u, host.MessageBoxes().size());
    EXPECT_FALSE(host.MessageBoxes()[0].text.IsEmpty());
}

} // namespace

// The main frame as a user meets it: the menu, the accelerators, the toolbars with
// their tooltips, the rebar's bands, the status bar, the context menu, the menu
// images, the splitter's border and the frame's window messages.
#include "ShellFixture.h"

#include "Picture.h"

#include "CDialog.h"
#include "LocalMessageText.h"
#include "ScriptedModalHost.h"
#include "StockIds.h"
#include "TallowinMessages.h"
#include "resource.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

using shelltest::ShellFrame;
using twtest::PumpPending;
using twtest::PumpUntilAsProgram;

namespace {

// Examines the running main frame from outside: its menus, accelerators, bars and painted pixels
// are read back, and the messages a user's action would cause are sent to it. Menus are read into
// MenuItem trees, so that one comparison covers a whole pop-up. Posted messages take effect in
// PumpPending, so outcomes are read after it. A dialog or a menu runs its own loop inside the call
// that opens it, so a scripted host or a timer must be ready beforehand. The key state and system
// colours are shared, and the tests that change them put them back.
struct MenuItem {
    std::wstring text;
    UINT id;                     // 0 for a pop-up
    std::vector<MenuItem> items; // a pop-up's items
};

// Comparing items compares the children in turn, so two pop-ups are equal only if their whole
// trees match, order included.
bool operator==(const MenuItem& a, const MenuItem& b) { return a.text == b.text && a.id == b.id && a.items == b.items; }

// The test library uses this to print a mismatch, nested pop-ups in braces, as in "Safe Mode
// Options" 0 { "Safty Mode Setting" 32827; }. Each wide character is cut to a narrow one, which
// suits the plain ASCII texts of these menus.
std::ostream& operator<<(std::ostream& out, const MenuItem& item)
{
    out << "\"" << std::string(item.text.begin(), item.text.end()) << "\" " << item.id;
    if (!item.items.empty()) {
        out << " {";
        for (const MenuItem& child : item.items)
            out << " " << child << ";";
        out << " }";
    }
    return out;
}

// Reads items by position, because separators and pop-ups have no command id to find them by. It
// calls itself for each pop-up, so the depth of the result follows the menu.
std::vector<MenuItem> ReadMenu(HMENU menu)
{
    std::vector<MenuItem> items;
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        // Built anew for every item, since the call writes the length of the text back into cch
        // and a reused structure would cut the next text short.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = 255;
        ::GetMenuItemInfoW(menu, i, TRUE, &info);
        // A pop-up is given id 0, whatever the system reports for it, so that the expected table
        // can do the same.
        MenuItem item{text, info.hSubMenu ? 0 : info.wID, {}};
        // A separator has no text of its own; the marker keeps it apart from an item whose text is
        // empty.
        if (info.fType & MFT_SEPARATOR)
            item.text = L"<separator>";
        if (info.hSubMenu)
            item.items = ReadMenu(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

// "#32768" is the system's window class for menus, and MN_GETHMENU asks such a window which menu
// it shows. Null means that no menu is open.
HMENU FindPopupWindowMenu()
{
    HWND popup = ::FindWindowW(L"#32768", nullptr);
    return popup ? reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0)) : nullptr;
}

// The popup menu open right now, read from inside its own modal loop.
struct OpenMenu {
    HMENU menu = nullptr;
    RECT rect{};
};
// A timer callback gets no pointer from its caller, so the result is passed back through this
// variable. The test resets it before each use.
OpenMenu g_openMenu;

// Runs from the menu's own message loop while the test is blocked in the call that opened it. If
// the menu is not visible yet, it returns with the timer still running and tries again at the next
// tick. Ending the menu is what lets the blocked call return.
void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = ::FindWindowW(L"#32768", nullptr);
    if (!popup || !::IsWindowVisible(popup))
        return;
    ::KillTimer(nullptr, timer);
    // Handle and position are taken before the menu is ended, because its window is gone
    // afterwards.
    g_openMenu.menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
    ::GetWindowRect(popup, &g_openMenu.rect);
    ::EndMenu();
}

std::wstring Tooltip(HWND frame, HWND toolbar, UINT command)
{
    // What the toolbar's tooltip asks when the pointer rests on the button.
    NMTTDISPINFOW info{};
    // The request is made to look as if the toolbar's own tooltip control had sent it, with the
    // command as its id.
    info.hdr.hwndFrom = reinterpret_cast<HWND>(::SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = command;
    info.hdr.code = TTN_GETDISPINFOW;
    ::SendMessageW(toolbar, WM_NOTIFY, command, reinterpret_cast<LPARAM>(&info));
    // No text was supplied; an empty string keeps the comparison with the expected tooltip valid.
    if (!info.lpszText)
        return std::wstring();
    return info.lpszText;
}

// Takes client coordinates. GetPixel gives CLR_INVALID for a point outside the visible part of the
// window, so a covered or hidden window fails the comparison.
COLORREF PixelOf(HWND window, int x, int y)
{
    HDC dc = ::GetDC(window);
    COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

} // namespace

TEST_F(ShellFrame, FrameHoldsTheViewInTheSplitterBelowTheRebar)
{
    CWnd* pane = frame->GetSplitter().GetPane(0, 0);
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ(view->GetSafeHwnd(), pane->GetSafeHwnd());
    // Both have the first pane's id, each within its own parent: the frame gives that child the
    // space the bars leave over, and the splitter numbers its panes from there.
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(frame->GetSplitter().GetSafeHwnd()));
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(view->GetSafeHwnd()));

    // client is in client coordinates and the other three are in screen coordinates, so only its
    // width is compared with theirs.
    RECT client{}, rebar{}, splitter{}, status{};
    frame->GetClientRect(&client);
    ::GetWindowRect(frame->GetReBar().GetSafeHwnd(), &rebar);
    ::GetWindowRect(frame->GetSplitter().GetSafeHwnd(), &splitter);
    ::GetWindowRect(frame->GetStatusBar().GetSafeHwnd(), &status);
    EXPECT_GT(rebar.bottom - rebar.top, 32) << "the rebar holds 32-pixel buttons";
    // Equal edges mean that rebar, splitter and status bar meet without a gap or an overlap.
    EXPECT_EQ(rebar.bottom, splitter.top);
    EXPECT_EQ(splitter.bottom, status.top);
    EXPECT_EQ(client.right - client.left, splitter.right - splitter.left);
    EXPECT_STREQ(L"Tallowin", frame->GetWindowText().GetString());
}

TEST_F(ShellFrame, MenuHasEveryItemWithItsTextAndId)
{
    // Texts are compared letter by letter, including the ampersand of the access key and the tab
    // before the key name.
    const std::vector<MenuItem> expected = {
        {L"&File",
         0,
         {{L"&Open...\tCtrl+O", 57601, {}},
          {L"Load Environment",
           0,
           {{L"This Process", 32860, {}}, {L"User Variables", 32861, {}}, {L"System Variables", 32862, {}}}},
          {L"&Save\tCtrl+S", 57603, {}},
          {L"Save Selected item only", 0, {{L"From Left Side", 32793, {}}, {L"From Right Side", 32794, {}}}},
          {L"Restore Registry Snapshot...", 32870, {}},
          {L"Restore", 32871, {}},
          {L"Save &As...", 57604, {}},
          {L"Compare info", 32790, {}},
          {L"Save Comparison Report...", 32841, {}},
          {L"Empty Clipboard", 32795, {}},
          {L"E&xit", 57665, {}}}},
        {L"&Edit",
         0,
         {{L"&Undo\tCtrl+Z", 57643, {}},
          {L"&Redo\tCtrl+Y", 32872, {}},
          {L"Cu&t\tCtrl+X", 57635, {}},
          {L"&Copy to Clipboard\tCtrl+C", 57634, {}},
          {L"Copy to Right", 32796, {}},
          {L"Copy to Left", 32797, {}},
          {L"Delete Selected Item\tDel", 32798, {}},
          {L"Delete All", 32799, {}},
          {L"Select All", 32800, {}},
          {L"Compare Entries", 32840, {}}}},
        {L"&View",
         0,
         {{L"&Toolbar", 59392, {}},
          {L"&Status Bar", 59393, {}},
          {L"<separator>", 0, {}},
          {L"Differences Only", 32850, {}}}},
        {L"Serach",
         0,
         {{L"Next Diference\tF8", 32801, {}},
          {L"Previous Difference\tF7", 32802, {}},
          {L"Find\tCtrl+F", 32803, {}},
          {L"Find Next\tF3", 32851, {}}}},
        {L"Safe Mode Options", 0, {{L"Safty Mode Setting", 32827, {}}}},
        {L"Options",
         0,
         {{L"Swap sides", 32811, {}},
          {L"Refresh files", 32812, {}},
          {L"List Environment variable only", 32813, {}},
          {L"List Environment variable value only", 32814, {}},
          {L"Add new items", 32816, {}},
          {L"Color Settings",
           0,
           {{L"Same raw color", 32818, {}}, {L"Differen row color", 32819, {}}, {L"New row color", 32820, {}}}},
          {L"Styles",
           0,
           {{L"Grid lines", 32822, {}}, {L"Window Transparency Setting", 32825, {}}, {L"Always On Top", 32826, {}}}},
          {L"Execute Brisquet", 32823, {}}}},
        {L"&Help", 0, {{L"&About Tallowin.", 57664, {}}}},
    };
    std::vector<MenuItem> actual = ReadMenu(::GetMenu(frame->GetSafeHwnd()));
    // The sizes must agree before actual is indexed. Comparing one pop-up at a time keeps a
    // failure message down to the tree that differs.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], actual[i]) << "pop-up " << i;
}

TEST_F(ShellFrame, AcceleratorTableHoldsTheKeysOfTheCommands)
{
    struct Key {
        BYTE modifiers;
        WORD key;
        WORD command;
        // std::set needs an order. All three fields take part in it, so a key bound to two
        // commands would give two entries.
        bool operator<(const Key& o) const
        {
            return std::tie(modifiers, key, command) < std::tie(o.modifiers, o.key, o.command);
        }
    };
    // Several keys may lead to one command: Ctrl+X and Shift+Delete both give 57635.
    const std::set<Key> expected = {
        {FCONTROL, 'N', 57600},     {FCONTROL, 'O', 57601},
        {FCONTROL, 'S', 57603},     {FCONTROL, 'Z', 57643},
        {FCONTROL, 'X', 57635},     {FCONTROL, 'C', 57634},
        {FCONTROL, 'V', 57637},     {FALT, VK_BACK, 57643},
        {FSHIFT, VK_DELETE, 57635}, {FCONTROL, VK_INSERT, 57634},
        {FSHIFT, VK_INSERT, 57637}, {0, VK_F6, 57680},
        {FSHIFT, VK_F6, 57681},     {0, VK_F8, 32801},
        {0, VK_F7, 32802},          {0, VK_F3, 32851},
        {FCONTROL, 'Y', 32872},
    };
    ASSERT_NE(nullptr, frame->m_hAccelTable);
    // Without a destination the call returns the number of entries, which sizes the table for the
    // second call.
    int count = ::CopyAcceleratorTableW(frame->m_hAccelTable, nullptr, 0);
    std::vector<ACCEL> table(count);
    ::CopyAcceleratorTableW(frame->m_hAccelTable, table.data(), count);
    std::set<Key> actual;
    for (const ACCEL& accel : table) {
        // With FVIRTKEY set, 'N' stands for the key itself; without it the entry would be compared
        // with a typed character.
        EXPECT_TRUE(accel.fVirt & FVIRTKEY) << "key " << accel.key;
        // The other bits of fVirt, FVIRTKEY among them, are masked off so that only the modifiers
        // are compared.
        actual.insert(Key{static_cast<BYTE>(accel.fVirt & (FCONTROL | FALT | FSHIFT)), accel.key, accel.cmd});
    }
    // Equal sizes together with every expected key being found mean that the two sets are the
    // same, so an extra accelerator fails too.
    EXPECT_EQ(expected.size(), actual.size());
    for (const Key& key : expected)
        EXPECT_EQ(1u, actual.count(key)) << "missing accelerator for command " << key.command;
}

// Keys pressed while the focus is in one of the view's lists: the frame's
// accelerators take them before the form's own keyboard handling, and their commands
// reach the view. Those that work on one side first ask which (Select Side, 103).
TEST_F(ShellFrame, AcceleratorKeysInTheViewReachTheView)
{
    struct Case {
        const char* name;
        int modifier; // VK_CONTROL, VK_SHIFT, VK_MENU or 0
        UINT key;
        bool asksForTheSide;
    };
    const Case cases[] = {
        {"Ctrl+O", VK_CONTROL, 'O', true},
        {"Ctrl+C", VK_CONTROL, 'C', true},
        {"Ctrl+Insert", VK_CONTROL, VK_INSERT, true},
        {"Ctrl+X", VK_CONTROL, 'X', true},
        {"Shift+Delete", VK_SHIFT, VK_DELETE, true},
        {"Ctrl+S", VK_CONTROL, 'S', false},
        {"Ctrl+V", VK_CONTROL, 'V', false},
        {"Ctrl+Z", VK_CONTROL, 'Z', false},
        {"Alt+Backspace", VK_MENU, VK_BACK, false},
        {"F6", 0, VK_F6, false},
        {"Shift+F6", VK_SHIFT, VK_F6, false},
    };
    HWND target = ::GetDlgItem(view->GetSafeHwnd(), 1000);
    ASSERT_NE(nullptr, target);
    // The whole key state is kept, and each case starts from it and returns to it, so no modifier
    // stays down for the next one.
    BYTE saved[256] = {};
    ASSERT_TRUE(::GetKeyboardState(saved));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case makes its lists of dialogs and message boxes start empty.
        ScriptedModalHost host;
        ModalHostScope scope(host);
        // Cancel is enough: the question for the side shows that the command arrived, and nothing
        // is loaded, copied or cut.
        if (c.asksForTheSide)
            host.OnDialog(103, [&](CDialog& dialog) { ScriptedModalHost::Press(dialog, IDCANCEL); });
        BYTE keys[256];
        std::copy(std::begin(saved), std::end(saved), keys);
        // The high bit marks the key as held down. Accelerators take their modifiers from this
        // state, so no message for the modifier itself is posted.
        if (c.modifier)
            keys[c.modifier] = 0x80;
        ::SetKeyboardState(keys);
        // Alt turns a key into a system key.
        UINT down = c.modifier == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN;
        UINT up = c.modifier == VK_MENU ? WM_SYSKEYUP : WM_KEYUP;
        // Bit 29 says that Alt is held, as a system key message should. In the key-up value
        // 0xC0000001, bits 30 and 31 say that the key was down and is being released, and the 1 is
        // the repeat count.
        LPARAM altFlag = c.modifier == VK_MENU ? 0x20000000 : 0;
        ::PostMessageW(target, down, c.key, 1 | altFlag);
        ::PostMessageW(target, up, c.key, 0xC0000001 | altFlag);
        // The posted keys are translated while they are pumped, so the modifier may be released
        // only after this.
        PumpPending();
        ::SetKeyboardState(saved);
        EXPECT_EQ(c.asksForTheSide ? std::vector<UINT>{103} : std::vector<UINT>{}, host.DialogsOpened());
        EXPECT_TRUE(host.MessageBoxes().empty());
        EXPECT_TRUE(host.Unexpected().empty());
        EXPECT_EQ(frame, theApp.m_pMainWnd);
    }
}

// Menu and toolbar commands of the view, and the accelerators' commands, reach the
// view along the frame's route; the stock ones are the platform's.
TEST_F(ShellFrame, ViewCommandsAreRoutedToTheView)
{
    const UINT viewCommands[] = {32771, 32772, 32773, 32774, 32775, 32776, 32777, 32778, 32779, 32780,
                                 32781, 32784, 32785, 32824, 32787, 32788, 32789, 32828, 57601, 1038};
    for (UINT id : viewCommands) {
        CCmdUI probe;
        probe.m_nID = id;
        // The view is asked directly and then through the frame. If only the second fails, the
        // handler is there and the route to it is broken.
        EXPECT_TRUE(view->OnCmdMsg(id, CN_COMMAND, &probe)) << "the view has no handler for " << id;
        EXPECT_TRUE(frame->OnCmdMsg(id, CN_COMMAND, &probe)) << "the frame does not route " << id;
    }
    // Save and Save As have nothing to save: no handler, so they are shown disabled.
    for (UINT id : {57603u, 57604u}) {
        CCmdUI probe;
        probe.m_nID = id;
        EXPECT_FALSE(frame->OnCmdMsg(id, CN_COMMAND, &probe)) << id;
    }
}

TEST_F(ShellFrame, SaveAndSaveAsAreDisabledWhenTheFileMenuOpens)
{
    // File is the first pop-up of the menu bar, hence position 0.
    HMENU file = ::GetSubMenu(::GetMenu(frame->GetSafeHwnd()), 0);
    // Items are enabled or greyed when this message arrives, so it is sent by hand and the menu
    // need not open.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    EXPECT_TRUE(::GetMenuState(file, 57603, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(file, 57604, MF_BYCOMMAND) & MF_GRAYED);
    // Open and Exit are the counter-check: a frame that greyed every item would fail here.
    EXPECT_FALSE(::GetMenuState(file, 57601, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(file, 57665, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(ShellFrame, ToolbarsHoldTheirButtonsWithTooltips)
{
    struct Button {
        UINT id; // 0: a separator
        const wchar_t* prompt;
        const wchar_t* tooltip;
    };
    // One inner list for each toolbar, in the order of GetToolBar. The spacing inside the tooltips
    // is part of the comparison.
    const std::vector<std::vector<Button>> expected = {
        {{32771, L"Save", L"Save"},
         {32772, L"Open", L"Open"},
         {32773, L"Cut selected item", L"Cut"},
         {0, nullptr, nullptr},
         {32774, L"Delete selected item from List control", L" Deleteselected item"},
         {32775, L"DeleteAll the item from the list control", L"Delecte All"}},
        {{32776, L"Next difference", L"Next difference"},
         {32777, L"Previous difference", L"Previous difference"},
         {0, nullptr, nullptr},
         {32778, L"Find environment variable", L"Find environment variable"},
         {0, nullptr, nullptr},
         {32850, L"Show only the rows that differ between the two sides", L"Differences only"}},
        {{32779, L"Copy to right", L"Copy to right"},
         {32780, L"Swap side", L"Swap side"},
         {0, nullptr, nullptr},
         {32781, L"Refresh", L"Refresh files"},
         {0, nullptr, nullptr},
         {32784, L"Move to up the selected variable", L"Move to up the selectedvarible"},
         {32785, L"Move to down the selected varible", L"Move to down the selected variable"},
         {32824, L"Copy to left", L"Copy to left side"}},
        {{32787, L"Environment key", L"List environment key"},
         {0, nullptr, nullptr},
         {32788, L"Environment key value only", L"List environment key value only"},
         {32789, L"Select appropriate safe mode for search", L" Safe mode settings"},
         {32828, L"Path Editor", L"Path Editor"}},
    };
    HWND status = frame->GetStatusBar().GetSafeHwnd();
    for (size_t t = 0; t < expected.size(); ++t) {
        CToolBar& toolBar = frame->GetToolBar(static_cast<int>(t));
        SCOPED_TRACE(testing::Message() << "toolbar " << t);
        EXPECT_EQ(AFX_IDW_TOOLBAR, toolBar.GetDlgCtrlID());
        DWORD style = toolBar.GetStyle();
        // Checking bit by bit lets a failure show which style is absent.
        for (DWORD bit : {DWORD(TBSTYLE_FLAT), DWORD(TBSTYLE_LIST), DWORD(TBSTYLE_TRANSPARENT), DWORD(TBSTYLE_TOOLTIPS),
                          DWORD(WS_CHILD), DWORD(WS_VISIBLE), DWORD(WS_CLIPSIBLINGS), DWORD(WS_CLIPCHILDREN)})
            EXPECT_EQ(bit, style & bit);
        EXPECT_EQ(DWORD(CBRS_TOOLTIPS | CBRS_FLYBY), toolBar.GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY));
        // The answer packs the width into the low word and the height into the high word. A button
        // is at least as large as its 32-pixel image.
        DWORD size = static_cast<DWORD>(toolBar.SendMessage(TB_GETBUTTONSIZE));
        EXPECT_GE(LOWORD(size), 32);
        EXPECT_GE(HIWORD(size), 32);
        int width = 0, height = 0;
        ImageList_GetIconSize(toolBar.GetImageList(), &width, &height);
        EXPECT_EQ(32, width);
        EXPECT_EQ(32, height);

        // Must hold before the loop asks for items by index.
        ASSERT_EQ(static_cast<int>(expected[t].size()), toolBar.GetCount());
        for (size_t b = 0; b < expected[t].size(); ++b) {
            const Button& button = expected[t][b];
            // A separator reports id 0, so this line checks its place as well; it has no texts to
            // look at after that.
            EXPECT_EQ(button.id, toolBar.GetItemID(static_cast<int>(b))) << "button " << b;
            if (!button.id)
                continue;
            EXPECT_EQ(std::wstring(button.tooltip), Tooltip(frame->GetSafeHwnd(), toolBar.GetSafeHwnd(), button.id));
            // The fly-by prompt shows in the status bar while the pointer is on it.
            NMTBHOTITEM hot{};
            // The same notice a toolbar sends when the pointer moves onto a button, sent straight
            // to the frame so that no real pointer has to move.
            hot.hdr.hwndFrom = toolBar.GetSafeHwnd();
            hot.hdr.idFrom = AFX_IDW_TOOLBAR;
            hot.hdr.code = TBN_HOTITEMCHANGE;
            hot.idNew = static_cast<int>(button.id);
            hot.dwFlags = HICF_MOUSE | HICF_ENTERING;
            frame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
            // Pane 0 is the message pane, where the prompt should have appeared by now.
            wchar_t text[256] = {};
            ::SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(button.prompt, text);
        }
    }
}

TEST_F(ShellFrame, ToolbarButtonsShowTheirIcons)
{
    // A replaced image shows the icon's picture, not the strip's: the strips and the
    // icons differ, so at least one pixel of every replaced image changes.
    struct Replaced {
        // image counts pictures, not buttons, and separators have none. Differences Only is the
        // sixth entry of toolbar 1 but its image 3.
        int toolBar;
        int image;
        UINT icon;
    };
    const Replaced replaced[] = {
        {0, 0, 135}, {0, 1, 133}, {0, 2, 134}, {1, 0, 136}, {1, 1, 137}, {1, 2, 138},
        {2, 0, 139}, {2, 1, 140}, {2, 2, 141}, {2, 3, 148}, {2, 4, 149}, {2, 5, 161},
        {3, 0, 153}, {3, 1, 154}, {3, 2, 155}, {3, 3, 164}, {1, 3, 240},
    };
    for (const Replaced& r : replaced) {
        HIMAGELIST images = frame->GetToolBar(r.toolBar).GetImageList();
        ASSERT_NE(nullptr, images);
        // The icon goes through an image list of the same size as the toolbar's, so both pictures
        // are drawn by the same routine and can be compared pixel by pixel.
        HIMAGELIST reference = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 0);
        HICON icon = static_cast<HICON>(
            ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(r.icon), IMAGE_ICON, 32, 32, 0));
        ASSERT_NE(nullptr, icon) << r.icon;
        // The list keeps a copy of the picture, so the icon can be destroyed straight away.
        ImageList_AddIcon(reference, icon);
        ::DestroyIcon(icon);
        // Draw both on the same background and compare.
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        // Made to match the screen, because a new memory DC starts with a monochrome bitmap and
        // would lose the colours. It is wide enough for both pictures side by side.
        HBITMAP canvas = ::CreateCompatibleBitmap(screen, 64, 32);
        // Kept so that the canvas can be taken out of the DC again; a bitmap that is still
        // selected cannot be deleted.
        HGDIOBJ old = ::SelectObject(dc, canvas);
        // A common white ground makes transparent pixels come out alike in both halves.
        RECT all{0, 0, 64, 32};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // The toolbar's image goes to the left half and the reference to the right, so pixel x is
        // compared with x + 32, such as 5 with 37.
        ImageList_Draw(images, r.image, dc, 0, 0, ILD_NORMAL);
        ImageList_Draw(reference, 0, dc, 32, 0, ILD_NORMAL);
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                differing += ::GetPixel(dc, x, y) != ::GetPixel(dc, x + 32, y);
        ::SelectObject(dc, old);
        ::DeleteObject(canvas);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        ImageList_Destroy(reference);
        EXPECT_EQ(0, differing) << "toolbar " << r.toolBar << " image " << r.image << " is not icon " << r.icon;
    }
}

// The small Load and Save buttons beside the path boxes, as painted on the screen
// right after start-up with no listing: each shows its picture, the right side's the
// same as the left side's.
TEST_F(ShellFrame, ThePathBoxButtonsShowTheirPicturesFromTheStart)
{
    // Lets the paint messages left over from start-up run before the buttons are looked at.
    PumpPending();
    // The pixels of colour inside the button's edge: the pictures are coloured, the
    // button's face, edge and an unpainted window are grey or white.
    auto picture = [](const twtest::Picture& shot) {
        int drawn = 0;
        // Leaves out three pixels on every side, where the button draws its edge.
        for (int y = 3; y < shot.Height() - 3; ++y) {
            for (int x = 3; x < shot.Width() - 3; ++x) {
                const COLORREF c = shot.At(x, y);
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                // The spread between the strongest and weakest channel measures colour: a grey of
                // 200, 200, 200 gives 0 and is not counted, while 40, 90, 200 gives 160 and is.
                drawn += std::max({r, g, b}) - std::min({r, g, b}) > 48;
            }
        }
        return drawn;
    };
    auto same = [](const twtest::Picture& a, const twtest::Picture& b) {
        // Sizes are compared first, so that the loop does not ask b for a pixel it lacks.
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.At(x, y) != b.At(x, y))
                    return false;
        return true;
    };
    struct Pair {
        const char* name;
        CButton& left;
        CButton& right;
    } pairs[] = {
        {"Load", view->m_LoadLeftButton, view->m_LoadRightButton},
        {"Save", view->m_SaveLeftButton, view->m_SaveRightButton},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        // A hidden button would have no picture on the screen to compare.
        ASSERT_TRUE(::IsWindowVisible(pair.right.m_hWnd));
        ::UpdateWindow(pair.left.m_hWnd);
        ::UpdateWindow(pair.right.m_hWnd);
        // The pictures are taken once both buttons have been repainted by UpdateWindow, which
        // paints at once if anything is waiting to be drawn.
        const twtest::Picture left(pair.left.m_hWnd);
        const twtest::Picture right(pair.right.m_hWnd);
        // A threshold instead of an exact count, as the test asks only whether there is a picture;
        // an unpainted button would give no coloured pixels.
        EXPECT_GT(picture(left), 20) << "the left button is blank";
        EXPECT_GT(picture(right), 20) << "the right button is blank";
        EXPECT_TRUE(same(left, right)) << "the right button does not show the left one's picture";
    }
}

TEST_F(ShellFrame, RebarHoldsTheFourToolbarsAndTheFilterBar)
{
    CReBar& rebar = frame->GetReBar();
    EXPECT_EQ(AFX_IDW_REBAR, rebar.GetDlgCtrlID());
    DWORD style = rebar.GetStyle();
    for (DWORD bit : {DWORD(RBS_VARHEIGHT), DWORD(RBS_BANDBORDERS), DWORD(RBS_AUTOSIZE), DWORD(RBS_DBLCLKTOGGLE),
                      DWORD(RBS_REGISTERDROP), DWORD(CCS_NODIVIDER), DWORD(CCS_NOPARENTALIGN), DWORD(CCS_TOP),
                      DWORD(WS_CHILD), DWORD(WS_VISIBLE), DWORD(WS_CLIPSIBLINGS), DWORD(WS_CLIPCHILDREN)})
        EXPECT_EQ(bit, style & bit) << std::hex << bit;
    EXPECT_TRUE(rebar.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(rebar.GetExStyle() & WS_EX_MDICHILD);

    ASSERT_EQ(5, rebar.GetBandCount());
    // The order is that of the bands: the four toolbars, then the filter bar.
    HWND children[5] = {frame->GetToolBar(0).GetSafeHwnd(), frame->GetToolBar(1).GetSafeHwnd(),
                        frame->GetToolBar(2).GetSafeHwnd(), frame->GetToolBar(3).GetSafeHwnd(),
                        frame->GetFilterBar().GetSafeHwnd()};
    for (int i = 0; i < 5; ++i) {
        // The starting text shows that the call really wrote an empty one; a buffer that began
        // empty would prove nothing.
        wchar_t text[64] = L"unset";
        REBARBANDINFOW band{};
        band.lpText = text;
        band.cch = 64;
        ASSERT_TRUE(rebar.GetBandInfo(i, band, RBBIM_CHILD | RBBIM_STYLE | RBBIM_TEXT | RBBIM_IMAGE));
        EXPECT_EQ(children[i], band.hwndChild) << "band " << i;
        EXPECT_EQ(UINT(RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP), band.fStyle & (RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP));
        EXPECT_STREQ(L"", text) << "band " << i << " has no text";
        // -1 is the value for a band without an image.
        EXPECT_EQ(-1, band.iImage) << "band " << i << " has no picture";
        // Each bar must be a child of the rebar, so that it moves and hides with it.
        EXPECT_EQ(rebar.GetSafeHwnd(), ::GetParent(children[i]));
    }
}

TEST_F(ShellFrame, FilterBarHasItsLabelEditAndDefaultSearchButton)
{
    CDialogBar& bar = frame->GetFilterBar();
    EXPECT_EQ(AFX_IDW_DIALOGBAR, bar.GetDlgCtrlID());
    HWND edit = ::GetDlgItem(bar.GetSafeHwnd(), IDC_FILTER_TEXT);
    HWND search = ::GetDlgItem(bar.GetSafeHwnd(), IDC_FILTER_SEARCH);
    ASSERT_NE(nullptr, edit);
    ASSERT_NE(nullptr, search);
    wchar_t className[32] = {};
    ::GetClassNameW(edit, className, 32);
    EXPECT_STREQ(L"Edit", className);
    EXPECT_STREQ(L"Search", bar.GetDlgItemText(IDC_FILTER_SEARCH).GetString());
    // The button's type is a number in the low bits of the style, not a flag, so it is masked out
    // and compared whole.
    EXPECT_EQ(BS_DEFPUSHBUTTON, ::GetWindowLongW(search, GWL_STYLE) & BS_TYPEMASK);
    // The answer holds the button's id in the low word and DC_HASDEFID in the high word. Pressing
    // Enter in the edit relies on this to find Search.
    EXPECT_EQ(MAKELRESULT(IDC_FILTER_SEARCH, DC_HASDEFID), bar.SendMessage(DM_GETDEFID));
    bool labelled = false;
    // The label is looked for by its text among all children, so the test does not depend on its
    // id or position.
    for (HWND child = ::GetWindow(bar.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[32] = {};
        ::GetWindowTextW(child, text, 32);
        labelled |= std::wstring(text) == L"Filter";
    }
    EXPECT_TRUE(labelled) << "no \"Filter\" label";
    EXPECT_TRUE(::IsWindowEnabled(edit));
    EXPECT_TRUE(::IsWindowEnabled(search)) << "the view handles Search, so it stays enabled";
}

TEST_F(ShellFrame, StatusBarHasTheMessagePaneAndTheKeyIndicators)
{
    CStatusBar& status = frame->GetStatusBar();
    EXPECT_EQ(AFX_IDW_STATUS_BAR, status.GetDlgCtrlID());
    ASSERT_EQ(4, status.GetCount());
    // ID_SEPARATOR marks the pane that shows messages; the other three take their ids from the key
    // they report.
    EXPECT_EQ(UINT(ID_SEPARATOR), status.GetItemID(0));
    EXPECT_EQ(UINT(ID_INDICATOR_CAPS), status.GetItemID(1));
    EXPECT_EQ(UINT(ID_INDICATOR_NUM), status.GetItemID(2));
    EXPECT_EQ(UINT(ID_INDICATOR_SCRL), status.GetItemID(3));
    // The control's own number of parts must agree with what the wrapper class says.
    EXPECT_EQ(4, status.SendMessage(SB_GETPARTS, 0, 0));
    // A menu item under the pointer puts its prompt in the message pane.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_SEARCH_FIND, MF_STRING), 0);
    EXPECT_STREQ(L"Find an environment variable", status.GetPaneText(0).GetString());
    // The flags 0xFFFF without a menu handle say that the menu was closed, which brings the idle
    // text back.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ(L"Ready", status.GetPaneText(0).GetString());
}

TEST_F(ShellFrame, RightClickShowsTheOptionsMenuAtThePointer)
{
    // A window in the upper part of the screen, so the menu fits below the pointer.
    frame->ShowWindow(SW_RESTORE);
    frame->MoveWindow(50, 50, 900, 500);
    PumpPending();
    RECT status{};
    ::GetWindowRect(frame->GetStatusBar().GetSafeHwnd(), &status);
    // A point a little inside the status bar, in screen coordinates, as the place of the opened
    // menu is later compared in those.
    POINT at{status.left + 40, status.top + 5};
    g_openMenu = OpenMenu{};
    // The timer must run before the click: the message that opens the menu does not come back
    // until the menu is closed, and the callback is what closes it.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ReadAndCloseMenu);
    ASSERT_NE(0u, timer);
    // The right button released over the status bar, outside the view.
    POINT client = at;
    ::ScreenToClient(frame->GetStatusBar().GetSafeHwnd(), &client);
    ::SendMessageW(frame->GetStatusBar().GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    // If no menu came up, the callback has not stopped its timer, so it is stopped once more after
    // this and cannot fire in a later test.
    PumpPending();
    ::KillTimer(nullptr, timer);
    // Options is the sixth pop-up of the menu bar, hence position 5. The handle shows that this
    // very menu opened and not a copy.
    HMENU options = ::GetSubMenu(::GetMenu(frame->GetSafeHwnd()), 5);
    EXPECT_EQ(options, g_openMenu.menu) << "the Options pop-up did not open";
    // The top left corner of the menu lies exactly on the clicked point.
    EXPECT_EQ(at.x, g_openMenu.rect.left);
    EXPECT_EQ(at.y, g_openMenu.rect.top);
    // No menu window may be left over to disturb the tests that follow.
    EXPECT_EQ(nullptr, FindPopupWindowMenu());
}

TEST_F(ShellFrame, OpeningAPopupGivesTheTableItemsTheirImages)
{
    const std::set<UINT> withImage = {32811, 32812, 32813, 32814, 32823, 57601, 57603, 32790, 57635,
                                      32796, 32797, 32801, 32802, 32803, 32827, 57664, 32816, 32850};
    HMENU menu = ::GetMenu(frame->GetSafeHwnd());
    std::set<UINT> seen;
    // Held in a std::function so that the lambda can call itself for nested pop-ups.
    std::function<void(HMENU)> check = [&](HMENU popup) {
        // Twice: images are set again on every opening and stay right.
        for (int round = 0; round < 2; ++round) {
            frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
            for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
                MENUITEMINFOW info{};
                info.cbSize = sizeof(info);
                info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS;
                ::GetMenuItemInfoW(popup, i, TRUE, &info);
                // A nested pop-up is entered in the first round only, as its own check already
                // makes two rounds. The pop-up item itself is not examined for an image.
                if (info.hSubMenu) {
                    if (round == 0)
                        check(info.hSubMenu);
                    continue;
                }
                seen.insert(info.wID);
                bool wanted = withImage.count(info.wID) != 0;
                // Works in both directions: an item outside the table, a separator with id 0
                // included, must have no image.
                EXPECT_EQ(wanted, info.hbmpUnchecked != nullptr) << "item " << info.wID;
                EXPECT_EQ(nullptr, info.hbmpChecked) << "a marked item shows the normal check mark";
                if (!info.hbmpUnchecked)
                    continue;
                BITMAP bitmap{};
                ASSERT_TRUE(::GetObjectW(info.hbmpUnchecked, sizeof(bitmap), &bitmap));
                // The size of the menu images, for each item that has one.
                EXPECT_EQ(13, bitmap.bmWidth);
                EXPECT_EQ(13, bitmap.bmHeight);
            }
        }
    };
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        check(::GetSubMenu(menu, i));
    // Without this an id that is in no menu would go unnoticed, since the loop above examines only
    // the items it meets.
    for (UINT id : withImage)
        EXPECT_EQ(1u, seen.count(id)) << id;
}

TEST_F(ShellFrame, MenuImageIsTheIconDrawnAtMenuSize)
{
    HICON icon = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_INFO), IMAGE_ICON, 13, 13, 0));
    ASSERT_NE(nullptr, icon);
    // The icon is destroyed right after this, so the bitmap must hold a drawing of its own. The
    // caller owns the bitmap and deletes it at the end.
    HBITMAP image = frame->GetBmp(icon);
    ::DestroyIcon(icon);
    ASSERT_NE(nullptr, image);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, image);
    // The info icon is a blue circle with a white "i": its middle column has both.
    bool blue = false, white = false;
    for (int y = 0; y < 13; ++y) {
        // Column 6 is the middle one of 0 to 12.
        COLORREF pixel = ::GetPixel(dc, 6, y);
        // Limits in place of exact colours leave room for the blending that scaling brings.
        blue |= GetBValue(pixel) > 150 && GetRValue(pixel) < 120;
        white |= GetRValue(pixel) > 230 && GetGValue(pixel) > 230 && GetBValue(pixel) > 230;
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(image);
    EXPECT_TRUE(blue);
    EXPECT_TRUE(white);
}

TEST_F(ShellFrame, SplitterFramesTheViewWithTwoFlatLines)
{
    HWND splitter = frame->GetSplitter().GetSafeHwnd();
    // The order must match the colour arrays passed along with it: shadow first, highlight second.
    const int elements[] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    // System colours apply to the whole session, so the old ones are put back after the loop. The
    // checks inside are EXPECTs, which do not leave the test before that.
    COLORREF saved[2] = {::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT)};
    struct Case {
        COLORREF shadow;
        COLORREF highlight;
    };
    // The system's colours, then others: a change shows at the next repaint.
    const Case cases[] = {{saved[0], saved[1]}, {RGB(10, 20, 200), RGB(250, 200, 10)}};
    for (const Case& c : cases) {
        COLORREF colours[2] = {c.shadow, c.highlight};
        ::SetSysColors(2, elements, colours);
        ::RedrawWindow(splitter, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpPending();
        RECT client{};
        ::GetClientRect(splitter, &client);
        // The middle of each edge is sampled, away from the corners where lines of different
        // colours meet.
        int midX = client.right / 2, midY = client.bottom / 2;
        // Outside line: shadow on top and left, highlight on bottom and right.
        EXPECT_EQ(c.shadow, PixelOf(splitter, midX, 0));
        EXPECT_EQ(c.shadow, PixelOf(splitter, 0, midY));
        // The client rectangle's right and bottom lie just outside it. In a height of 300 the
        // outside line is row 299 and the inside line row 298.
        EXPECT_EQ(c.highlight, PixelOf(splitter, midX, client.bottom - 1));
        EXPECT_EQ(c.highlight, PixelOf(splitter, client.right - 1, midY));
        // Inside line: the reverse.
        EXPECT_EQ(c.highlight, PixelOf(splitter, midX, 1));
        EXPECT_EQ(c.highlight, PixelOf(splitter, 1, midY));
        EXPECT_EQ(c.shadow, PixelOf(splitter, midX, client.bottom - 2));
        EXPECT_EQ(c.shadow, PixelOf(splitter, client.right - 2, midY));
    }
    ::SetSysColors(2, elements, saved);
    // The view starts inside the two lines.
    RECT pane{};
    ::GetWindowRect(view->GetSafeHwnd(), &pane);
    ::MapWindowPoints(nullptr, splitter, reinterpret_cast<POINT*>(&pane), 2);
    // Two lines of one pixel each take up positions 0 and 1.
    EXPECT_EQ(2, pane.left);
    EXPECT_EQ(2, pane.top);
}

TEST_F(ShellFrame, ViewToolbarHidesAndShowsTheWholeRebar)
{
    HWND rebar = frame->GetReBar().GetSafeHwnd();
    HWND splitter = frame->GetSplitter().GetSafeHwnd();
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    PumpPending();
    EXPECT_FALSE(::IsWindowVisible(rebar));
    // Converted into the frame's client coordinates, where 0 is the place directly below the menu.
    RECT rect{};
    ::GetWindowRect(splitter, &rect);
    ::MapWindowPoints(nullptr, frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(0, rect.top) << "the view moves up into the rebar's place";
    HMENU viewMenu = ::GetSubMenu(::GetMenu(frame->GetSafeHwnd()), 2);
    // The check mark is brought up to date when this message arrives, so it is sent before each
    // look at the item. The 2 is the position of View in the menu bar.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(viewMenu), 2);
    EXPECT_FALSE(::GetMenuState(viewMenu, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    // The same command brings the rebar back, which also leaves the frame as the test found it.
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    PumpPending();
    EXPECT_TRUE(::IsWindowVisible(rebar));
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(viewMenu), 2);
    EXPECT_TRUE(::GetMenuState(viewMenu, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(ShellFrame, AboutShowsTheVersion)
{
    ScriptedModalHost host;
    ModalHostScope scope(host);
    CString shown;
    // The text is read before OK is pressed, since the controls are gone once the dialog has
    // closed. shown is captured by reference and outlives the dialog, which runs within the
    // SendMessage below.
    host.OnDialog(100, [&](CDialog& dialog) {
        shown = dialog.GetDlgItemText(IDC_ABOUT_VERSION);
        ScriptedModalHost::Press(dialog, IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    EXPECT_EQ(std::vector<UINT>{100}, host.DialogsOpened());
    EXPECT_STREQ(L"Tallowin, Version " TW_VERSION_TEXT, shown.GetString());
}

TEST_F(ShellFrame, OpacityTextMakesTheWindowLayered)
{
    struct Case {
        const wchar_t* text;
        BYTE alpha;
    };
    // The alpha is 255 times the percentage, rounded down: 10% gives 25.5 and so 25, 90% gives
    // 229.5 and so 229. Both 0% and a text that is no percentage give 255, so the window cannot be
    // made invisible this way.
    const Case cases[] = {{L"10%", 25},   {L"50%", 127}, {L"90%", 229},     {L"0%", 255},
                          {L"100%", 255}, {L"20%", 51},  {L"Nonsense", 255}};
    for (const Case& c : cases) {
        // The text must stay handed out until the frame has answered, so sent lives for the whole
        // round.
        LocalMessageText sent(c.text);
        EXPECT_EQ(1, frame->SendMessage(WM_HANDLE_TRANSPARANCY, 0, sent.Param()));
        EXPECT_TRUE(frame->GetExStyle() & WS_EX_LAYERED);
        EXPECT_FALSE(frame->GetExStyle() & WS_EX_APPWINDOW);
        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(::GetLayeredWindowAttributes(frame->GetSafeHwnd(), &key, &alpha, &flags));
        EXPECT_EQ(c.alpha, alpha) << std::wstring(c.text);
        // With LWA_COLORKEY, pixels of exactly this magenta are not drawn, so the key is checked
        // together with the flags.
        EXPECT_EQ(RGB(255, 0, 255), key);
        EXPECT_EQ(DWORD(LWA_COLORKEY | LWA_ALPHA), flags);
    }
}

TEST_F(ShellFrame, TopMostFlagIsAnsweredWithOne)
{
    // Wine on the virtual display leaves the maximised frame out of the topmost band
    // whatever it is asked, so only the answers and the way back are checked here.
    EXPECT_EQ(1, frame->SendMessage(WM_HANDLE_TOPMOST, 0, 1));
    EXPECT_EQ(1, frame->SendMessage(WM_HANDLE_TOPMOST, 0, 0));
    // The second message asked for the flag to be off, so the frame must not remain topmost for
    // later tests.
    EXPECT_FALSE(frame->GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(ShellFrame, NewDocumentKeepsTheFrameViewAndCaption)
{
    HWND before = view->GetSafeHwnd();
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    PumpPending();
    EXPECT_EQ(frame, theApp.m_pMainWnd);
    // The same window handle shows that the view was kept and not created again for the new
    // document.
    EXPECT_EQ(before, frame->GetSplitter().GetPane(0, 0)->GetSafeHwnd());
    EXPECT_STREQ(L"Tallowin", frame->GetWindowText().GetString());
}

// The filter bar's Search command, by Enter in its edit or by a click, reaches the
// view, which keeps the rows equal to the filter text.
TEST_F(ShellFrame, FilterBarSearchReachesTheView)
{
    shelltest::ListingFile left(L"filter_left.txt", "A=1\r\nB=2\r\nC=3\r\n");
    shelltest::ListingFile right(L"filter_right.txt", "A=1\r\nC=4\r\nD=5\r\nE=6\r\n");
    // Loads and compares both files within the call, without the command-line thread and its wait.
    ASSERT_TRUE(view->CompareCommandLineFiles(CString(left.Path().c_str()), CString(right.Path().c_str())));
    HWND leftList = ::GetDlgItem(view->GetSafeHwnd(), 1000);
    HWND rightList = ::GetDlgItem(view->GetSafeHwnd(), 1001);
    // Four names on the right and B on the left alone make five aligned rows, so the filter has
    // something to take away.
    ASSERT_EQ(5u, probe::ReadListViewRows(leftList).size());
    HWND bar = frame->GetFilterBar().GetSafeHwnd();
    HWND edit = ::GetDlgItem(bar, IDC_FILTER_TEXT);

    ::SetWindowTextW(edit, L"a=1");
    ::SetFocus(edit);
    ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageW(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
    // Enter is posted, not sent, because it is the message loop that turns it into the default
    // button's command. The text a=1 finds A=1, so the match ignores case.
    PumpPending();
    EXPECT_EQ(std::vector<std::wstring>{L"A=1"}, probe::ReadListViewRows(leftList));
    EXPECT_EQ(std::vector<std::wstring>{L"A=1"}, probe::ReadListViewRows(rightList));

    // A text that one side lacks leaves the rows and empties the edit.
    ::SetWindowTextW(edit, L"b=2");
    ::SendMessageW(::GetDlgItem(bar, IDC_FILTER_SEARCH), BM_CLICK, 0, 0);
    PumpPending();
    // Only the left side has B=2, so the search leaves the result of the one before in place.
    EXPECT_EQ(std::vector<std::wstring>{L"A=1"}, probe::ReadListViewRows(leftList));
    // The starting text makes sure that an empty result was really read from the edit.
    wchar_t text[32] = L"unset";
    ::GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(L"", text);
}

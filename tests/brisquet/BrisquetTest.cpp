// Brisquet in this process: the real application, frame and view on the virtual
// display, with the notification area seen through the icon seam and dialogs through
// the scripted modal host.
#include "BrisquetApp.h"
#include "BrisquetView.h"
#include "CFrameWnd.h"
#include "ProgramLoop.h"
#include "ScriptedModalHost.h"
#include "StockIds.h"
#include "TrayIcon.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Holds a copy of the structure, as the caller's own may be gone once the test looks. The window
// handle in it can outlive its window, so the liveness of the main window is noted at the call.
struct IconCall {
    DWORD message;
    NOTIFYICONDATAW data;
    bool mainWindowAlive; // the main window still existed at the call
};

// Global because the icon seam takes a plain function, which cannot carry a fixture. Tests that
// look at later calls clear it first, to drop the NIM_ADD of the start.
std::vector<IconCall> g_calls;

// Answers TRUE to every call, so the application sees each icon request succeed while the test
// only records it.
BOOL RecordIconCall(DWORD message, NOTIFYICONDATAW* data)
{
    CWnd* main = AfxGetMainWnd();
    g_calls.push_back(IconCall{message, *data, main && main->m_hWnd && ::IsWindow(main->m_hWnd)});
    return TRUE;
}

// Copies up to the first NUL, so that comparisons go by content and not by the address of the
// array.
std::wstring Text(const wchar_t* field) { return std::wstring(field); }

// Every top-level window captioned "Brisquet", found by caption alone as Tallowin
// finds it; other test programs may hold such windows too.
std::vector<HWND> WindowsCaptionedBrisquet()
{
    std::vector<HWND> found;
    // Each window found becomes the one to search after, so the walk goes on behind it and ends
    // when no further match comes back.
    for (HWND window = nullptr; (window = ::FindWindowExW(nullptr, window, nullptr, L"Brisquet"));)
        found.push_back(window);
    return found;
}

bool Contains(const std::vector<HWND>& windows, HWND window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Runs the application without its own message loop: sent messages are handled at once, posted
// ones only when a test pumps the queue.
class BrisquetTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        // The recorder must be in place before InitInstance, because the icon is added during the
        // start.
        previousIcon = SetNotifyIconFunction(&RecordIconCall);
        app = std::make_unique<CBrisquetApp>();
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        view = dynamic_cast<CBrisquetView*>(frame->GetActiveView());
        ASSERT_NE(nullptr, view);
    }
    void TearDown() override
    {
        // Null when a test has already ended the program through Exit. gtest also runs TearDown
        // after a failed SetUp, and app exists by then.
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        // All fixture tests share this thread's queue, so messages left by the closing windows
        // would otherwise reach the next test's application.
        twtest::PumpPending();
        app->ExitInstance();
        app.reset();
        // Restored last, so that icon calls made while closing still go to the recorder.
        SetNotifyIconFunction(previousIcon);
    }
    // Sends bytes to the frame as Tallowin does; returns the frame's answer.
    LRESULT SendText(const void* bytes, DWORD byteCount)
    {
        // The byte count is the caller's claim and is not taken from the buffer, which lets a test
        // send odd or short counts. WM_COPYDATA lends the bytes only while SendMessageW runs.
        COPYDATASTRUCT block{0, byteCount, const_cast<void*>(bytes)};
        return ::SendMessageW(frame->m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
    }
    std::vector<IconCall> CallsOf(DWORD message) const
    {
        std::vector<IconCall> found;
        for (const IconCall& call : g_calls) {
            if (call.message == message)
                found.push_back(call);
        }
        return found;
    }
    // The fields every call carries, whatever the balloon text.
    void ExpectIconData(const NOTIFYICONDATAW& data)
    {
        EXPECT_EQ(sizeof(NOTIFYICONDATAW), data.cbSize);
        // The size of the whole structure in a 32-bit build: 24 bytes up to szTip, 256 for it, 8
        // of state, 512 for szInfo, 4, 128 for the title, then 4, 16 and 4. A 64-bit build would
        // give another number.
        EXPECT_EQ(956u, data.cbSize);
        EXPECT_EQ(view->m_hWnd, data.hWnd);
        EXPECT_EQ(1u, data.uID);
        EXPECT_EQ(UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO), data.uFlags);
        EXPECT_EQ(WM_TRAY_NOTIFY, data.uCallbackMessage);
        EXPECT_NE(nullptr, data.hIcon);
        EXPECT_EQ(L"watching...", Text(data.szTip));
        EXPECT_EQ(L"Information", Text(data.szInfoTitle));
        EXPECT_EQ(DWORD(NIIF_USER), data.dwInfoFlags);
    }

    NotifyIconFunction previousIcon = nullptr;
    std::unique_ptr<CBrisquetApp> app;
    CFrameWnd* frame = nullptr;
    CBrisquetView* view = nullptr;
};

TEST_F(BrisquetTest, StartsHiddenCaptionedBrisquetWithTheIconAdded)
{
    EXPECT_EQ(CString(L"Brisquet"), frame->GetWindowText());
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_TRUE(Contains(WindowsCaptionedBrisquet(), frame->m_hWnd));

    // Exactly one call: the start text travels with NIM_ADD itself, with no NIM_MODIFY after it.
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(DWORD(NIM_ADD), g_calls[0].message);
    ExpectIconData(g_calls[0].data);
    EXPECT_EQ(L"Start to watching...", Text(g_calls[0].data.szInfo));

    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Local AppWizard-Generated Applications\\Brisquet", 0,
                              KEY_READ, &key));
    if (key)
        ::RegCloseKey(key);
}

struct TextCase {
    const char* name;
    std::wstring units; // what the sender holds
    DWORD byteCount;    // what it says it sends
    std::wstring shown; // the balloon text
};

// Repeats the alphabet so that a wrong cut shows in the last letter: Pattern(252) ends at index
// 251, and 251 % 26 = 17 gives 'r'.
std::wstring Pattern(int length)
{
    std::wstring text;
    for (int i = 0; i < length; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

// The count is halved and rounded down, so 7 bytes give 3 characters. szInfo has room for 255 and
// a NUL: 510 bytes just fit, while 2000 bytes make 1000 characters, cut to 252 plus three dots,
// again 255.
TEST_F(BrisquetTest, EachTextReplacesTheBalloonByTheByteRules)
{
    const std::wstring thousand = Pattern(1000);
    const TextCase cases[] = {
        {"0 bytes empties the balloon", L"ignored", 0, L""},
        {"one odd byte is no character", L"xyz", 1, L""},
        {"7 bytes are 3 characters", L"abcdef", 7, L"abc"},
        {"a zero code unit ends the text", std::wstring(L"abc\0def", 7), 14, L"abc"},
        {"255 characters fit whole", Pattern(255), 510, Pattern(255)},
        {"1000 characters are shortened", thousand, 2000, thousand.substr(0, 252) + L"..."},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        EXPECT_NE(0, SendText(c.units.data(), c.byteCount));
        // Lets anything posted on the way to the icon run before the calls are counted.
        twtest::PumpPending();
        ASSERT_EQ(1u, g_calls.size());
        EXPECT_EQ(DWORD(NIM_MODIFY), g_calls[0].message);
        ExpectIconData(g_calls[0].data);
        EXPECT_EQ(c.shown, Text(g_calls[0].data.szInfo));
    }
}

TEST_F(BrisquetTest, ShorteningKeepsSurrogatePairsWhole)
{
    // A plain cut at 252 would keep the first half of the pair and lose the second. The cut moves
    // back to 251, so the result has 254 characters.
    std::wstring text = Pattern(251) + L"\xD83D\xDE00" + Pattern(100); // a pair at 251..252
    CString shown = CBrisquetView::ShortenForBalloon(text.c_str());
    EXPECT_EQ(Pattern(251) + L"...", std::wstring(shown.GetString()));
    EXPECT_LE(shown.GetLength(), 255);
}

TEST_F(BrisquetTest, TwoTextsInQuickSuccessionEndWithTheSecond)
{
    g_calls.clear();
    std::wstring first = L"first text", second = L"second text";
    // Two bytes per character and no terminator: "first text" is announced as 20 bytes. Both texts
    // go out before the queue is pumped, so neither may overwrite the other while waiting.
    EXPECT_NE(0, SendText(first.data(), static_cast<DWORD>(2 * first.size())));
    EXPECT_NE(0, SendText(second.data(), static_cast<DWORD>(2 * second.size())));
    twtest::PumpPending();
    std::vector<IconCall> modifies = CallsOf(NIM_MODIFY);
    ASSERT_EQ(2u, modifies.size());
    EXPECT_EQ(first, Text(modifies[0].data.szInfo));
    EXPECT_EQ(second, Text(modifies[1].data.szInfo));
}

TEST_F(BrisquetTest, TextIsDroppedWithoutAnActiveView)
{
    frame->SetActiveView(nullptr, FALSE);
    g_calls.clear();
    std::wstring text = L"nobody sees this";
    // The zero answer tells the sender that the text was not taken; accepted texts get a nonzero
    // one.
    EXPECT_EQ(0, SendText(text.data(), static_cast<DWORD>(2 * text.size())));
    twtest::PumpPending();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(BrisquetTest, NullTextToTheViewIsIgnored)
{
    g_calls.clear();
    EXPECT_EQ(0, view->SendMessage(WM_SHOW_NOTIFICATION, 0, 0));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(BrisquetTest, ExitRemovesTheIconFirstThenClosesTheProgram)
{
    g_calls.clear();
    // Both handles are copied first, because frame and view must not be used once the command has
    // closed the windows.
    HWND viewWindow = view->m_hWnd;
    HWND frameWindow = frame->m_hWnd;
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);

    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(DWORD(NIM_DELETE), g_calls[0].message);
    EXPECT_EQ(viewWindow, g_calls[0].data.hWnd);
    EXPECT_EQ(1u, g_calls[0].data.uID);
    // Proves the order: the icon went while its main window still existed.
    EXPECT_TRUE(g_calls[0].mainWindowAlive);
    EXPECT_EQ(nullptr, app->m_pMainWnd);
    EXPECT_FALSE(twtest::PumpPending()); // the loop ends
    EXPECT_FALSE(Contains(WindowsCaptionedBrisquet(), frameWindow));
    EXPECT_FALSE(::IsWindow(frameWindow));
}

// The icon's menu, opened for real: a timer that fires inside the menu's own loop
// reads the open menu and then works it with keys.
struct MenuProbe {
    bool seen = false;
    std::vector<std::wstring> items;
    std::vector<UINT> ids;
    std::vector<WPARAM> keys; // pressed once the menu was read
};

// A timer procedure gets no context argument, so the probe is passed here. It points at a local of
// OpenWith and is null outside that call.
MenuProbe* g_probe = nullptr;

// Returning early leaves the timer running, so it looks again at the next tick until a menu is
// visible; after that it kills itself and reads the menu once.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    // #32768 is the system's window class for popup menus.
    HWND menuWindow = ::FindWindowW(L"#32768", nullptr);
    if (!g_probe || !menuWindow || !::IsWindowVisible(menuWindow))
        return;
    ::KillTimer(nullptr, timer);
    g_probe->seen = true;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        // A separator is read as an empty text with id 0, which is how it appears in the expected
        // lists.
        g_probe->items.push_back(text);
        g_probe->ids.push_back(::GetMenuItemID(menu, i));
    }
    // Posted, not sent, so that the menu's own loop takes the keys after this procedure returns.
    for (WPARAM key : g_probe->keys)
        ::PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
    // Without keys nothing else would close the menu, and the SendMessage in OpenWith would not
    // return.
    if (g_probe->keys.empty())
        ::EndMenu();
}

class TrayMenuTest : public BrisquetTest {
protected:
    // The send comes back only after an opened menu has closed; the menu's loop is what dispatches
    // the timer. If no menu opens, nothing pumps before the timer is killed, and seen stays false.
    MenuProbe OpenWith(LPARAM mouseMessage, std::vector<WPARAM> keys = {})
    {
        MenuProbe probe;
        probe.keys = std::move(keys);
        g_probe = &probe;
        UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ReadOpenMenu);
        EXPECT_EQ(1, view->SendMessage(WM_TRAY_NOTIFY, 1, mouseMessage));
        ::KillTimer(nullptr, timer);
        g_probe = nullptr;
        return probe;
    }
};

TEST_F(TrayMenuTest, RightClickOpensAboutAndExitOwnedByTheView)
{
    for (LPARAM click : {LPARAM(WM_RBUTTONDOWN), LPARAM(WM_CONTEXTMENU)}) {
        SCOPED_TRACE(click);
        MenuProbe probe = OpenWith(click);
        ASSERT_TRUE(probe.seen);
        EXPECT_EQ((std::vector<std::wstring>{L"About..", L"", L"Exit"}), probe.items);
        EXPECT_EQ((std::vector<UINT>{ID_APP_ABOUT, 0, ID_APP_EXIT}), probe.ids);
    }
}

TEST_F(TrayMenuTest, OtherMouseMessagesOpenNothing)
{
    // WM_RBUTTONUP follows the press that already opens the menu, so reacting to both would open
    // it twice for one click.
    for (LPARAM click : {LPARAM(WM_LBUTTONDOWN), LPARAM(WM_LBUTTONUP), LPARAM(WM_LBUTTONDBLCLK), LPARAM(WM_RBUTTONUP),
                         LPARAM(WM_MOUSEMOVE)}) {
        SCOPED_TRACE(click);
        EXPECT_FALSE(OpenWith(click).seen);
    }
}

TEST_F(TrayMenuTest, ChoosingExitInTheMenuRemovesTheIconAndEnds)
{
    g_calls.clear();
    // Nothing is selected at first: one Down reaches About, the next skips the separator and lands
    // on Exit.
    MenuProbe probe = OpenWith(WM_RBUTTONDOWN, {VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_TRUE(probe.seen);
    twtest::PumpPending();
    ASSERT_EQ(1u, CallsOf(NIM_DELETE).size());
    EXPECT_TRUE(CallsOf(NIM_DELETE)[0].mainWindowAlive);
    EXPECT_EQ(nullptr, app->m_pMainWnd);
}

TEST_F(TrayMenuTest, ChoosingAboutOpensTheAboutBoxWithTheVersion)
{
    ScriptedModalHost host;
    ModalHostScope scope(host);
    CString version;
    // Runs while the box is open, since its controls can be read only then, and presses OK so that
    // the modal call ends.
    host.OnDialog(IDD_ABOUTBOX, [&](CDialog& about) {
        version = about.GetDlgItemText(IDC_ABOUT_VERSION);
        ScriptedModalHost::Press(about, IDOK);
    });
    MenuProbe probe = OpenWith(WM_RBUTTONDOWN, {VK_DOWN, VK_RETURN});
    ASSERT_TRUE(probe.seen);
    twtest::PumpPending();
    EXPECT_EQ(std::vector<UINT>{IDD_ABOUTBOX}, host.DialogsOpened());
    // The literal joins the build's version macro, so the box is held to the same version text.
    EXPECT_EQ(CString(L"Brisquet, Version " TW_VERSION_TEXT), version);
    EXPECT_TRUE(host.Unexpected().empty());
    EXPECT_NE(nullptr, app->m_pMainWnd); // still running
}

TEST(BrisquetStartTest, OleFailureShowsItsMessageAndEnds)
{
    ScriptedModalHost host;
    ModalHostScope scope(host);
    host.OnMessageBox(IDOK);
    // Starts as TRUE so that only a real FALSE from InitInstance can pass the check below.
    BOOL started = TRUE;
    // A thread already in the multi-threaded apartment cannot take OLE.
    std::thread starter([&] {
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CBrisquetApp app;
        started = app.InitInstance();
        app.ExitInstance();
        ::CoUninitialize();
    });
    // The join comes before started and host are read, as the other thread writes to both.
    starter.join();

    EXPECT_FALSE(started);
    ASSERT_EQ(1u, host.MessageBoxes().size());
    EXPECT_EQ(CString(L"OLE initialization failed.  Make sure that the OLE libraries are the correct version."),
              host.MessageBoxes()[0].text);
    EXPECT_EQ(CString(L"Brisquet"), host.MessageBoxes()[0].caption);
}

} // namespace

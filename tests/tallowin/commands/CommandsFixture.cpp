#include "CommandsFixture.h"

#include "CDocTemplate.h"
#include "StockIds.h"
#include "resource.h"

#include <commctrl.h>

#include <atomic>
#include <filesystem>

CTallowinApp theApp;

namespace cmdtest {

void Pump()
{
    for (int round = 0; round < 3; ++round) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A frame destroyed by a test asks the loop to end; the tests go on.
            if (msg.message == WM_QUIT)
                continue;
            if (theApp.PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        theApp.OnIdle(0);
    }
}

std::wstring ClipboardText()
{
    if (!::OpenClipboard(nullptr))
        return L"<not opened>";
    std::wstring text = L"<none>";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void PutOnClipboard(const std::wstring& text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    wchar_t* chars = static_cast<wchar_t*>(::GlobalLock(block));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, chars);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}

namespace {
struct HolderSignals {
    HANDLE opened;
    HANDLE release;
};

DWORD WINAPI HoldClipboard(void* parameter)
{
    HolderSignals* signals = static_cast<HolderSignals*>(parameter);
    // A program holds the clipboard through a window of its own.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"clipboard holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr);
    BOOL opened = ::OpenClipboard(owner);
    ::SetEvent(signals->opened);
    ::WaitForSingleObject(signals->release, 30000);
    if (opened)
        ::CloseClipboard();
    if (owner)
        ::DestroyWindow(owner);
    return opened ? 0 : 1;
}
} // namespace

ClipboardHolder::ClipboardHolder()
{
    opened_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    release_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    static HolderSignals signals;
    signals = HolderSignals{opened_, release_};
    thread_ = ::CreateThread(nullptr, 0, &HoldClipboard, &signals, 0, nullptr);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(opened_, 10000));
    EXPECT_FALSE(::OpenClipboard(nullptr)) << "the other thread does not hold the clipboard";
}

ClipboardHolder::~ClipboardHolder()
{
    ::SetEvent(release_);
    ::WaitForSingleObject(thread_, 10000);
    DWORD code = 1;
    ::GetExitCodeThread(thread_, &code);
    EXPECT_EQ(0u, code) << "the other thread could not open the clipboard";
    ::CloseHandle(thread_);
    ::CloseHandle(opened_);
    ::CloseHandle(release_);
}

FrameMessages* FrameMessages::current_ = nullptr;

FrameMessages::FrameMessages(HWND window) : window_(window)
{
    current_ = this;
    hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId());
    EXPECT_NE(nullptr, hook_);
}

FrameMessages::~FrameMessages()
{
    if (hook_)
        ::UnhookWindowsHookEx(hook_);
    current_ = nullptr;
}

LRESULT CALLBACK FrameMessages::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && current_ && call->hwnd == current_->window_ &&
        (call->message == WM_USER + 101 || call->message == WM_USER + 102)) {
        Sent sent{call->message, call->lParam, std::wstring()};
        if (call->message == WM_USER + 101 && call->lParam)
            sent.text = reinterpret_cast<const wchar_t*>(call->lParam);
        current_->received_.push_back(sent);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool MatchesLogFormat(const std::wstring& message, const std::wstring& format, const std::wstring& file)
{
    size_t s = format.find(L"%s");
    size_t d = format.find(L"%d");
    if (s == std::wstring::npos || d == std::wstring::npos || d < s)
        return message == format;
    std::wstring head = format.substr(0, s) + L".\\" + file + format.substr(s + 2, d - s - 2);
    std::wstring tail = format.substr(d + 2);
    if (message.size() < head.size() + tail.size() + 1 || message.compare(0, head.size(), head) != 0 ||
        message.compare(message.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    std::wstring line = message.substr(head.size(), message.size() - head.size() - tail.size());
    return !line.empty() && line.find_first_not_of(L"0123456789") == std::wstring::npos;
}

void CommandsTest::SetUp()
{
    static bool registered = false;
    if (!registered) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        theApp.AddDocTemplate(CTallowinApp::MakeDocTemplate());
        registered = true;
    }
    twtest::LogFile::Remove();
    ASSERT_EQ(nullptr, ::FindWindowW(nullptr, L"Brisquet")) << "another notifier window is up";
    notifier_ = std::make_unique<twtest::BrisquetStandIn>();
    files_ = std::make_unique<TempFolder>();
    hostScope_ = std::make_unique<ModalHostScope>(host);
    ASSERT_EQ(nullptr, theApp.m_pMainWnd) << "a frame of an earlier test is still up";
    theApp.OnFileNew();
    frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    ASSERT_NE(nullptr, frame) << "the main frame was not made";
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    view = dynamic_cast<CTallowinView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view) << "the comparison view is not the active view";
    Pump();
    // What start-up itself reported is not the test's.
    ClearReports();
}

void CommandsTest::TearDown()
{
    for (const CString& note : host.Unexpected())
        ADD_FAILURE() << "unexpected: " << testing::PrintToString(note.str());
    EXPECT_TRUE(host.AllStepsUsed()) << "a scripted answer was not asked for";
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DestroyWindow();
    Pump();
    frame = nullptr;
    view = nullptr;
    hostScope_.reset();
    files_.reset();
    notifier_.reset();
    twtest::LogFile::Remove();
}

void CommandsTest::Command(UINT id)
{
    ::SendMessageW(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump();
}

void CommandsTest::LoadLeftPath(const std::wstring& path)
{
    view->m_LeftCombo.SetWindowText(path.c_str());
    ::SendMessageW(view->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LOAD_LEFT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(view->m_LoadLeftButton.m_hWnd));
    Pump();
}

void CommandsTest::LoadRightPath(const std::wstring& path)
{
    view->m_RightCombo.SetWindowText(path.c_str());
    ::SendMessageW(view->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LOAD_RIGHT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(view->m_LoadRightButton.m_hWnd));
    Pump();
}

std::wstring CommandsTest::LoadLeft(const std::string& bytes)
{
    std::wstring path = files_->Write(L"left" + std::to_wstring(written_++) + L".txt", bytes);
    LoadLeftPath(path);
    return path;
}

std::wstring CommandsTest::LoadRight(const std::string& bytes)
{
    std::wstring path = files_->Write(L"right" + std::to_wstring(written_++) + L".txt", bytes);
    LoadRightPath(path);
    return path;
}

void CommandsTest::ClickRow(ListCtrlEx& list, int row)
{
    RECT rect{};
    ASSERT_TRUE(list.CListCtrl::GetItemRect(row, &rect, LVIR_LABEL)) << "row " << row << " is not on screen";
    LPARAM point = MAKELPARAM(rect.left + 4, (rect.top + rect.bottom) / 2);
    ::SendMessageW(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(list.m_hWnd, WM_LBUTTONUP, 0, point);
    Pump();
}

void CommandsTest::PressKey(HWND focus, BYTE modifier, UINT key)
{
    ::SetFocus(focus);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE held[256];
    std::copy(keys, keys + 256, held);
    if (modifier)
        held[modifier] = 0x80;
    ::SetKeyboardState(held);
    UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    ::PostMessageW(focus, WM_KEYDOWN, key, MAKELPARAM(1, scan));
    Pump();
    ::PostMessageW(focus, WM_KEYUP, key, MAKELPARAM(1, scan | KF_REPEAT | KF_UP));
    Pump();
    ::SetKeyboardState(keys);
}

void CommandsTest::AnswerSide(int side)
{
    host.OnDialog(IDD_SELECT_SIDE, [side](CDialog& dialog) {
        ::CheckRadioButton(dialog.m_hWnd, IDC_LEFT_SIDE_RADIO, IDC_RIGHT_SIDE_RADIO,
                           side == 0 ? IDC_LEFT_SIDE_RADIO : IDC_RIGHT_SIDE_RADIO);
        ScriptedModalHost::Press(dialog, IDOK);
    });
}

void CommandsTest::CancelSide()
{
    host.OnDialog(IDD_SELECT_SIDE, [](CDialog& dialog) { ScriptedModalHost::Press(dialog, IDCANCEL); });
}

void CommandsTest::ExpectReported(const std::vector<std::wstring>& texts, const std::vector<std::wstring>& formats,
                                  const std::wstring& file)
{
    EXPECT_EQ(texts, Notes());
    std::vector<std::wstring> logs = Logs();
    ASSERT_EQ(formats.size(), logs.size()) << "log lines: " << testing::PrintToString(logs);
    for (size_t i = 0; i < formats.size(); ++i)
        EXPECT_TRUE(MatchesLogFormat(logs[i], formats[i], file))
            << "log line " << testing::PrintToString(logs[i]) << " is not " << testing::PrintToString(formats[i]);
}

FILE_INFO_t MapRecord(const ListCtrlEx& list, const wchar_t* name)
{
    FILE_INFO_t record;
    if (!list.m_SideMap.Lookup(name, record))
        record.state = -1;
    return record;
}

} // namespace cmdtest

#include "CommandsFixture.h"

#include "StockIds.h"
#include "ViewHost.h"
#include "resource.h"

#include <commctrl.h>

CTallowinApp theApp;

namespace cmdtest {

// A hook procedure gets no pointer of its own, so it finds the recorder here. There is room for
// one at a time: a second would take over the first one's messages.
FrameMessages* FrameMessages::current_ = nullptr;

// WH_CALLWNDPROC sees messages that are sent, before the window procedure gets them, but not
// posted ones. The hook covers this thread alone.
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
        (call->message == WM_HANDLE_TRANSPARANCY || call->message == WM_HANDLE_TOPMOST)) {
        // The transparency message's lParam points to text that may not outlive the call, so the
        // text is copied now. For the topmost message lParam is a plain number and must not be
        // read as a pointer.
        Sent sent{call->message, call->lParam, std::wstring()};
        if (call->message == WM_HANDLE_TRANSPARANCY && call->lParam)
            sent.text = reinterpret_cast<const wchar_t*>(call->lParam);
        current_->received_.push_back(sent);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CommandsTest::SetUp()
{
    twtest::LogFile::Remove();
    ASSERT_EQ(nullptr, ::FindWindowW(nullptr, L"Brisquet")) << "another notifier window is up";
    notifier_ = std::make_unique<twtest::BrisquetStandIn>();
    files_ = std::make_unique<TempFolder>();
    // In place before the frame opens, so a dialog raised during start-up goes to the script too.
    hostScope_ = std::make_unique<ModalHostScope>(host);
    ASSERT_NO_FATAL_FAILURE(twtest::OpenMainFrame(frame, view));
    // What start-up itself reported is not the test's.
    ClearReports();
}

// GoogleTest calls this even when SetUp stopped early. The host scope outlasts the frame, so a
// dialog raised while closing does not wait for a person.
void CommandsTest::TearDown()
{
    for (const CString& note : host.Unexpected())
        ADD_FAILURE() << "unexpected: " << testing::PrintToString(note.str());
    EXPECT_TRUE(host.AllStepsUsed()) << "a scripted answer was not asked for";
    twtest::CloseMainFrame();
    frame = nullptr;
    view = nullptr;
    hostScope_.reset();
    files_.reset();
    notifier_.reset();
    twtest::LogFile::Remove();
}

// Zero in the high word and in lParam is the form a menu pick has. SendMessageW returns after the
// handler, with its modal dialogs, is done; pumping then runs what it posted.
void CommandsTest::Command(UINT id)
{
    ::SendMessageW(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PumpPending();
}

void CommandsTest::LoadLeftPath(const std::wstring& path) { twtest::LoadSide(*view, true, path); }

void CommandsTest::LoadRightPath(const std::wstring& path) { twtest::LoadSide(*view, false, path); }

std::wstring CommandsTest::LoadLeft(const std::string& bytes)
{
    // Both sides share the counter, so every load gets a new file: left0.txt, then right1.txt.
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

void CommandsTest::SaveToFile(SideId side)
{
    host.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& dialog) {
        ScriptedModalHost::Press(dialog, IDC_SAVE_UPDATE_FILE);
        ScriptedModalHost::Press(dialog, IDOK);
    });
    const bool left = side == SideId::Left;
    CButton& button = left ? view->m_SaveLeftButton : view->m_SaveRightButton;
    ::SendMessageW(view->m_hWnd, WM_COMMAND, MAKEWPARAM(left ? IDC_SAVE_LEFT : IDC_SAVE_RIGHT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button.m_hWnd));
    PumpPending();
}

void CommandsTest::ClickRow(ListCtrlEx& list, int row, WPARAM keys)
{
    RECT rect{};
    ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_LABEL)) << "row " << row << " is not on screen";
    // Four pixels inside the label, halfway down: a row from 20 to 38 is clicked at 29.
    LPARAM point = MAKELPARAM(rect.left + 4, (rect.top + rect.bottom) / 2);
    ::SendMessageW(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
    ::SendMessageW(list.m_hWnd, WM_LBUTTONUP, keys, point);
    PumpPending();
}

void CommandsTest::PressKey(HWND focus, BYTE modifier, UINT key)
{
    PressWithHeld(focus, modifier, WM_KEYDOWN, WM_KEYUP, key, 1, 0);
}

void CommandsTest::PressAltKey(HWND focus, UINT key, WORD repeat)
{
    PressWithHeld(focus, VK_MENU, WM_SYSKEYDOWN, WM_SYSKEYUP, key, repeat, KF_ALTDOWN);
}

// The keys are posted, not sent, so they pass through the message loop, where accelerators are
// looked up. The modifier is marked held in this thread's key state (0 for none) until both
// messages are handled, and then the old state returns. Restoring it earlier would make the key
// arrive without its modifier.
void CommandsTest::PressWithHeld(HWND focus, BYTE modifier, UINT down, UINT up, UINT key, WORD repeat, UINT flags)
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
    ::PostMessageW(focus, down, key, MAKELPARAM(repeat, scan | flags));
    PumpPending();
    ::PostMessageW(focus, up, key, MAKELPARAM(1, scan | flags | KF_REPEAT | KF_UP));
    PumpPending();
    ::SetKeyboardState(keys);
}

void CommandsTest::AnswerSide(int side)
{
    // side is captured by value because the step runs after this method has returned. 0 picks
    // left, any other value right.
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
    // Stops here when the counts differ, since the loop indexes logs by the formats' positions.
    ASSERT_EQ(formats.size(), logs.size()) << "log lines: " << testing::PrintToString(logs);
    for (size_t i = 0; i < formats.size(); ++i)
        EXPECT_TRUE(MatchesLogFormat(logs[i], formats[i], file))
            << "log line " << testing::PrintToString(logs[i]) << " is not " << testing::PrintToString(formats[i]);
}

// A copy of the list's record for name; state -1 tells that the map has none.
FILE_INFO_t MapRecord(const ListCtrlEx& list, const wchar_t* name)
{
    FILE_INFO_t record;
    if (!list.m_SideMap.Lookup(name, record))
        record.state = -1;
    return record;
}

} // namespace cmdtest

// Keys as the user presses them in the view and the frame: the text boxes (both path
// boxes and the filter box) edit their own text with the editing keys, Ctrl+F opens
// Find and nothing else, Tab walks the view's controls side by side, and the status
// bar's prompts of the commands whose keys or menu items the user tries.
#include "CommandsFixture.h"

#include "SaftyMode.h"
#include "StockIds.h"
#include "resource.h"

using namespace cmdtest;

namespace {

using RowList = std::vector<int>;

const wchar_t kPath[] = L"C:\\lists\\left.txt";
// "lists", selected in the box before each key.
const int kSelStart = 3;
const int kSelEnd = 8;
const wchar_t kOnClipboard[] = L"other";

std::wstring Text(HWND edit)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(edit, text, 256);
    return text;
}

std::pair<int, int> Selection(HWND edit)
{
    DWORD start = 0, end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// The control of the view that holds the focus: a path box for its edit.
int FocusedControl()
{
    HWND focus = ::GetFocus();
    wchar_t kind[32] = {};
    ::GetClassNameW(::GetParent(focus), kind, 32);
    if (_wcsicmp(kind, L"ComboBox") == 0)
        focus = ::GetParent(focus);
    return ::GetDlgCtrlID(focus);
}

class TextBoxKeysTest : public CommandsTest {
protected:
    // Keys go to the window with the focus, and Tab moves it: the frame must be the
    // active window. The environment backup of the view's initial update shows the
    // command interpreter's console, which takes the activation when it comes up.
    void SetUp() override
    {
        CommandsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(nullptr, view->m_pSaftyMode);
        if (HANDLE backup = view->m_pSaftyMode->GetBackupThreadHandle())
            ASSERT_TRUE(twtest::PumpUntilAsProgram(
                [backup] { return ::WaitForSingleObject(backup, 0) == WAIT_OBJECT_0; }, 30000))
                << "the backup did not start the command interpreter";
        ASSERT_TRUE(twtest::PumpUntilAsProgram(
            [] {
                return !probe::AnyProcessRunning({L"cmd.exe", L"conhost.exe"});
            },
            30000))
            << "the backup's command interpreter is still running";
        ::SetForegroundWindow(frame->m_hWnd);
        ASSERT_TRUE(twtest::PumpUntilAsProgram([this] { return ::GetActiveWindow() == frame->m_hWnd; }, 10000))
            << "the frame is not the active window";
    }

    struct Box {
        const char* name;
        HWND edit;
    };
    std::vector<Box> Boxes()
    {
        return {{"left path box", view->PathBoxOf(SideId::Left).GetEditHandle()},
                {"right path box", view->PathBoxOf(SideId::Right).GetEditHandle()},
                {"filter box", ::GetDlgItem(frame->GetFilterBar().m_hWnd, IDC_FILTER_TEXT)}};
    }
    // Rows whose names begin with the letter of Ctrl+F, so a stray "f" would pick one.
    void LoadPair()
    {
        LoadLeft("A=1\r\nFOO=2\r\nPATH=3\r\nXPATH=4\r\n");
        LoadRight("A=1\r\nFOO=5\r\nPATH=6\r\nXPATH=7\r\n");
        ClearReports();
    }
    // The user presses Ctrl+F, types into Find and lets go of Ctrl there, searches both
    // sides for text (when given) and cancels.
    void CtrlFThenFind(HWND focus, const wchar_t* text)
    {
        std::wstring what = text ? text : L"";
        bool opened = false;
        host.OnDialog(IDD_FIND_ENV_VARIABLE, [&opened, what](CDialog& dialog) {
            opened = true;
            BYTE keys[256] = {};
            ::GetKeyboardState(keys);
            keys[VK_CONTROL] = 0;
            ::SetKeyboardState(keys);
            if (!what.empty()) {
                ::SetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, what.c_str());
                ::CheckRadioButton(dialog.m_hWnd, IDC_FIND_LEFT, IDC_FIND_BOTH, IDC_FIND_BOTH);
                ScriptedModalHost::Press(dialog, IDC_FIND_NEXT);
            }
            ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
        });
        PressKey(focus, VK_CONTROL, 'F');
        EXPECT_TRUE(opened) << "Ctrl+F did not open Find";
    }
    // Alt+Backspace as the keyboard gives it: a system key with Alt held. Wine's edit
    // control looks for Alt in bit 13 of the key data instead of the context bit; a
    // repeat count with that bit carries it there too.
    void AltBackspace(HWND edit) { PressAltKey(edit, VK_BACK, 0x2001); }
};

// --- the editing keys in a text box

struct EditKeyCase {
    const char* name;
    BYTE modifier;
    UINT key;
    const wchar_t* text;      // the box's text after the key
    const wchar_t* clipboard; // the clipboard after the key
    std::pair<int, int> selection;
};

void PrintTo(const EditKeyCase& c, std::ostream* out) { *out << c.name; }

class TextBoxEditKeysTest : public TextBoxKeysTest, public testing::WithParamInterface<EditKeyCase> {};

TEST_P(TextBoxEditKeysTest, TheKeyEditsTheBoxAndRunsNoCommand)
{
    const EditKeyCase& c = GetParam();
    LoadPair();
    ClickRow(Left(), 2);
    for (const Box& box : Boxes()) {
        SCOPED_TRACE(box.name);
        ASSERT_NE(nullptr, box.edit);
        PutOnClipboard(kOnClipboard);
        ::SetWindowTextW(box.edit, kPath);
        ::SetFocus(box.edit);
        ::SendMessageW(box.edit, EM_SETSEL, kSelStart, kSelEnd);
        PressKey(box.edit, c.modifier, c.key);
        EXPECT_EQ(std::wstring(c.text), Text(box.edit));
        EXPECT_EQ(std::wstring(c.clipboard), ClipboardText());
        EXPECT_EQ(c.selection, Selection(box.edit));
        EXPECT_EQ(box.edit, ::GetFocus());
    }
    EXPECT_TRUE(host.DialogsOpened().empty()) << "a command of the view ran";
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"FOO=2", L"PATH=3", L"XPATH=4"}), Rows(Left()));
    EXPECT_EQ((RowList{2}), SelectedRows(Left()));
    EXPECT_TRUE(Notes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextBoxEditKeysTest,
    testing::Values(
        EditKeyCase{"CtrlC", VK_CONTROL, 'C', kPath, L"lists", {kSelStart, kSelEnd}},
        EditKeyCase{"CtrlInsert", VK_CONTROL, VK_INSERT, kPath, L"lists", {kSelStart, kSelEnd}},
        EditKeyCase{"CtrlX", VK_CONTROL, 'X', L"C:\\\\left.txt", L"lists", {kSelStart, kSelStart}},
        EditKeyCase{"ShiftDelete", VK_SHIFT, VK_DELETE, L"C:\\\\left.txt", L"lists", {kSelStart, kSelStart}},
        EditKeyCase{"CtrlV", VK_CONTROL, 'V', L"C:\\other\\left.txt", kOnClipboard, {kSelEnd, kSelEnd}},
        EditKeyCase{"ShiftInsert", VK_SHIFT, VK_INSERT, L"C:\\other\\left.txt", kOnClipboard, {kSelEnd, kSelEnd}},
        EditKeyCase{"Delete", 0, VK_DELETE, L"C:\\\\left.txt", kOnClipboard, {kSelStart, kSelStart}},
        EditKeyCase{"CtrlA", VK_CONTROL, 'A', kPath, kOnClipboard, {0, int(wcslen(kPath))}}),
    [](const testing::TestParamInfo<EditKeyCase>& info) { return std::string(info.param.name); });

TEST_F(TextBoxKeysTest, UndoTakesBackTheBoxsLastEdit)
{
    LoadPair();
    for (const Box& box : Boxes()) {
        SCOPED_TRACE(box.name);
        ::SetWindowTextW(box.edit, kPath);
        ::SendMessageW(box.edit, EM_SETSEL, kSelStart, kSelEnd);
        PressKey(box.edit, VK_CONTROL, 'X');
        ASSERT_EQ(L"C:\\\\left.txt", Text(box.edit));
        PressKey(box.edit, VK_CONTROL, 'Z');
        EXPECT_EQ(std::wstring(kPath), Text(box.edit)) << "Ctrl+Z";
        PressKey(box.edit, VK_CONTROL, 'X');
        AltBackspace(box.edit);
        EXPECT_EQ(std::wstring(kPath), Text(box.edit)) << "Alt+Backspace";
    }
    EXPECT_TRUE(host.DialogsOpened().empty());
}

TEST_F(TextBoxKeysTest, TheFrameKeysThatEditNoTextStillWorkInATextBox)
{
    LoadPair();
    std::wstring path = files_->Write(L"ctrl-o.txt", "A=1\r\nFOO=8\r\nPATH=3\r\nXPATH=9\r\n");
    AnswerSide(0);
    host.OnFileDialog([path](OPENFILENAMEW& request, bool) {
        wcscpy_s(request.lpstrFile, request.nMaxFile, path.c_str());
        return TRUE;
    });
    PressKey(view->PathBoxOf(SideId::Right).GetEditHandle(), VK_CONTROL, 'O');
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"FOO=8", L"PATH=3", L"XPATH=9"}), Rows(Left()));
}

// --- Ctrl+F

TEST_F(TextBoxKeysTest, CtrlFInAListKeepsWhatFindSelected)
{
    LoadPair();
    ClickRow(Left(), 0);
    CtrlFThenFind(Left().m_hWnd, L"PATH");
    EXPECT_EQ((RowList{2, 3}), SelectedRows(Left()));
    EXPECT_EQ((RowList{2, 3}), SelectedRows(Right()));
}

TEST_F(TextBoxKeysTest, CtrlFInAListWithoutASearchKeepsTheSelectedRow)
{
    LoadPair();
    ClickRow(Right(), 3);
    CtrlFThenFind(Right().m_hWnd, nullptr);
    EXPECT_EQ((RowList{3}), SelectedRows(Left()));
    EXPECT_EQ((RowList{3}), SelectedRows(Right()));
}

TEST_F(TextBoxKeysTest, CtrlFInATextBoxTypesNothingThere)
{
    LoadPair();
    // The filter box is the frame's: Ctrl+F there is no key of the view.
    std::vector<Box> boxes = Boxes();
    boxes.pop_back();
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        ::SetWindowTextW(box.edit, kPath);
        ::SetFocus(box.edit);
        ::SendMessageW(box.edit, EM_SETSEL, wcslen(kPath), wcslen(kPath));
        CtrlFThenFind(box.edit, nullptr);
        EXPECT_EQ(std::wstring(kPath), Text(box.edit));
    }
}

// --- Tab

TEST_F(TextBoxKeysTest, TabWalksEachSideBoxButtonsThenList)
{
    LoadPair();
    const std::vector<int> order = {IDC_LEFT_PATH,  IDC_LOAD_LEFT,  IDC_SAVE_LEFT,  IDC_LEFT_LIST,
                                    IDC_RIGHT_PATH, IDC_LOAD_RIGHT, IDC_SAVE_RIGHT, IDC_RIGHT_LIST};
    ::SetFocus(view->PathBoxOf(SideId::Left).GetEditHandle());
    std::vector<int> forward;
    for (size_t i = 0; i < order.size(); ++i) {
        forward.push_back(FocusedControl());
        PressKey(::GetFocus(), 0, VK_TAB);
    }
    EXPECT_EQ(order, forward);
    EXPECT_EQ(IDC_LEFT_PATH, FocusedControl()) << "Tab from the right list goes round to the left path box";

    std::vector<int> backward;
    for (size_t i = 0; i < order.size(); ++i) {
        PressKey(::GetFocus(), VK_SHIFT, VK_TAB);
        backward.push_back(FocusedControl());
    }
    EXPECT_EQ(std::vector<int>(order.rbegin(), order.rend()), backward);
}

// --- prompts

TEST_F(TextBoxKeysTest, RefreshAndNewSayWhatTheyDoInTheStatusBar)
{
    struct Prompt {
        UINT id;
        const wchar_t* text;
    };
    const Prompt prompts[] = {
        {ID_OPTION_REFRESH, L"Read one side again from the file of its last load"},
        {ID_FILE_NEW,
         L"Back the environment up again and restore the default safety settings; the lists keep their rows"},
    };
    HWND status = frame->GetStatusBar().GetSafeHwnd();
    for (const Prompt& prompt : prompts) {
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(prompt.id, MF_STRING), 0);
        wchar_t text[256] = {};
        ::SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(prompt.text, text) << "command " << prompt.id;
    }
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);

    // What they say is what they do.
    LoadPair();
    std::wstring changed = files_->Write(L"refreshed.txt", "A=1\r\nFOO=2\r\n");
    LoadRightPath(changed);
    files_->Write(L"refreshed.txt", "A=9\r\nFOO=2\r\nPATH=3\r\nXPATH=4\r\n");
    AnswerSide(1);
    Command(ID_OPTION_REFRESH);
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"FOO=2", L"PATH=3", L"XPATH=4"}), Rows(Left()));
    EXPECT_EQ((std::vector<std::wstring>{L"A=9", L"FOO=2", L"PATH=3", L"XPATH=4"}), Rows(Right()));
    Command(ID_FILE_NEW);
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"FOO=2", L"PATH=3", L"XPATH=4"}), Rows(Left()));
    EXPECT_EQ((std::vector<std::wstring>{L"A=9", L"FOO=2", L"PATH=3", L"XPATH=4"}), Rows(Right()));
}

} // namespace

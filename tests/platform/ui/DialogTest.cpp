// Dialogs from this program's own template, run through the modal host: the real
// window opens, OnInitDialog runs, DDX binds the controls and exchanges the radio
// group both ways, and the host's answer comes back from DoModal.
#include "CButton.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CListCtrl.h"
#include "ModalHost.h"
#include "ScriptedModalHost.h"

#include "resource.h"

#include <gtest/gtest.h>

namespace {

class ChoiceDialog : public CDialog {
public:
    ChoiceDialog() : CDialog(IDD_CHOICE) {}

    // Zero-based position in the radio group, or -1 for no choice. It is loaded into the controls
    // on opening and changed only when the dialog ends with OK.
    int m_choice = 1;
    CWnd m_note;
    CListCtrl m_rows;
    CEdit m_name;
    int initCount = 0;
    // Set: OK asks first and ends only on Yes.
    bool askOnOK = false;

protected:
    BOOL OnInitDialog() override
    {
        // The base call comes first because it runs the data exchange that binds m_note and m_rows
        // to their windows; before that the calls below would have no control to work on.
        CDialog::OnInitDialog();
        ++initCount;
        m_note.SetWindowText(L"ready");
        m_rows.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
        m_rows.InsertItem(0, L"alpha");
        return TRUE;
    }

    // One routine serves both directions, with dx telling which: members to controls on opening,
    // controls to members on OK. DDX_Radio is given only the first button of the group and works
    // with the position within it.
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_NOTE, m_note);
        DDX_Control(dx, IDC_ROWS, m_rows);
        DDX_Control(dx, IDC_NAME, m_name);
        DDX_Radio(dx, IDC_CHOICE_FIRST, m_choice);
    }

    void OnOK() override
    {
        // Returning without the base call keeps the dialog open; any answer other than Yes does
        // this.
        if (askOnOK && AfxMessageBox(L"Keep the changes?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        CDialog::OnOK();
    }
};

// The order matters: a position here is the same number that m_choice holds and that
// RadioCase::click selects.
const int kRadios[] = {IDC_CHOICE_FIRST, IDC_CHOICE_SECOND, IDC_CHOICE_THIRD};

std::vector<int> CheckedStates(CDialog& dialog)
{
    std::vector<int> states;
    // The state is asked of the real buttons and not of the member, so it shows what the exchange
    // did on screen.
    for (int id : kRadios)
        states.push_back(static_cast<int>(::SendDlgItemMessageW(dialog.m_hWnd, id, BM_GETCHECK, 0, 0)));
    return states;
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list view's window class has to be registered before a template containing one is
        // opened, or the dialog cannot be created.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
    }
    // Declared before scope, so the host is constructed first and outlives the scope that refers
    // to it.
    ScriptedModalHost host;
    ModalHostScope scope{host};
};

struct RadioCase {
    const char* name;
    int initial; // m_choice before DoModal
    int click;   // radio clicked by the step, -1 none
    int button;  // IDOK or IDCANCEL
    int choiceAfter;
};

// In the Cancel case, for example, the dialog opens with 1, the third button is clicked, and
// m_choice is still 1 afterwards because Cancel does not read the controls back.
const RadioCase kRadioCases[] = {
    {"click first then OK takes it", 1, 0, IDOK, 0},
    {"click third then OK takes it", 0, 2, IDOK, 2},
    {"Cancel keeps the member", 1, 2, IDCANCEL, 1},
    {"no choice shows none and stays none", -1, -1, IDOK, -1},
    {"untouched OK gives back what was loaded", 2, -1, IDOK, 2},
};

TEST_F(DialogTest, RadioGroupExchangesBothWaysAndDoModalReturnsTheButton)
{
    for (const RadioCase& c : kRadioCases) {
        SCOPED_TRACE(c.name);
        ChoiceDialog dialog;
        dialog.m_choice = c.initial;
        std::vector<int> shown;
        // The step runs inside DoModal, so it can safely use locals by reference. The states are
        // taken before the click and so show what was loaded from m_choice, not what the step
        // changed.
        host.OnDialog(IDD_CHOICE, [&](CDialog& d) {
            shown = CheckedStates(d);
            if (c.click >= 0)
                ::SendDlgItemMessageW(d.m_hWnd, kRadios[c.click], BM_CLICK, 0, 0);
            ScriptedModalHost::Press(d, c.button);
        });

        INT_PTR result = dialog.DoModal();

        EXPECT_EQ(c.button, result);
        EXPECT_EQ(c.choiceAfter, dialog.m_choice);
        // With initial 2 this becomes unchecked, unchecked, checked; with -1 all three stay
        // unchecked.
        std::vector<int> expected(3, BST_UNCHECKED);
        if (c.initial >= 0)
            expected[c.initial] = BST_CHECKED;
        EXPECT_EQ(expected, shown);
    }
    EXPECT_TRUE(host.Unexpected().empty());
}

TEST_F(DialogTest, InitDialogRunsAndControlsAreBoundWhileOpenAndReleasedAfter)
{
    ChoiceDialog dialog;
    HWND noteItem = nullptr;
    CString noteText, rowText;
    // Results are collected while the dialog is open and checked afterwards, because the windows
    // no longer exist once DoModal returns.
    bool noteBound = false, rowsBound = false, visible = false;
    host.OnDialog(IDD_CHOICE, [&](CDialog& d) {
        noteItem = ::GetDlgItem(d.m_hWnd, IDC_NOTE);
        // The binding is checked in both directions: the member holds the control's handle, and
        // the handle leads back to that very member.
        noteBound = dialog.m_note.m_hWnd == noteItem && CWnd::FromHandlePermanent(noteItem) == &dialog.m_note;
        rowsBound = CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, IDC_ROWS)) == &dialog.m_rows;
        noteText = d.GetDlgItemText(IDC_NOTE);
        rowText = dialog.m_rows.GetItemText(0, 0);
        visible = d.IsWindowVisible() != FALSE;
        ScriptedModalHost::Press(d, IDOK);
    });

    ASSERT_EQ(IDOK, dialog.DoModal());

    EXPECT_EQ(1, dialog.initCount);
    EXPECT_TRUE(noteBound);
    EXPECT_TRUE(rowsBound);
    EXPECT_EQ(CString(L"ready"), noteText);
    EXPECT_EQ(CString(L"alpha"), rowText);
    EXPECT_TRUE(visible);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_EQ(nullptr, dialog.m_note.m_hWnd);
    EXPECT_FALSE(::IsWindow(noteItem));
    EXPECT_EQ(std::vector<UINT>{IDD_CHOICE}, host.DialogsOpened());
}

TEST_F(DialogTest, TheSameObjectOpensAgainAndKeepsItsLastChoice)
{
    ChoiceDialog dialog;
    host.OnDialog(IDD_CHOICE, [&](CDialog& d) {
        ::SendDlgItemMessageW(d.m_hWnd, IDC_CHOICE_THIRD, BM_CLICK, 0, 0);
        ScriptedModalHost::Press(d, IDOK);
    });
    std::vector<int> shownSecondTime;
    // Steps for the same template are used in the order they were added, one for each DoModal.
    // This one clicks nothing, so the third button can be checked only because m_choice kept 2
    // from the first run.
    host.OnDialog(IDD_CHOICE, [&](CDialog& d) {
        shownSecondTime = CheckedStates(d);
        ScriptedModalHost::Press(d, IDOK);
    });

    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(IDOK, dialog.DoModal());

    EXPECT_EQ(2, dialog.initCount);
    EXPECT_EQ((std::vector<int>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}), shownSecondTime);
    EXPECT_EQ(2, dialog.m_choice);
}

TEST_F(DialogTest, CloseBoxEndsWithCancel)
{
    ChoiceDialog dialog;
    dialog.m_choice = 0;
    host.OnDialog(IDD_CHOICE, [&](CDialog& d) {
        ::SendDlgItemMessageW(d.m_hWnd, IDC_CHOICE_SECOND, BM_CLICK, 0, 0);
        // The second button has been clicked by now, so m_choice staying 0 shows that closing
        // discards the choice just as Cancel does.
        d.SendMessage(WM_CLOSE);
    });

    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(0, dialog.m_choice);
}

TEST_F(DialogTest, MissingTemplateGivesMinusOneWithoutOpening)
{
    CDialog dialog(IDD_MISSING);
    // -1 sets a dialog that could not be created apart from one that was cancelled.
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_TRUE(host.DialogsOpened().empty());
}

TEST_F(DialogTest, DialogWithoutAStepIsRefusedAndRecorded)
{
    ChoiceDialog dialog;
    // With no step queued the host answers IDCANCEL itself and notes the dialog as unexpected.
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    ASSERT_EQ(1u, host.Unexpected().size());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST_F(DialogTest, MessageBoxInsideADialogIsAnsweredByTheHost)
{
    ChoiceDialog dialog;
    dialog.askOnOK = true;
    bool stillOpenAfterNo = false;
    // Answers are given out in the order they are queued: the first press of OK gets No, the
    // second gets Yes.
    host.OnMessageBox(IDNO);
    host.OnMessageBox(IDYES);
    host.OnDialog(IDD_CHOICE, [&](CDialog& d) {
        ScriptedModalHost::Press(d, IDOK); // answered No: stays open
        // This has to be read between the two presses, since after DoModal the dialog has ended
        // either way.
        stillOpenAfterNo = !d.IsModalEnded();
        ScriptedModalHost::Press(d, IDOK); // answered Yes: ends
    });

    EXPECT_EQ(IDOK, dialog.DoModal());

    EXPECT_TRUE(stillOpenAfterNo);
    ASSERT_EQ(2u, host.MessageBoxes().size());
    EXPECT_EQ(CString(L"Keep the changes?"), host.MessageBoxes()[0].text);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), host.MessageBoxes()[0].type);
    EXPECT_TRUE(host.AllStepsUsed());
}

TEST_F(DialogTest, AfxMessageBoxLoadsAStringAndCaptionsWithTheProgramName)
{
    host.OnMessageBox(IDOK);
    EXPECT_EQ(IDOK, AfxMessageBox(IDS_QUESTION));
    ASSERT_EQ(1u, host.MessageBoxes().size());
    EXPECT_EQ(CString(L"Keep the changes?"), host.MessageBoxes()[0].text);
    // Without an application object the caption is the executable's name.
    EXPECT_EQ(CString(L"platform_ui_tests"), host.MessageBoxes()[0].caption);
}

// The production host's real modal loop, driven by keys that a timer posts once the
// loop runs: Enter presses the default button, Escape cancels.
struct KeyCase {
    const char* name;
    WPARAM key;
    INT_PTR result;
};

HWND g_keyTarget = nullptr;
// A timer callback receives no data of the caller's, so the key to post travels through this
// global, set before the timer starts.
WPARAM g_key = 0;

void CALLBACK PostKeyToOpenDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = ::FindWindowW(nullptr, L"Choice");
    // The timer may fire before the dialog exists. Returning without killing it means another try
    // at the next tick.
    if (!dialog)
        return;
    ::KillTimer(nullptr, id);
    // GetFocus sees only windows of the calling thread. The modal loop runs this callback on the
    // dialog's own thread, so the focused control is found and gets the key as it would from a
    // keyboard; the dialog itself is used when nothing has the focus.
    HWND focus = ::GetFocus();
    g_keyTarget = focus ? focus : dialog;
    ::PostMessageW(g_keyTarget, WM_KEYDOWN, g_key, 1);
    ::PostMessageW(g_keyTarget, WM_KEYUP, g_key, 0xC0000001);
}

// Uses no DialogTest fixture, so no scripted host is installed and DoModal runs its real loop.
// That is also why the common controls are registered here again.
TEST(ProductionModalHostTest, RealModalLoopTakesEnterAndEscape)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const KeyCase cases[] = {{"Enter", VK_RETURN, IDOK}, {"Escape", VK_ESCAPE, IDCANCEL}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceDialog dialog;
        dialog.m_choice = 0;
        g_key = c.key;
        ::SetTimer(nullptr, 0, 50, &PostKeyToOpenDialog);
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_EQ(0, dialog.m_choice);
        // The window must be gone before the next pass, because the timer callback finds the
        // dialog by this caption and would otherwise post to the old one.
        EXPECT_EQ(nullptr, ::FindWindowW(nullptr, L"Choice"));
    }
}

} // namespace

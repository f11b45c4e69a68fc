// The keys of the difference steps (F8 and F7 anywhere, Alt+Down and Alt+Up in a
// list), F3 for the last Find again and Delete in a list, pressed as the user presses
// them: through the message loop's pre-translation and the frame's accelerators.
#include "CommandsFixture.h"
#include "ProgramLoop.h"

#include "resource.h"

#include <string>
#include <vector>

using namespace cmdtest;

namespace {

using Texts = std::vector<std::wstring>;

// ExpectReported checks the source file named in each log line against this, so a refusal logged
// from elsewhere fails the test.
const wchar_t kNavigate[] = L"TallowinViewNavigate.cpp";

// Every test starts from fresh, empty lists and calls LoadPair itself, which lets a test press a
// key before anything is loaded.
class DifferenceKeysTest : public CommandsTest {
protected:
    // Rows 0..3: same, different, same, different.
    void LoadPair()
    {
        // Both sides hold the same four names, so no blank rows arise and row n is the same
        // variable left and right. Only B (row 1) and D (row 3) differ in value.
        LoadLeft("A=1\r\nB=1\r\nC=1\r\nD=1\r\n");
        LoadRight("A=1\r\nB=2\r\nC=1\r\nD=2\r\n");
        ASSERT_EQ(4u, Rows(Left()).size());
        // What loading reported is dropped here, so later checks see only what the key caused.
        ClearReports();
    }
    // A step selects the row in both lists, whichever list had the focus.
    void ExpectSelected(int row)
    {
        EXPECT_EQ(std::vector<int>{row}, SelectedRows(Left()));
        EXPECT_EQ(std::vector<int>{row}, SelectedRows(Right()));
    }
};

TEST_F(DifferenceKeysTest, EachKeyStepsAsItsButtonDoes)
{
    struct Case {
        const char* name;
        bool alt;
        UINT key;
        int from;     // the row clicked first
        // F7 from row 3 is expected to stay on 3: a step back from a clicked row counts that row
        // itself when it is different. From row 2, which is the same on both sides, Alt+Up goes on
        // to row 1.
        int selected; // afterwards
    } cases[] = {
        {"F8", false, VK_F8, 0, 1},
        {"Alt+Down", true, VK_DOWN, 2, 3},
        {"F7", false, VK_F7, 3, 3},
        {"Alt+Up", true, VK_UP, 2, 1},
    };
    LoadPair();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click sets where the step starts, so no case depends on where the one before it
        // ended.
        ClickRow(Right(), c.from);
        ClearReports();
        if (c.alt)
            PressAltKey(Right().m_hWnd, c.key);
        else
            PressKey(Right().m_hWnd, 0, c.key);
        ExpectSelected(c.selected);
        ExpectReported({}, {}, kNavigate);
    }
}

// The order of the cases matters: the first needs lists that nothing has been loaded into. The
// last expects the refusal without "in this mode" although the case before it switched to values,
// so it also relies on a load bringing back the full rows.
TEST_F(DifferenceKeysTest, TheKeysRefuseAsTheButtonsDo)
{
    struct Case {
        const char* name;
        bool alt;
        UINT key;
        bool load;
        UINT mode; // a display mode command first, or 0
        const wchar_t* text;
        const wchar_t* format;
    } cases[] = {
        {"F8, empty lists", false, VK_F8, false, 0, L"Empty list control.", L"Empty list control. %s, Line num - %d"},
        {"Alt+Up, names", true, VK_UP, true, ID_TOOL_KEY_ONLY, L"Can not find previous different item in this mode.",
         L"Can not find previous different item in this mode. %s, Line num - %d"},
        {"Alt+Down, values", true, VK_DOWN, true, ID_TOOL_VALUE_ONLY, L"Can not find next different item in this mode.",
         L"Can not find next different item in this mode. %s, Line num - %d"},
        {"F7 from the first row", false, VK_F7, true, 0, L"Previous difference not found.",
         L"Previous difference not found. %s, Line num - %d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.load) {
            // No row is clicked after the load, so the step starts at row 0. That row is the same
            // on both sides and has nothing above it, hence the refusal of F7.
            LoadPair();
            if (c.mode)
                Command(c.mode);
        }
        ClearReports();
        if (c.alt)
            PressAltKey(Left().m_hWnd, c.key);
        else
            PressKey(Left().m_hWnd, 0, c.key);
        ExpectReported({c.text}, {c.format}, kNavigate);
        EXPECT_TRUE(SelectedRows(Left()).empty());
    }
}

TEST_F(DifferenceKeysTest, AltDownInAPathBoxOpensItsDropDownAndStepsNothing)
{
    LoadPair();
    // A drop-down closes when its window stops being the active one, so the keys are
    // pressed only once the frame is the foreground window.
    ::SetForegroundWindow(frame->m_hWnd);
    // Activation is not immediate, so messages are pumped until it has happened. Going on without
    // it would let the drop-down close again and fail the test for a reason unrelated to the keys.
    ASSERT_TRUE(twtest::PumpUntilAsProgram([&] { return ::GetForegroundWindow() == frame->m_hWnd; }))
        << "the frame did not become the foreground window";
    for (AdvancedCombo* combo : {&view->PathBoxOf(SideId::Left), &view->PathBoxOf(SideId::Right)}) {
        // Alt+Down toggles a combo box's list, so the check after the key means something only if
        // the list starts closed.
        ASSERT_FALSE(combo->SendMessage(CB_GETDROPPEDSTATE));
        // The key goes to the combo's edit field, the window that has the focus when a user types
        // in the box.
        PressAltKey(combo->GetEditHandle(), VK_DOWN);
        EXPECT_TRUE(combo->SendMessage(CB_GETDROPPEDSTATE)) << "the drop-down did not open";
        // Closed by message, so that Alt+Up too meets a closed list.
        combo->SendMessage(CB_SHOWDROPDOWN, FALSE);
        PressAltKey(combo->GetEditHandle(), VK_UP);
        combo->SendMessage(CB_SHOWDROPDOWN, FALSE);
    }
    EXPECT_TRUE(SelectedRows(Left()).empty());
    // A step could move the search start without selecting a row; this catches that as well.
    EXPECT_EQ(0, view->m_nNextSearchStart);
    ExpectReported({}, {}, kNavigate);
}

// Unlike Alt with an arrow, F8 means nothing to a path box, so it steps from there too. With no
// row clicked, the first difference is row 1.
TEST_F(DifferenceKeysTest, F8InAPathBoxStepsToo)
{
    LoadPair();
    PressKey(view->PathBoxOf(SideId::Left).GetEditHandle(), 0, VK_F8);
    ExpectSelected(1);
}

TEST_F(DifferenceKeysTest, DeleteInAListDeletesItsSelectedRowWithoutAskingTheSide)
{
    LoadPair();
    ClickRow(Right(), 1); // B=2
    // No answer to Select Side is scripted: the side is that of the list with the focus.
    PressKey(Right().m_hWnd, 0, VK_DELETE);
    EXPECT_EQ(-1, MapRecord(Right(), L"B").state);
    EXPECT_NE(-1, MapRecord(Left(), L"B").state);
    EXPECT_EQ((Texts{L"A=1", L"B=1", L"C=1", L"D=1"}), Rows(Left()));
    // B still exists on the left, so its row stays with a blank on the right and the rows below
    // keep their places.
    EXPECT_EQ((Texts{L"A=1", L" ", L"C=1", L"D=2"}), Rows(Right()));
    EXPECT_TRUE(Notes().empty());
}

// Nothing is selected after a load. The refusal is reported twice, first by the edit code and then
// by its caller, and the two log lines name different source files, so ExpectReported, which takes
// one file, can't check them.
TEST_F(DifferenceKeysTest, DeleteRefusesAsEditsDeleteDoes)
{
    LoadPair();
    PressKey(Left().m_hWnd, 0, VK_DELETE);
    EXPECT_EQ((Texts{L"No item is selected in left side.", L"Failed to delete selected item."}), Notes());
    std::vector<std::wstring> logs = Logs();
    // Stops the test before logs[0] and logs[1] are read from a shorter list.
    ASSERT_EQ(2u, logs.size());
    EXPECT_TRUE(
        MatchesLogFormat(logs[0], L"No item is selected in left side. - %s, Line num - %d", L"TallowinViewEdit.cpp"));
    EXPECT_TRUE(MatchesLogFormat(logs[1], L"Failed to delete selected item : File name - %s, Line num - %d",
                                 L"TallowinViewDifferences.cpp"));
    EXPECT_EQ(4u, Rows(Left()).size());
}

TEST_F(DifferenceKeysTest, DeleteInAPathBoxEditsItsTextAndShiftDeleteInAListStaysCut)
{
    LoadPair();
    HWND edit = view->PathBoxOf(SideId::Left).GetEditHandle();
    ::SetWindowTextW(edit, L"abc");
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    // With the caret before the "a", Delete removes just that letter and leaves "bc".
    PressKey(edit, 0, VK_DELETE);
    wchar_t text[16] = {};
    ::GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(L"bc", text);
    EXPECT_EQ(4u, Rows(Left()).size());

    // Cut asks for the side first; cancelled, it does nothing.
    ClickRow(Left(), 1);
    // Queued before the key, because the dialog runs modally inside the key's handling.
    CancelSide();
    // If the Shift were ignored, this would be the plain Delete of a list, which removes B without
    // asking.
    PressKey(Left().m_hWnd, VK_SHIFT, VK_DELETE);
    EXPECT_NE(-1, MapRecord(Left(), L"B").state);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(DifferenceKeysTest, F3RepeatsTheLastFindOnTheRowsAsTheyAreNow)
{
    // No Find yet: F3 opens Find, as the first search.
    bool opened = false;
    // The flag is needed because a dialog that never opened would otherwise go unnoticed.
    host.OnDialog(IDD_FIND_ENV_VARIABLE, [&](CDialog& dialog) {
        opened = true;
        ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
    });
    PressKey(Left().m_hWnd, 0, VK_F3);
    EXPECT_TRUE(opened);

    LoadPair();
    host.OnDialog(IDD_FIND_ENV_VARIABLE, [](CDialog& dialog) {
        ::SetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, L"=2");
        ::CheckRadioButton(dialog.m_hWnd, IDC_FIND_LEFT, IDC_FIND_BOTH, IDC_FIND_RIGHT);
        ScriptedModalHost::Press(dialog, IDC_FIND_NEXT);
        // Find stays open after Find Next, so it has to be closed for the command to return.
        ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
    });
    Command(ID_SEARCH_FIND);
    // One search selects every match: B=2 in row 1 and D=2 in row 3.
    EXPECT_EQ((std::vector<int>{1, 3}), SelectedRows(Right()));

    // Other rows, the same search: right side, "=2", no dialog.
    LoadRight("C=2\r\nA=1\r\nB=1\r\nD=1\r\n");
    // Puts the selection on row 0, so that finding row 2 selected afterwards can only come from
    // F3.
    ClickRow(Left(), 0);
    ClearReports();
    PressKey(view->PathBoxOf(SideId::Left).GetEditHandle(), 0, VK_F3);
    // C is first in the new file but stands in row 2, opposite the left side's C. The search
    // therefore runs on the compared rows, not in file order and not on the rows found before.
    ASSERT_EQ(L"C=2", Right().Store().RowText(2).str());
    EXPECT_EQ(std::vector<int>{2}, SelectedRows(Right()));
    EXPECT_TRUE(Notes().empty());

    // And its refusal: nothing matches any more.
    LoadRight("A=1\r\nB=1\r\nC=1\r\nD=1\r\n");
    ClearReports();
    Command(ID_SEARCH_FIND_AGAIN);
    ExpectReported({L"No item matches..."}, {L"No item matches... %s, Line num - %d"}, L"FindEnvVariable.cpp");
}

} // namespace

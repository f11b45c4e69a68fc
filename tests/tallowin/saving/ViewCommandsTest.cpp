// The saving commands as the comparison view runs them: its Save buttons, the
// save-selected commands, the safety-mode object of its initial update with the
// environment backup, and the Path editor and new-variable dialogs it owns.
#include "SaftyMode.h"
#include "StockIds.h"
#include "TallowinView.h"
#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace savingtest;
using twtest::ReadBytes;
using twtest::WriteBytes;

namespace {

const wchar_t kBackup[] = L"C:\\SysEnvBackUp.txt";

// The view in a plain top-level window after its initial update, started with a
// variable of the test's own in this process's environment, which the backup lists.
class ViewCommands : public SavingViewTest {
protected:
    // The variable has to be set before OpenView, because the view's initial update starts the
    // backup that should list it. The old backup file is removed first, so a line found later
    // cannot come from an earlier run.
    void SetUp() override
    {
        SavingTest::SetUp();
        folder_ = FreshFolder(L"viewcommands");
        ASSERT_TRUE(twtest::RemoveFile(kBackup));
        ASSERT_TRUE(SetEnvironmentVariableW(L"TWTEST_BACKUP", L"from the view"));
        OpenView();
    }
    // The view goes first, while the notifier and the modal host it may call still exist; the base
    // class deletes them last. Deleting a registry value that a test never made does nothing.
    void TearDown() override
    {
        CloseView();
        SetEnvironmentVariableW(L"TWTEST_BACKUP", nullptr);
        DeleteRaw(EnvironmentScope::System, L"TWTEST_SEL");
        DeleteRaw(EnvironmentScope::User, L"TWTEST_NEW");
        SavingTest::TearDown();
    }
};

// The four cases run on one view and build on each other, so their order matters. The first
// removes the line without "=" from the left file, and that file then stays "A=1" to the end. The
// second cancels, which is why the third opens with choice 2 and the right file keeps its extra
// line until the fourth.
TEST_F(ViewCommands, SaveButtonsSaveTheirSideAndTheConfirmationKeepsItsLastChoice)
{
    std::wstring left = Load(true, "A=1\r\nnot a variable\r\n");
    std::wstring right = Load(false, "A=1\r\nnot a variable\r\n");
    struct Case {
        int button;        // Save-left or Save-right
        int expectedShown; // the choice the confirmation opens with
        int choice;        // the radio button pressed before Ok
        std::string leftFile, rightFile;
        // Compared in full, dots included: cancelling gives three dots on the right side and four
        // on the left.
        const wchar_t* notified;
    } cases[] = {
        {IDC_SAVE_LEFT, 0, IDC_SAVE_UPDATE_FILE, "A=1\r\n", "A=1\r\nnot a variable\r\n", L"File updated successfully"},
        {IDC_SAVE_RIGHT, 0, IDC_SAVE_CANCEL, "A=1\r\n", "A=1\r\nnot a variable\r\n", L"Cancelled..."},
        // One confirmation serves both sides and opens with the choice made last.
        {IDC_SAVE_LEFT, 2, IDC_SAVE_CANCEL, "A=1\r\n", "A=1\r\nnot a variable\r\n", L"Cancelled...."},
        {IDC_SAVE_RIGHT, 2, IDC_SAVE_UPDATE_FILE, "A=1\r\n", "A=1\r\n", L"File updated successfully"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.button == IDC_SAVE_LEFT ? "left " : "right ") << c.choice);
        notifier_->Clear();
        // Stays -1 if the confirmation never opens, which matches no expected choice.
        int shown = -1;
        // Capturing by reference is sound because the step runs inside Click, while shown and c
        // are still alive.
        host_.OnDialog(IDD_SAVE_VARIABLE, [&](CDialog& d) {
            shown = ShownChoice(d);
            ScriptedModalHost::Press(d, c.choice);
            ScriptedModalHost::Press(d, IDOK);
        });
        // The lines without "=" that the file update removes are asked about first.
        if (c.choice == IDC_SAVE_UPDATE_FILE)
            host_.OnMessageBox(IDYES);
        Click(c.button);
        EXPECT_TRUE(host_.AllStepsUsed()) << "the confirmation was shown";
        EXPECT_EQ(c.expectedShown, shown);
        EXPECT_EQ(c.leftFile, ReadBytes(left));
        EXPECT_EQ(c.rightFile, ReadBytes(right));
        EXPECT_EQ(std::vector<std::wstring>{c.notified}, Notified());
        // Holds after a cancelled save as well as after a finished one.
        EXPECT_TRUE(view_->m_SaveLeftButton.IsWindowEnabled());
        EXPECT_TRUE(view_->m_SaveRightButton.IsWindowEnabled());
    }
}

TEST_F(ViewCommands, AnEmptySideIsRefusedWithoutAConfirmation)
{
    // Nothing was loaded, so the right list has no rows to save.
    Click(IDC_SAVE_RIGHT);
    EXPECT_TRUE(host_.DialogsOpened().empty());
    EXPECT_EQ(std::vector<std::wstring>{L"List contain no data"}, Notified());
}

TEST_F(ViewCommands, SaveSelectedCommandsWriteTheSelectedRowOfTheirSide)
{
    Load(true, "TWTEST_SEL=from left\r\n");
    Load(false, "TWTEST_SEL=from right\r\n");
    for (ListCtrlEx* list : {&view_->ListOf(SideId::Left), &view_->ListOf(SideId::Right)})
        list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    struct Case {
        UINT command;
        int selectSide; // the Select Side answer, 0 when it is not asked
        const wchar_t* written;
    } cases[] = {
        {ID_FILE_SAVE_LEFT_SELECTED, 0, L"from left"},
        {ID_FILE_SAVE_RIGHT_SELECTED, 0, L"from right"},
        {ID_TOOL_SAVE, IDC_LEFT_SIDE_RADIO, L"from left"},
        {ID_TOOL_SAVE, IDC_RIGHT_SIDE_RADIO, L"from right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.selectSide);
        notifier_->Clear();
        if (c.selectSide) {
            host_.OnDialog(IDD_SELECT_SIDE, [&](CDialog& d) {
                ScriptedModalHost::Press(d, c.selectSide);
                ScriptedModalHost::Press(d, IDOK);
            });
        }
        Command(c.command);
        EXPECT_TRUE(host_.AllStepsUsed());
        EXPECT_EQ(c.written, ReadRaw(EnvironmentScope::System, L"TWTEST_SEL").text);
        EXPECT_EQ(std::vector<std::wstring>{L"Successfully updated registry."}, Notified());
    }
}

TEST_F(ViewCommands, InitialUpdateMakesTheSafetyModeAndBacksTheEnvironmentUp)
{
    ASSERT_NE(nullptr, view_->m_pSaftyMode);
    EXPECT_NE(nullptr, view_->m_pSaftyMode->GetBackupThreadHandle()) << "the backup was started";
    // The backup runs on its own thread, so the file is polled for up to 60 seconds. The line
    // breaks on both ends of the searched text make it match a whole line, not the tail of a
    // longer name or the start of a longer value.
    bool listed = probe::WaitUntil(
        [&] { return ReadBytes(kBackup).find("\r\nTWTEST_BACKUP=from the view\r\n") != std::string::npos; }, 60000);
    EXPECT_TRUE(listed) << "backup file: " << ReadBytes(kBackup);

    // A new document starts again from the default settings.
    view_->m_pSaftyMode->m_bWarnBeforeRegistryUpdate = false;
    // Both settings now hold the opposite of the values expected below, so the checks can tell a
    // real reset from settings left alone.
    view_->m_pSaftyMode->m_bRestartAfterUpdate = true;
    view_->OnInitialUpdate();
    // Fetched through the view again, because the second initial update may have put another
    // object in its place.
    ASSERT_NE(nullptr, view_->m_pSaftyMode);
    EXPECT_TRUE(view_->m_pSaftyMode->m_bWarnBeforeRegistryUpdate);
    EXPECT_FALSE(view_->m_pSaftyMode->m_bRestartAfterUpdate);
    EXPECT_NE(nullptr, view_->m_pSaftyMode->GetBackupThreadHandle());
    EXPECT_TRUE(Notified().empty());
}

TEST_F(ViewCommands, BothSafetyModeCommandsShowTheViewsOwnSettings)
{
    // Each command turns the restart setting over; the second sees the first's choice.
    const UINT commands[] = {ID_TOOL_SAFE_MODE, ID_SAFE_MODE_SETTING};
    // Follows the setting the view should hold: the first dialog opens unchecked and leaves it
    // true, the second opens checked and leaves it false.
    bool restart = false;
    for (UINT command : commands) {
        SCOPED_TRACE(command);
        // 99 is no button state, so a dialog that never opened cannot pass as unchecked.
        UINT shown = 99;
        host_.OnDialog(IDD_SAFTY_MODE, [&](CDialog& d) {
            shown = IsDlgButtonChecked(d, IDC_SAFTY_RESTART);
            ScriptedModalHost::Press(d, IDC_SAFTY_RESTART);
            ScriptedModalHost::Press(d, IDOK);
        });
        Command(command);
        EXPECT_EQ(static_cast<UINT>(restart ? BST_CHECKED : BST_UNCHECKED), shown);
        restart = !restart;
        EXPECT_EQ(restart, view_->m_pSaftyMode->m_bRestartAfterUpdate);
    }
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(ViewCommands, WithoutASafetyModeObjectItsCommandsReportTheFailure)
{
    delete view_->m_pSaftyMode;
    // Without this the commands, and later the closing view, would be left with a pointer to the
    // deleted object.
    view_->m_pSaftyMode = nullptr;
    for (UINT command : {ID_TOOL_SAFE_MODE, ID_SAFE_MODE_SETTING}) {
        SCOPED_TRACE(command);
        notifier_->Clear();
        // Cleared for each command, so the single entry counted below belongs to this one. The
        // prefix stops before the line number, which leaves the view's source free to move.
        twtest::LogFile::Remove();
        Command(command);
        EXPECT_TRUE(host_.DialogsOpened().empty());
        EXPECT_EQ(std::vector<std::wstring>{L"Unexpected error. Failed to show safty mode dialog"}, Notified());
        EXPECT_EQ(1u, LogStartingWith(L"Unexpected error. Failed to show safty mode dialog. "
                                      L".\\TallowinViewSave.cpp, Line num - ")
                          .size());
    }
}

TEST_F(ViewCommands, PathEditorAndNewVariableCommandsOpenTheViewsDialogs)
{
    std::wstring caption;
    host_.OnDialog(IDD_PATH_EDITOR, [&](CDialog& d) {
        caption = d.GetWindowText().str();
        d.SendMessage(WM_CLOSE);
    });
    Command(ID_TOOL_PATH_EDITOR);
    EXPECT_EQ(L"Path Editor", caption);

    host_.OnDialog(IDD_ADD_NEW_ENV_VARIABLE, [&](CDialog& d) {
        caption = d.GetWindowText().str();
        SetDlgItemTextW(d, IDC_NEW_VAR_NAME, L"TWTEST_NEW");
        SetDlgItemTextW(d, IDC_NEW_VAR_VALUE, L"from the view");
        // Adding does not end the script: Cancel then closes the dialog, and the value must still
        // be in the registry afterwards.
        ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
        ScriptedModalHost::Press(d, IDCANCEL);
    });
    Command(ID_OPTION_ADD_NEW);
    EXPECT_EQ(L"New System Variable", caption);
    EXPECT_TRUE(host_.AllStepsUsed());
    // Looked up under the user scope, from which TearDown deletes it.
    EXPECT_EQ(L"from the view", ReadRaw(EnvironmentScope::User, L"TWTEST_NEW").text);
    EXPECT_EQ(std::vector<std::wstring>{L"variable updated."}, Notified());
}

} // namespace

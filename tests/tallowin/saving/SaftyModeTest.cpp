// The safety settings, their dialog, the environment backup through the real command
// interpreter, and the restart request (replaced: nothing restarts).
#include "SaftyMode.h"

#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

using namespace savingtest;

namespace {

// Scripts the settings dialog to check its defaults and how OK and Cancel treat the choices, then
// runs a real backup and a recorded restart request. Run registers a handler with the modal host
// and then opens the dialog, so the handler does its reading and clicking inside DoModal. The
// backup test polls the file it expects, since the listing may arrive after the call returns. The
// Restart fixture swaps in a function that records its arguments, and puts the previous one back
// afterwards.
class SafetyMode : public SavingTest {
protected:
    struct Shown {
        UINT warning = 0, backup = 0, restart = 0;
        bool backupEnabled = true;
        std::wstring caption;
    };
    // Opens the dialog, notes what it shows, clicks the named check boxes and ends
    // with button.
    INT_PTR Run(SaftyMode& mode, Shown& shown, std::vector<int> clicks, int button)
    {
        // Must be registered before DoModal, which does not return until the dialog has ended. The
        // handler runs within that call, so holding shown by reference is enough.
        host_.OnDialog(IDD_SAFTY_MODE, [&, clicks, button](CDialog& d) {
            // The states are read before any click, so shown describes the dialog as it opened.
            shown.warning = IsDlgButtonChecked(d, IDC_SAFTY_WARNING);
            shown.backup = IsDlgButtonChecked(d, IDC_SAFTY_BACKUP);
            shown.restart = IsDlgButtonChecked(d, IDC_SAFTY_RESTART);
            shown.backupEnabled = IsWindowEnabled(GetDlgItem(d, IDC_SAFTY_BACKUP)) != FALSE;
            shown.caption = d.GetWindowText().str();
            for (int id : clicks)
                ScriptedModalHost::Press(d, id);
            ScriptedModalHost::Press(d, button);
        });
        return mode.DoModal();
    }
};

TEST_F(SafetyMode, StartsWithWarningAndBackupOnAndRestartOff)
{
    SaftyMode mode;
    Shown shown;
    EXPECT_EQ(IDCANCEL, Run(mode, shown, {}, IDCANCEL));
    EXPECT_EQ(L"Safty mode settings", shown.caption);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), shown.warning);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), shown.backup);
    EXPECT_FALSE(shown.backupEnabled) << "the backup cannot be turned off";
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), shown.restart);
}

TEST_F(SafetyMode, OkTakesTheChoicesAndCancelKeepsThePreviousOnes)
{
    SaftyMode mode;
    Shown shown;
    // The disabled backup box does not take the click.
    EXPECT_EQ(IDOK, Run(mode, shown, {IDC_SAFTY_WARNING, IDC_SAFTY_BACKUP, IDC_SAFTY_RESTART}, IDOK));
    EXPECT_FALSE(mode.m_bWarnBeforeRegistryUpdate);
    EXPECT_TRUE(mode.m_bAutomaticBackup);
    EXPECT_TRUE(mode.m_bRestartAfterUpdate);

    // The boxes open as OK left them, warning off and restart on. Both clicks flip them, and
    // Cancel must drop the flipped states.
    EXPECT_EQ(IDCANCEL, Run(mode, shown, {IDC_SAFTY_WARNING, IDC_SAFTY_RESTART}, IDCANCEL));
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), shown.warning) << "the dialog shows the current settings";
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), shown.restart);
    EXPECT_FALSE(mode.m_bWarnBeforeRegistryUpdate);
    EXPECT_TRUE(mode.m_bRestartAfterUpdate);

    // A new start (a new object) begins with the defaults again.
    SaftyMode next;
    EXPECT_TRUE(next.m_bWarnBeforeRegistryUpdate);
    EXPECT_TRUE(next.m_bAutomaticBackup);
    EXPECT_FALSE(next.m_bRestartAfterUpdate);
}

TEST_F(SafetyMode, BackupHasTheCommandInterpreterListTheEnvironmentIntoTheBackupFile)
{
    const wchar_t backup[] = L"C:\\SysEnvBackUp.txt";
    // A file left by an earlier run could otherwise satisfy the search below.
    ASSERT_TRUE(twtest::RemoveFile(backup));
    // The interpreter lists the environment it inherits from this process.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TWTEST_BACKUP", L"from the comparer"));
    {
        // The inner scope destroys the object before the file is checked, so the backup has to
        // complete without it.
        SaftyMode mode;
        EXPECT_TRUE(mode.BackupVariables());
        EXPECT_NE(nullptr, mode.GetBackupThreadHandle());
        EXPECT_NE(0u, mode.GetBackupThreadId());
    }
    // Waits up to 60 seconds. The line breaks on both sides of the text make it match a whole
    // line, not part of another variable's value or a half-written line.
    bool listed = probe::WaitUntil(
        [&] { return twtest::ReadBytes(backup).find("\r\nTWTEST_BACKUP=from the comparer\r\n") != std::string::npos; },
        60000);
    EXPECT_TRUE(listed) << "backup file: " << twtest::ReadBytes(backup);
    // Takes the variable out of this process again, so later tests do not inherit it.
    SetEnvironmentVariableW(L"TWTEST_BACKUP", nullptr);
    EXPECT_TRUE(Notified().empty());
}

UINT g_restartFlags = 0;
DWORD g_restartReason = 0;
int g_restarts = 0;
// What the recorder returns to RestartSystem. SetUp resets only the counter, so each test sets
// this answer itself.
BOOL g_restartAnswer = TRUE;

BOOL RecordRestart(UINT flags, DWORD reason)
{
    ++g_restarts;
    g_restartFlags = flags;
    g_restartReason = reason;
    return g_restartAnswer;
}

class Restart : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        g_restarts = 0;
        // The setter hands back the request it replaces, which TearDown needs in order to restore
        // it.
        previous_ = SaftyMode::SetRestartRequest(&RecordRestart);
    }
    void TearDown() override
    {
        SaftyMode::SetRestartRequest(previous_);
        SavingTest::TearDown();
    }
    SaftyMode::RestartRequest previous_ = nullptr;
};

TEST_F(Restart, AsksWindowsToRebootForAnEnvironmentChange)
{
    g_restartAnswer = TRUE;
    SaftyMode mode;
    EXPECT_TRUE(mode.RestartSystem());
    EXPECT_EQ(1, g_restarts);
    EXPECT_EQ(static_cast<UINT>(EWX_REBOOT), g_restartFlags);
    EXPECT_EQ(12u, g_restartReason);
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(Restart, ARefusedRestartIsShownInAMessageBoxAndLogged)
{
    g_restartAnswer = FALSE;
    // The answer is queued before the call, because the message box opens inside RestartSystem.
    host_.OnMessageBox(IDOK);
    SaftyMode mode;
    EXPECT_FALSE(mode.RestartSystem());
    ASSERT_EQ(1u, host_.MessageBoxes().size());
    EXPECT_EQ(CString(L"Failed to restart windows"), host_.MessageBoxes()[0].text);
    EXPECT_EQ(1u, LogStartingWith(L"Failed to restart windows .\\SaftyMode.cpp, Line num - ").size());
    EXPECT_TRUE(Notified().empty());
}

} // namespace

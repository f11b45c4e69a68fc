/*
 * Swaps the process end for a recorder, so a report made in the test's own process leaves its exit
 * code in a shared list and the test goes on. Tests with child processes keep the real end and
 * read the child's dialog from outside.
 */
#include "ReportingFixture.h"

#include "LogFile.h"
#include "resource.h"

namespace reporttest {

std::vector<int> g_exitCodes;

namespace {
void RecordExit(int code) { g_exitCodes.push_back(code); }
} // namespace

void RecordedReports::SetUp()
{
    g_exitCodes.clear();
    previousEnd_ = SetProcessEndHook(&RecordExit);
    ASSERT_TRUE(twtest::LogFile::Remove());
    twtest::RemoveDumpFiles();
}

void RecordedReports::TearDown()
{
    SetProcessEndHook(previousEnd_);
    twtest::LogFile::Remove();
    twtest::RemoveDumpFiles();
}

void ReportsInChildren::SetUp()
{
    ASSERT_TRUE(twtest::LogFile::Remove());
    twtest::RemoveDumpFiles();
}

void ReportsInChildren::TearDown()
{
    twtest::LogFile::Remove();
    twtest::RemoveDumpFiles();
}

void ReadChildReport(const probe::Process& child, HWND& dialog, std::vector<std::wstring>& rows)
{
    dialog = probe::WaitForTopWindow(child.info.dwProcessId, L"EXCEPTION...", 20000);
    ASSERT_NE(nullptr, dialog);
    // A window can be found before it is shown, so visibility gets its own wait.
    ASSERT_TRUE(probe::WaitUntil([&] { return ::IsWindowVisible(dialog) != FALSE; }, 20000));
    rows = probe::ReadListViewRows(::GetDlgItem(dialog, IDC_EXCEPTION_LIST));
}

} // namespace reporttest

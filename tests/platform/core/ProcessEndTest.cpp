/*
 * Tests ending the process through AfxEndProcess and finding the executable's folder. A real exit
 * would take the test runner with it, so the tests either put RecordRequest in as the hook and
 * look at the recorded codes, or run a named child routine through twtest::RunChild and check its
 * exit code. The child leaves marker files in the parent's temporary folder as proof of what ran
 * during its exit.
 */
#include "ChildProcess.h"
#include "ModulePath.h"
#include "ProcessEnd.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> g_requests;

void RecordRequest(int exitCode) { g_requests.push_back(exitCode); }

std::wstring g_markerFolder;

void MarkExitHandler() { WriteRawFile(g_markerFolder + L"\\exit-handler", "ran"); }

struct MarkOnDestruction {
    ~MarkOnDestruction() { WriteRawFile(g_markerFolder + L"\\static-destructor", "ran"); }
};

} // namespace

// Ends through the real seam; 99 would mean the seam returned.
TW_CHILD_ROUTINE(EndProcessWithCode)
{
    g_markerFolder = argument;
    std::atexit(MarkExitHandler);
    // A static, because exiting the process does not unwind the stack and a plain local would
    // never be destroyed. It is constructed after g_markerFolder, so it is destroyed before it,
    // while the folder name is still usable.
    static MarkOnDestruction marker;
    AfxEndProcess(0);
    return 99;
}

// 0 when the executable's folder is the folder named by the argument.
TW_CHILD_ROUTINE(ReportModuleFolder)
{
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    if (CString(current).CompareNoCase(GetModuleFolder()) == 0)
        return 2; // the case would not show anything
    return GetModuleFolder().CompareNoCase(argument.c_str()) == 0 ? 0 : 1;
}

TEST(ProcessEnd, ReplacedSeamSeesTheRequestAndTheTestGoesOn)
{
    g_requests.clear();
    ProcessEndHook previous = SetProcessEndHook(RecordRequest);
    AfxEndProcess(0);
    AfxEndProcess(3);
    // Setting a hook returns the one it replaces, so restoring the previous hook also proves that
    // RecordRequest was installed.
    EXPECT_EQ(SetProcessEndHook(previous), &RecordRequest);
    EXPECT_EQ(g_requests, (std::vector<int>{0, 3}));
}

TEST(ProcessEnd, RealSeamExitsWithTheCodeAndRunsExitHandlers)
{
    TempFolder folder;
    EXPECT_EQ(twtest::RunChild(L"EndProcessWithCode", folder.Path()), 0);
    EXPECT_EQ(ReadRawFile(folder.Path() + L"\\exit-handler"), "ran");
    EXPECT_EQ(ReadRawFile(folder.Path() + L"\\static-destructor"), "ran");
}

TEST(ModuleFolder, IsTheExecutablesFolderWhateverTheWorkingFolder)
{
    CString folder = GetModuleFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_NE(folder[folder.GetLength() - 1], L'\\');
    EXPECT_NE(GetFileAttributesW(folder + L"\\platform_core_tests.exe"), INVALID_FILE_ATTRIBUTES);

    TempFolder elsewhere;
    EXPECT_EQ(twtest::RunChild(L"ReportModuleFolder", folder.GetString(), elsewhere.Path()), 0);
}

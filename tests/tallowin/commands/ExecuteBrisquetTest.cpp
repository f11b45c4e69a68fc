// Execute Brisquet end to end: the real Tallowin.exe, started from a folder with
// Brisquet.exe beside it, greets a notifier that runs and starts one when none does.
#include "BrisquetStandIn.h"
#include "ListViewProbe.h"
#include "LogFile.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring AppFolder() { return probe::OwnFolder() + L"\\app"; }

// Every top-level window captioned "Brisquet".
std::vector<HWND> NotifierWindows()
{
    std::vector<HWND> found;
    for (HWND window = ::FindWindowExW(nullptr, nullptr, nullptr, L"Brisquet"); window;
         window = ::FindWindowExW(nullptr, window, nullptr, L"Brisquet"))
        found.push_back(window);
    return found;
}

std::wstring ImageOf(HWND window)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return std::wstring();
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    ::QueryFullProcessImageNameW(process, 0, path, &size);
    ::CloseHandle(process);
    return path;
}

class ExecuteBrisquetEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        if (!twtest::FileExists(AppFolder() + L"\\Tallowin.exe") ||
            !twtest::FileExists(AppFolder() + L"\\Brisquet.exe"))
            GTEST_SKIP() << "Tallowin.exe and Brisquet.exe are not built beside this program";
        ASSERT_TRUE(NotifierWindows().empty()) << "a notifier window is up already";
        twtest::RemoveFile(twtest::LogFile::PathIn(AppFolder()));
    }
    // Starts Tallowin.exe from its folder and waits for its main window.
    HWND StartTallowin()
    {
        if (!tallowin.Start(L"\"" + AppFolder() + L"\\Tallowin.exe\"", AppFolder()))
            return nullptr;
        return probe::WaitForTopWindow(tallowin.info.dwProcessId, L"Tallowin", 30000);
    }
    probe::Process tallowin;
};

TEST_F(ExecuteBrisquetEndToEnd, ARunningNotifierIsGreetedAndNoOtherIsStarted)
{
    twtest::BrisquetStandIn notifier;
    HWND frame = StartTallowin();
    ASSERT_NE(nullptr, frame) << "Tallowin's window did not appear";
    notifier.Clear();
    ::PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_OPTION_EXECUTE_BRISQUET, 0), 0);
    auto greeted = [&] {
        for (const std::wstring& text : notifier.Texts())
            if (text == L"Hey iam here...")
                return true;
        return false;
    };
    EXPECT_TRUE(probe::WaitUntil(greeted, 20000)) << testing::PrintToString(notifier.Texts());
    // The frame answers once the command's handler is over; a notifier it started by
    // then would run already, though its window might not be up yet.
    DWORD_PTR answer = 0;
    EXPECT_NE(0, ::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 20000, &answer));
    EXPECT_FALSE(probe::AnyProcessRunning({L"Brisquet.exe"})) << "a notifier was started";
    EXPECT_EQ(1u, NotifierWindows().size()) << "a second notifier was started";
}

TEST_F(ExecuteBrisquetEndToEnd, WithoutANotifierTheOneBesideTheProgramIsStarted)
{
    HWND frame = StartTallowin();
    ASSERT_NE(nullptr, frame) << "Tallowin's window did not appear";
    ::PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_OPTION_EXECUTE_BRISQUET, 0), 0);
    ASSERT_TRUE(probe::WaitUntil([] { return !NotifierWindows().empty(); }, 30000)) << "no notifier was started";
    HWND started = NotifierWindows().front();
    std::wstring image = ImageOf(started);
    std::wstring expected = AppFolder() + L"\\Brisquet.exe";
    EXPECT_EQ(0, _wcsicmp(expected.c_str(), image.c_str())) << testing::PrintToString(image);

    // The notifier was started by this test's Tallowin: end it here.
    DWORD pid = 0;
    ::GetWindowThreadProcessId(started, &pid);
    if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        ::TerminateProcess(process, 0);
        ::WaitForSingleObject(process, 10000);
        ::CloseHandle(process);
    }
}

} // namespace

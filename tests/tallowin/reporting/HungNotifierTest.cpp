// A window captioned "Brisquet" that has stopped answering, in a process of its own
// (as a hung program bearing the caption would be, or Brisquet held by its own crash
// dialog): a notification waits a bounded time for it, then counts as no Brisquet.
#include "ErrorNotifier.h"
#include "Report.h"

#include "ChildProcess.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using twtest::LogFile;

namespace {

// Longer than any bounded wait, and as long as such a window held Tallowin before.
const DWORD kHangMilliseconds = 70000;

// argument: the name stem of the two events the test made ("_ready", "_release").
// Makes the window, says so, and then takes no message until it is released.
TW_CHILD_ROUTINE(HungNotifierWindow)
{
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, (argument + L"_ready").c_str());
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, (argument + L"_release").c_str());
    if (!ready || !release)
        return 2;
    HWND window =
        CreateWindowExW(0, L"STATIC", L"Brisquet", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!window)
        return 3;
    SetEvent(ready);
    WaitForSingleObject(release, kHangMilliseconds);
    DestroyWindow(window);
    CloseHandle(ready);
    CloseHandle(release);
    return 0;
}

bool IsNotRunningLine(const std::wstring& message)
{
    return twtest::IsLogLine(message, L"Currently Brisquet is not running. .\\ErrorNotifier.cpp, Line num - ");
}

class HungNotifier : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LogFile::Remove());
        ASSERT_EQ(nullptr, FindWindowW(nullptr, L"Brisquet")) << "another notifier window is up";
        std::wstring stem = L"TwHungNotifier" + std::to_wstring(GetCurrentProcessId());
        ready_ = CreateEventW(nullptr, TRUE, FALSE, (stem + L"_ready").c_str());
        release_ = CreateEventW(nullptr, TRUE, FALSE, (stem + L"_release").c_str());
        ASSERT_TRUE(ready_ && release_);
        ASSERT_TRUE(twtest::StartChild(child_, L"HungNotifierWindow", stem));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready_, 30000)) << "the hung window was not made";
        ASSERT_NE(nullptr, FindWindowW(nullptr, L"Brisquet"));
    }
    void TearDown() override
    {
        if (release_)
            SetEvent(release_);
        DWORD code = 1;
        EXPECT_TRUE(child_.WaitForExit(30000, &code));
        EXPECT_EQ(0u, code);
        if (ready_)
            CloseHandle(ready_);
        if (release_)
            CloseHandle(release_);
        LogFile::Remove();
    }

    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    probe::Process child_;
};

TEST_F(HungNotifier, EachNotificationCostsABoundedWaitAndLogsThatBrisquetIsNotRunning)
{
    struct Case {
        const char* name;
        std::function<void()> report;
        std::vector<std::wstring> otherLines; // what the caller logs after the notifier line
    } cases[] = {
        {"the notifier channel alone", [] { ErrorNotifier::NotifyError(CString(L"Failed to open file")); }, {}},
        {"notify, then log",
         [] { Report::NotifyAndLog(L"Failed to Save", L"Failed to Save - %s, Line num - %d", "x/Caller.cpp", 7); },
         {L"Failed to Save - .\\Caller.cpp, Line num - 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LogFile::Remove());
        DWORD start = GetTickCount();
        c.report();
        DWORD spent = GetTickCount() - start;
        // Loosely: the bound is about a second, a hung window used to cost a minute.
        EXPECT_LT(spent, 20000u);
        std::vector<std::wstring> messages = LogFile::Messages();
        ASSERT_EQ(1u + c.otherLines.size(), messages.size());
        EXPECT_TRUE(IsNotRunningLine(messages[0])) << std::string(messages[0].begin(), messages[0].end());
        EXPECT_EQ(c.otherLines, std::vector<std::wstring>(messages.begin() + 1, messages.end()));
    }
    EXPECT_TRUE(child_.Running()) << "the hung window is still there, and was only given up on";
}

} // namespace

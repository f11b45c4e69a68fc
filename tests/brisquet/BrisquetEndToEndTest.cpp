// The real Brisquet.exe in a process of its own, driven from outside as Tallowin
// drives it: found by its caption, sent texts by WM_COPYDATA, ended by its Exit
// command. Whether its icon is in the notification area is asked of the shell: a
// NIM_MODIFY that changes nothing (same tip) succeeds only for an icon the shell
// holds. How the icon went away is read from the test build's log.
#include "BrisquetProcess.h"
#include "ListViewProbe.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

using namespace brisquettest;

// Does the shell hold icon id of window?
bool ShellHasIcon(HWND window, UINT id)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    data.uFlags = NIF_TIP;
    lstrcpynW(data.szTip, L"watching...", ARRAYSIZE(data.szTip));
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

LRESULT SendText(HWND target, const std::wstring& units, DWORD byteCount)
{
    COPYDATASTRUCT block{0, byteCount, const_cast<wchar_t*>(units.data())};
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_NORMAL, kWait, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

class BrisquetProcessTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBrisquet(brisquet, L"Brisquet.exe", frame, view)); }
    probe::Process brisquet;
    HWND frame = nullptr;
    HWND view = nullptr;
};

TEST_F(BrisquetProcessTest, HiddenFrameIsFoundByItsCaptionAlone)
{
    // By caption alone, as Tallowin finds it (other test programs may hold such
    // windows too, so ours is looked for among them).
    bool found = false;
    for (HWND window = nullptr; (window = ::FindWindowExW(nullptr, window, nullptr, L"Brisquet"));)
        found = found || window == frame;
    EXPECT_TRUE(found);
    EXPECT_FALSE(::IsWindowVisible(frame));
    EXPECT_TRUE(probe::WaitUntil([&] { return ShellHasIcon(view, 1); }, kWait));
}

struct TextCase {
    const char* name;
    std::wstring units;
    DWORD byteCount;
};

TEST_F(BrisquetProcessTest, EveryTextIsAcceptedAndBrisquetKeepsRunning)
{
    std::wstring thousand(1000, L'x');
    const TextCase cases[] = {
        {"0 bytes", L"", 0},
        {"7 bytes", L"abcdef", 7},
        {"a zero in the middle", std::wstring(L"abc\0def", 7), 14},
        {"1000 characters", thousand, 2000},
        {"first of two", L"first of two", 24},
        {"second of two", L"second of two", 26},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(0, SendText(frame, c.units, c.byteCount));
        EXPECT_TRUE(brisquet.Running());
    }
    EXPECT_TRUE(ShellHasIcon(view, 1));
}

TEST_F(BrisquetProcessTest, ExitCommandEndsTheProcessAndTakesTheIconAway)
{
    ASSERT_TRUE(probe::WaitUntil([&] { return ShellHasIcon(view, 1); }, kWait));
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(view, WM_COMMAND, MAKEWPARAM(kExit, 0), 0, SMTO_NORMAL, kWait, &ignored);
    DWORD code = 1;
    ASSERT_TRUE(brisquet.WaitForExit(kWait, &code));
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(ShellHasIcon(view, 1));
}

// Wine's shell forgets the icons of a window that is gone, so the check above cannot
// tell a removed icon from a forgotten one. The test build of Brisquet logs each
// notification-area call: the icon must be deleted, last, by Brisquet itself.
using twtest::ReadCompleteLines;

TEST(BrisquetIconLogTest, IconIsAddedModifiedAndDeletedByBrisquetItself)
{
    std::wstring folder = probe::OwnFolder();
    std::wstring log = folder + L"\\BrisquetTrayLog.txt";
    ::DeleteFileW(log.c_str());
    probe::Process brisquet;
    HWND frame = nullptr;
    HWND view = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartBrisquet(brisquet, L"BrisquetTrayLogged.exe", frame, view));

    EXPECT_NE(0, SendText(frame, L"hello", 10));
    // The text is shown after the send returns: wait for its line before exiting.
    EXPECT_TRUE(probe::WaitUntil([&] { return ReadCompleteLines(log).size() >= 2; }, kWait));
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(view, WM_COMMAND, MAKEWPARAM(kExit, 0), 0, SMTO_NORMAL, kWait, &ignored);
    DWORD code = 1;
    ASSERT_TRUE(brisquet.WaitForExit(kWait, &code));
    EXPECT_EQ(0u, code);

    EXPECT_EQ((std::vector<std::string>{"ADD 1 Start to watching...", "MODIFY 1 hello", "DELETE 1 "}),
              ReadCompleteLines(log));
}

} // namespace

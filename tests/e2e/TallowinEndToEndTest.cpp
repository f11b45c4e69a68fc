// Tallowin.exe started as a user starts it, with listings on its command line or
// none, watched from this process: its main window, the two lists of its view, its
// path boxes, the notifier texts it sends, and its end.
#include "BrisquetStandIn.h"
#include "ListViewProbe.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

using twtest::BrisquetStandIn;

namespace {

const DWORD kStartTime = 30000;

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// A listing beside this program, removed with the object.
struct Listing {
    Listing(const std::wstring& name, const std::string& bytes) : path(probe::OwnFolder() + L"\\" + name)
    {
        twtest::WriteBytes(path, bytes);
    }
    ~Listing() { twtest::RemoveFile(path); }
    std::wstring path;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    ::SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

// The threads of process pid that have a message queue (a thread posted to without
// one refuses the post); WM_NULL does nothing where it arrives.
int ThreadsTakingMessages(DWORD pid)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int taking = 0;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == pid && ::PostThreadMessageW(entry.th32ThreadID, WM_NULL, 0, 0))
            ++taking;
    }
    ::CloseHandle(snapshot);
    return taking;
}

// True when the window's thread is not hung: it answers a message sent to it.
bool Answers(HWND window)
{
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer) != 0;
}

class Tallowin : public testing::Test {
protected:
    // Starts Tallowin.exe with the parameters and waits for its main window.
    void Start(const std::wstring& parameters)
    {
        std::wstring commandLine = Quoted(probe::OwnFolder() + L"\\Tallowin.exe");
        if (!parameters.empty())
            commandLine += L" " + parameters;
        ASSERT_TRUE(process.Start(commandLine, probe::OwnFolder()));
        frame = probe::WaitForTopWindow(process.info.dwProcessId, L"Tallowin", kStartTime);
        ASSERT_NE(nullptr, frame) << "no main window captioned \"Tallowin\"";
        // The window exists before start-up shows it.
        ASSERT_TRUE(probe::WaitUntil([&] { return ::IsWindowVisible(frame) != FALSE; }, kStartTime));
        ASSERT_TRUE(
            probe::WaitUntil([&] { return probe::FindDescendant(frame, 1001, WC_LISTVIEWW) != nullptr; }, kStartTime));
        left = probe::FindDescendant(frame, 1000, WC_LISTVIEWW);
        right = probe::FindDescendant(frame, 1001, WC_LISTVIEWW);
        ASSERT_NE(nullptr, left);
        ASSERT_NE(nullptr, right);
    }

    // Ends the program as a user does, by the close box (WM_CLOSE) or by File / Exit
    // (57665); it ends with code 0.
    void Close(bool byExitCommand = false)
    {
        if (byExitCommand)
            ::PostMessageW(frame, WM_COMMAND, 57665, 0);
        else
            ::PostMessageW(frame, WM_CLOSE, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(process.WaitForExit(kStartTime, &code));
        EXPECT_EQ(0u, code);
    }

    std::wstring PathBox(int id) const { return TextOf(probe::FindDescendant(frame, id)); }

    BrisquetStandIn notifier;
    probe::Process process;
    HWND frame = nullptr;
    HWND left = nullptr;
    HWND right = nullptr;
};

} // namespace

TEST_F(Tallowin, TwoListingsOnTheCommandLineAreLoadedAndAligned)
{
    // Left A=1 B=2 C=3, right A=1 C=4 D=5 E=6: the right listing is longer and lays
    // out the rows; B, which only the left has, comes in at its place in the left
    // file, with a filler row " " opposite; D and E stand opposite fillers.
    Listing leftFile(L"e2e_left.txt", "A=1\r\nB=2\r\nC=3\r\n");
    Listing rightFile(L"e2e_right.txt", "A=1\r\nC=4\r\nD=5\r\nE=6\r\n");
    Start(Quoted(leftFile.path) + L" " + Quoted(rightFile.path));
    const std::vector<std::wstring> leftRows = {L"A=1", L"B=2", L"C=3", L" ", L" "};
    const std::vector<std::wstring> rightRows = {L"A=1", L" ", L"C=4", L"D=5", L"E=6"};
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::ReadListViewRows(right) == rightRows; }, kStartTime));
    EXPECT_EQ(leftRows, probe::ReadListViewRows(left));
    EXPECT_EQ(rightRows, probe::ReadListViewRows(right));
    EXPECT_EQ(leftFile.path, PathBox(1004));
    EXPECT_EQ(rightFile.path, PathBox(1005));
    EXPECT_TRUE(notifier.Texts().empty());
    Close(true);
}

TEST_F(Tallowin, WithoutParametersItStartsMaximisedWithTwoEmptyLists)
{
    Start(L"");
    EXPECT_TRUE(probe::WaitUntil([&] { return ::IsZoomed(frame) != FALSE; }, kStartTime));
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT window{};
    EXPECT_TRUE(probe::WaitUntil(
        [&] {
            ::GetWindowRect(frame, &window);
            return window.right - window.left >= work.right - work.left;
        },
        kStartTime))
        << "a maximised window spans the screen; it is " << window.right - window.left << " wide";
    // A command-line comparison is asked for before the window shows: its thread, with
    // the message queue its timer needs, is up by then, and hands its request to the
    // frame a second later. None was asked for: the frame's thread is the only one that
    // takes messages, and the frame answers.
    EXPECT_EQ(1, ThreadsTakingMessages(process.info.dwProcessId));
    EXPECT_TRUE(Answers(frame));
    EXPECT_TRUE(probe::ReadListViewRows(left).empty());
    EXPECT_TRUE(probe::ReadListViewRows(right).empty());
    EXPECT_EQ(L"", PathBox(1004));
    EXPECT_EQ(L"", PathBox(1005));
    EXPECT_TRUE(notifier.Texts().empty());
    Close();
}

TEST_F(Tallowin, OneParameterIsRefusedOnTheNotifier)
{
    Listing only(L"e2e_only.txt", "A=1\r\n");
    Start(Quoted(only.path));
    EXPECT_TRUE(probe::WaitUntil([&] { return !notifier.Texts().empty(); }, kStartTime));
    EXPECT_EQ(std::vector<std::wstring>{L"Invalied parameter format"}, notifier.Texts());
    // The notifier is told whose message it is: Tallowin's main window.
    std::vector<BrisquetStandIn::Message> received = notifier.Received();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(frame), received[0].sender);
    EXPECT_TRUE(probe::ReadListViewRows(left).empty());
    EXPECT_TRUE(probe::ReadListViewRows(right).empty());
    Close();
}

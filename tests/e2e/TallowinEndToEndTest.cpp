// Tallowin.exe started as a user starts it, with listings on its command line or
// none, watched from this process: its main window, the two lists of its view, its
// path boxes, the notifier texts it sends, and its end. The last tests drive it with
// the X server's own input (the wheel, keys, clicks), as a user does.
#include "BrisquetStandIn.h"
#include "ClipboardProbe.h"
#include "ListViewProbe.h"
#include "LogFile.h"
#include "RealInput.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <memory>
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

namespace {

// Tallowin on two listings of 300 variables that differ only at row 150, driven by the
// X server's input: the pointer, the wheel and the keyboard reach it through the
// system's input queue, its focus and its accelerators.
class TallowinByRealInput : public Tallowin {
protected:
    void SetUp() override
    {
        std::string leftText, rightText;
        for (int i = 0; i < kRows; ++i) {
            char line[32];
            snprintf(line, sizeof line, "V%03d=%d\r\n", i, i);
            leftText += line;
            snprintf(line, sizeof line, "V%03d=%d\r\n", i, i == kDifferent ? -1 : i);
            rightText += line;
        }
        leftFile_ = std::make_unique<Listing>(L"e2e_input_left.txt", leftText);
        rightFile_ = std::make_unique<Listing>(L"e2e_input_right.txt", rightText);
        ASSERT_NO_FATAL_FAILURE(Start(Quoted(leftFile_->path) + L" " + Quoted(rightFile_->path)));
        ASSERT_TRUE(probe::WaitUntil([&] { return Count(right) == kRows && Count(left) == kRows; }, kStartTime));
    }

    void TearDown() override
    {
        if (frame)
            Close();
    }

    static int Count(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
    static int Top(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); }
    static int Selected(HWND list)
    {
        return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    // The window with the keyboard focus on the program's window thread.
    HWND Focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(frame, nullptr), &info))
            return nullptr;
        return info.hwndFocus;
    }

    // A click in the middle of window, and the wait until it has the focus (or a child
    // of it does, as a path box's text box).
    void ClickInto(HWND window)
    {
        ASSERT_TRUE(twtest::XdotoolAt(window, L"click 1"));
        ASSERT_TRUE(probe::WaitUntil(
            [&] {
                HWND focus = Focus();
                return focus && (focus == window || ::IsChild(window, focus));
            },
            kStartTime))
            << "the click gave the window the focus";
    }

    static constexpr int kRows = 300;
    static constexpr int kDifferent = 150;
    std::unique_ptr<Listing> leftFile_, rightFile_;
};

TEST_F(TallowinByRealInput, TheWheelInEitherListScrollsBothListsAlike)
{
    ASSERT_EQ(0, Top(left));
    ASSERT_TRUE(twtest::XdotoolAt(left, L"click 5 click 5"));
    EXPECT_TRUE(probe::WaitUntil([&] { return Top(left) > 0 && Top(right) == Top(left); }, kStartTime))
        << "left top " << Top(left) << ", right top " << Top(right);
    int down = Top(left);

    ASSERT_TRUE(twtest::XdotoolAt(right, L"click 5"));
    EXPECT_TRUE(probe::WaitUntil([&] { return Top(right) > down && Top(left) == Top(right); }, kStartTime))
        << "left top " << Top(left) << ", right top " << Top(right);
    ASSERT_TRUE(twtest::XdotoolAt(right, L"click 4 click 4 click 4 click 4"));
    EXPECT_TRUE(probe::WaitUntil([&] { return Top(right) == 0 && Top(left) == 0; }, kStartTime))
        << "left top " << Top(left) << ", right top " << Top(right);
}

TEST_F(TallowinByRealInput, F8SelectsTheNextDifferenceInBothLists)
{
    ASSERT_NO_FATAL_FAILURE(ClickInto(left));
    ASSERT_TRUE(twtest::Xdotool(L"key F8"));
    EXPECT_TRUE(
        probe::WaitUntil([&] { return Selected(left) == kDifferent && Selected(right) == kDifferent; }, kStartTime))
        << "left " << Selected(left) << ", right " << Selected(right);
    // The difference is brought into view.
    EXPECT_LE(Top(left), kDifferent);
    EXPECT_EQ(Top(left), Top(right));
}

TEST_F(TallowinByRealInput, AltDownInAListSelectsTheNextDifferenceInBothLists)
{
    ASSERT_NO_FATAL_FAILURE(ClickInto(right));
    ASSERT_TRUE(twtest::Xdotool(L"key alt+Down"));
    EXPECT_TRUE(
        probe::WaitUntil([&] { return Selected(left) == kDifferent && Selected(right) == kDifferent; }, kStartTime))
        << "left " << Selected(left) << ", right " << Selected(right);
}

TEST_F(TallowinByRealInput, TheToolbarCommandOfTheViewMenuByItsKeys)
{
    HWND toolbar = ::FindWindowExW(frame, nullptr, TOOLBARCLASSNAMEW, nullptr);
    for (HWND child = ::GetWindow(frame, GW_CHILD); !toolbar && child; child = ::GetWindow(child, GW_HWNDNEXT))
        toolbar = ::FindWindowExW(child, nullptr, TOOLBARCLASSNAMEW, nullptr);
    ASSERT_NE(nullptr, toolbar);
    ASSERT_TRUE(::IsWindowVisible(toolbar));
    ASSERT_NO_FATAL_FAILURE(ClickInto(left));
    // View (Alt+V), then its Toolbar item (T): the bar goes, and comes back the same way.
    ASSERT_TRUE(twtest::Xdotool(L"key alt+v t"));
    EXPECT_TRUE(probe::WaitUntil([&] { return !::IsWindowVisible(toolbar); }, kStartTime));
    ASSERT_TRUE(twtest::Xdotool(L"key alt+v t"));
    EXPECT_TRUE(probe::WaitUntil([&] { return ::IsWindowVisible(toolbar) != FALSE; }, kStartTime));
}

// Ctrl+Z and Ctrl+Y in a list take back and do again an edit of the lists, here the
// Edit menu's Copy to Right of the row F8 selects; undone, the side holds its file's
// rows again, so the program closes without asking.
TEST_F(TallowinByRealInput, CtrlZAndCtrlYInAListUndoAndRedoCopyToRight)
{
    auto rightRow = [&] {
        std::vector<std::wstring> rows = probe::ReadListViewRows(right);
        return rows.size() > kDifferent ? rows[kDifferent] : std::wstring();
    };
    ASSERT_EQ(L"V150=-1", rightRow());
    ASSERT_NO_FATAL_FAILURE(ClickInto(left));
    ASSERT_TRUE(twtest::Xdotool(L"key F8"));
    ASSERT_TRUE(probe::WaitUntil([&] { return Selected(left) == kDifferent; }, kStartTime));
    // Edit (Alt+E), down past Undo, Redo, Cut and Copy to Clipboard to Copy to Right.
    ASSERT_TRUE(twtest::Xdotool(L"key alt+e Down Down Down Down Return"));
    EXPECT_TRUE(probe::WaitUntil([&] { return rightRow() == L"V150=150"; }, kStartTime)) << "copied: " << rightRow();

    ASSERT_TRUE(twtest::Xdotool(L"key ctrl+z"));
    EXPECT_TRUE(probe::WaitUntil([&] { return rightRow() == L"V150=-1"; }, kStartTime)) << "undone: " << rightRow();
    ASSERT_TRUE(twtest::Xdotool(L"key ctrl+y"));
    EXPECT_TRUE(probe::WaitUntil([&] { return rightRow() == L"V150=150"; }, kStartTime)) << "redone: " << rightRow();
    ASSERT_TRUE(twtest::Xdotool(L"key ctrl+z"));
    EXPECT_TRUE(probe::WaitUntil([&] { return rightRow() == L"V150=-1"; }, kStartTime)) << "undone: " << rightRow();
}

TEST_F(TallowinByRealInput, CtrlCInAPathBoxCopiesItsTextNotTheRows)
{
    twtest::PutOnClipboard(L"before");
    HWND pathBox = probe::FindDescendant(frame, 1004, WC_COMBOBOXW);
    ASSERT_NE(nullptr, pathBox);
    ASSERT_NO_FATAL_FAILURE(ClickInto(pathBox));
    ASSERT_TRUE(twtest::Xdotool(L"key End shift+Home ctrl+c"));
    EXPECT_TRUE(probe::WaitUntil([&] { return twtest::ClipboardText() == leftFile_->path; }, kStartTime))
        << "the clipboard holds " << ::testing::PrintToString(twtest::ClipboardText());
}

} // namespace

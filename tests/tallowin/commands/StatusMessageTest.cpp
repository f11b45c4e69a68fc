// Every text of the notifier also shows in the status bar's first pane, until the next
// text or the next menu prompt, whether the notifier runs or not; the log and the
// notifier get what they got before.
#include "CommandsFixture.h"

#include "ErrorNotifier.h"
#include "resource.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace cmdtest;

namespace {

class StatusMessageTest : public CommandsTest {
protected:
    // What the first pane shows, read from the control.
    std::wstring Pane()
    {
        // SB_GETTEXTW is told no buffer size and copies the whole text, so this must stay longer
        // than any text the pane can get.
        wchar_t text[512] = {};
        ::SendMessageW(frame->GetStatusBar().m_hWnd, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Only highlights the item, as moving over it in an open menu would; the command itself does
    // not run.
    void Menu(UINT id)
    {
        HMENU menu = ::GetMenu(frame->m_hWnd);
        ::SendMessageW(frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(id, MF_HILITE), reinterpret_cast<LPARAM>(menu));
    }
    // Flags of 0xFFFF with a null menu handle are how Windows says that the menu has closed.
    void MenuClosed() { ::SendMessageW(frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0); }
};

TEST_F(StatusMessageTest, ARefusalAndASuccessShowWithAndWithoutTheNotifier)
{
    // text is what the pane and the notifier get; format and file describe the log line, which
    // adds the source file and line number.
    struct Case {
        const char* name;
        bool notifier;
        bool success;
        const wchar_t* text;
        const wchar_t* format;
        const wchar_t* file;
    } cases[] = {
        {"refusal, notifier", true, false, L"Empty list control.", L"Empty list control. %s, Line num - %d",
         L"TallowinViewNavigate.cpp"},
        {"success, notifier", true, true, L"File updated successfully",
         L"File updated successfully - %s, Line num - %d", L"SaveSide.cpp"},
        {"refusal, no notifier", false, false, L"Empty list control.", L"Empty list control. %s, Line num - %d",
         L"TallowinViewNavigate.cpp"},
        {"success, no notifier", false, true, L"File updated successfully",
         L"File updated successfully - %s, Line num - %d", L"SaveSide.cpp"},
    };
    // Only the left side gets rows: the save then has something to write, while Next Difference
    // still meets an empty list.
    std::wstring path = LoadLeft("A=1\r\nB=1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.notifier && !notifier_)
            notifier_ = std::make_unique<twtest::BrisquetStandIn>();
        if (!c.notifier)
            notifier_.reset();
        if (notifier_)
            ClearNotes();
        // Removed after the notifier is set up and before the command, so the counts below cover
        // this command's lines alone.
        twtest::LogFile::Remove();
        if (c.success) {
            SaveLeftToFile();
        } else {
            // The right side is empty.
            Command(ID_TOOL_NEXT_DIFF);
        }
        EXPECT_EQ(c.text, Pane());
        std::vector<std::wstring> logs = Logs();
        if (c.notifier) {
            EXPECT_EQ(std::vector<std::wstring>{c.text}, Notes());
            ASSERT_EQ(1u, logs.size());
            EXPECT_TRUE(MatchesLogFormat(logs[0], c.format, c.file)) << testing::PrintToString(logs[0]);
        } else {
            // Without the notifier its absence is logged first and the message second, hence two
            // lines instead of one.
            ASSERT_EQ(2u, logs.size());
            EXPECT_TRUE(MatchesLogFormat(logs[0], L"Currently Brisquet is not running. %s, Line num - %d",
                                         L"ErrorNotifier.cpp"))
                << testing::PrintToString(logs[0]);
            EXPECT_TRUE(MatchesLogFormat(logs[1], c.format, c.file)) << testing::PrintToString(logs[1]);
        }
    }
    notifier_ = std::make_unique<twtest::BrisquetStandIn>();
}

TEST_F(StatusMessageTest, AMessageStaysUntilTheNextCommandOrTheNextMenuPrompt)
{
    EXPECT_EQ(L"Ready", Pane());
    Command(ID_TOOL_PREV_DIFF);
    EXPECT_EQ(L"Empty list control.", Pane());
    // Work that is no command leaves it.
    ::SetFocus(view->m_RightListCtrl.m_hWnd);
    view->m_LeftCombo.SetWindowText(L"typed");
    PumpPending();
    EXPECT_EQ(L"Empty list control.", Pane());
    // A command that reports nothing leaves the idle text.
    Command(ID_VIEW_DIFFERENCES_ONLY);
    EXPECT_EQ(L"Ready", Pane());
    Command(ID_VIEW_DIFFERENCES_ONLY);

    // Equal sides, so the search runs but has no difference to stop at.
    LoadLeft("A=1\r\n");
    LoadRight("A=1\r\n");
    Command(ID_TOOL_NEXT_DIFF);
    EXPECT_EQ(L"Next difference not found.", Pane());

    // The prompt replaces the message, and closing the menu brings back the idle text, not the
    // message.
    Menu(ID_SEARCH_NEXT);
    EXPECT_EQ(L"Select the next difference", Pane());
    MenuClosed();
    EXPECT_EQ(L"Ready", Pane());
    // The first command makes the view active; the second finds it so and reports that.
    Command(ID_TOOL_KEY_ONLY);
    Command(ID_TOOL_KEY_ONLY);
    EXPECT_EQ(L"Specified view is already in active mode", Pane());
}

// Every way of giving a command clears the last message before the command runs; a
// command that says nothing leaves "Ready".
TEST_F(StatusMessageTest, ANewCommandClearsTheLastMessageBeforeItRuns)
{
    // B differs, so the commands that look for a difference find one and have nothing to report.
    LoadLeft("A=1\r\nB=1\r\n");
    LoadRight("A=1\r\nB=2\r\n");
    struct Case {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"menu item", [this] { Command(ID_SEARCH_NEXT); }},
        {"accelerator", [this] { PressKey(Left().m_hWnd, 0, VK_F8); }},
        {"Alt+Down in a list", [this] { PressAltKey(Left().m_hWnd, VK_DOWN); }},
        {"the Load button",
         [this] {
             ::SendMessageW(view->m_LoadRightButton.m_hWnd, BM_CLICK, 0, 0);
             PumpPending();
         }},
        {"the filter's Search button",
         [this] {
             HWND bar = frame->GetFilterBar().m_hWnd;
             ::SetDlgItemTextW(bar, IDC_FILTER_TEXT, L"A=1");
             ::SendMessageW(::GetDlgItem(bar, IDC_FILTER_SEARCH), BM_CLICK, 0, 0);
             PumpPending();
         }},
        {"Find, once the dialog is open",
         [this] {
             // The dialog is modal, so its handler must be set before the command, and the pane is
             // checked while it is still open.
             host.OnDialog(IDD_FIND_ENV_VARIABLE, [this](CDialog& dialog) {
                 ::SetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, L"zzz");
                 ScriptedModalHost::Press(dialog, IDC_FIND_NEXT);
                 EXPECT_EQ(L"No item matches...", Pane());
                 ::SetDlgItemTextW(dialog.m_hWnd, IDC_FIND_TEXT, L"B");
                 ScriptedModalHost::Press(dialog, IDC_FIND_NEXT);
                 EXPECT_EQ(L"Ready", Pane()) << "the search that matched";
                 ScriptedModalHost::Press(dialog, IDC_FIND_CANCEL);
             });
             Command(ID_TOOL_FIND);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorNotifier::NotifyError(CString(L"the last command's message"));
        PumpPending();
        // Without this the check for "Ready" could pass with no message ever shown.
        ASSERT_EQ(L"the last command's message", Pane());
        c.command();
        EXPECT_EQ(L"Ready", Pane());
        // A case may filter or reload the lists, so the next one starts from fresh sides.
        LoadLeft("A=1\r\nB=1\r\n");
        LoadRight("A=1\r\nB=2\r\n");
    }
}

TEST_F(StatusMessageTest, ATextReportedOnAnotherThreadShowsOnTheFramesThread)
{
    std::thread writer([] { ErrorNotifier::NotifyError(CString(L"Registry updated successfully")); });
    // This blocks the frame's thread: a reporter that waited for the pane to change would never
    // finish.
    writer.join();
    // The send to the notifier is done by then; the pane follows once the frame's
    // thread has its message.
    EXPECT_EQ(std::vector<std::wstring>{L"Registry updated successfully"}, Notes());
    EXPECT_TRUE(twtest::PumpUntilAsProgram([&] { return Pane() == L"Registry updated successfully"; }, 5000))
        << "the pane shows " << testing::PrintToString(Pane());
}

} // namespace

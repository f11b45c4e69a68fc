// The main frame's own messages as any program could send or post them: the opacity
// text (WM_HANDLE_TRANSPARANCY) and the command-line request. The frame takes only what this
// process handed out.
#include "ShellFixture.h"

#include "LocalMessageText.h"
#include "PerformCmdLineCompare.h"
#include "StockIds.h"
#include "TallowinMessages.h"

#include <atomic>
#include <thread>

using shelltest::ListingFile;
using shelltest::ShellFrame;
using twtest::PumpUntilAsProgram;

namespace {

BYTE AlphaOf(HWND window)
{
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!::GetLayeredWindowAttributes(window, &key, &alpha, &flags))
        return 0;
    return alpha;
}

TEST_F(ShellFrame, OpacityTextIsReadOnlyWhenThisProcessHandedItOut)
{
    static const wchar_t stray[] = L"10%"; // a text of this process that was never handed out
    LPARAM takenBack = 0;
    {
        LocalMessageText sent(CString(L"10%"));
        takenBack = sent.Param();
    }
    struct Case {
        const char* name;
        LPARAM lParam;
    } cases[] = {
        {"no text", 0},
        {"a text nobody handed out", reinterpret_cast<LPARAM>(stray)},
        {"a text handed out and taken back", takenBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0, frame->SendMessage(WM_HANDLE_TRANSPARANCY, 0, c.lParam));
        EXPECT_FALSE(frame->GetExStyle() & WS_EX_LAYERED) << "nothing changes";
    }

    // A text handed out on another thread is read while its sender holds it.
    std::atomic<LRESULT> answer{-1};
    std::thread sender([&] {
        LocalMessageText sent(CString(L"10%"));
        answer = ::SendMessageW(frame->GetSafeHwnd(), WM_HANDLE_TRANSPARANCY, 0, sent.Param());
    });
    EXPECT_TRUE(PumpUntilAsProgram([&] { return answer.load() != -1; }));
    sender.join();
    EXPECT_EQ(1, answer.load());
    EXPECT_TRUE(frame->GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(25, AlphaOf(frame->GetSafeHwnd()));
}

TEST_F(ShellFrame, ACommandLineRequestIsTakenOnlyFromTheCommandLineThread)
{
    ListingFile leftFile(L"forged_left.txt", "A=1\r\n");
    ListingFile rightFile(L"forged_right.txt", "A=2\r\n");
    // A request of the right shape, but made here instead of by the command-line
    // thread.
    CmdLineCompareRequest* forged =
        new CmdLineCompareRequest{CString(leftFile.Path().c_str()), CString(rightFile.Path().c_str())};
    ASSERT_TRUE(frame->PostMessage(WM_COMPARE_COMMAND_LINE_FILES, 0, reinterpret_cast<LPARAM>(forged)));
    // Handled in the order posted: once the rebar is hidden, the request was seen.
    HWND rebar = frame->GetReBar().GetSafeHwnd();
    ASSERT_TRUE(frame->PostMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0));
    ASSERT_TRUE(PumpUntilAsProgram([&] { return !::IsWindowVisible(rebar); }));

    EXPECT_EQ(0, view->ListOf(SideId::Left).Store().RowCount());
    EXPECT_EQ(0, view->ListOf(SideId::Right).Store().RowCount());
    // Not taken, so still this test's.
    if (view->ListOf(SideId::Left).Store().RowCount() == 0)
        delete forged;
}

} // namespace

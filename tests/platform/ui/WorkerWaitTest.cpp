// Waiting for a worker that sends to the waiting thread's window: the wait answers the
// send, so both go on; a message posted meanwhile stays in the queue for the loop.
#include "WorkerWait.h"

#include "Handles.h"

#include <gtest/gtest.h>

namespace {

const UINT kAsk = WM_APP + 1;
const UINT kPosted = WM_APP + 2;

LRESULT CALLBACK Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == kAsk ? 42 : ::DefWindowProcW(window, message, wParam, lParam);
}

struct Worker {
    HWND window = nullptr;
    DWORD_PTR answer = 0;
    BOOL answered = FALSE;
};

DWORD WINAPI SendToTheWaiter(void* param)
{
    auto* worker = static_cast<Worker*>(param);
    ::PostMessageW(worker->window, kPosted, 0, 0);
    // Bounded, so a wait that does not answer fails the test instead of hanging it.
    worker->answered = ::SendMessageTimeoutW(worker->window, kAsk, 0, 0, SMTO_NORMAL, 10000, &worker->answer) != 0;
    return 0;
}

TEST(WorkerWait, AnswersWhatTheWorkerSendsAndLeavesPostedMessagesQueued)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Answer;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"WorkerWaitTestWindow";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    windowClass.hInstance, nullptr);
    ASSERT_TRUE(window);

    Worker worker;
    worker.window = window;
    CHandle thread(::CreateThread(nullptr, 0, &SendToTheWaiter, &worker, 0, nullptr));
    ASSERT_TRUE(thread.IsValid());
    WaitAnsweringSentMessages(thread);

    EXPECT_TRUE(worker.answered) << "the send was answered while the thread waited";
    EXPECT_EQ(42u, worker.answer);
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, window, kPosted, kPosted, PM_REMOVE)) << "the posted message is still queued";
    ::DestroyWindow(window);
}

} // namespace

// Waiting for a worker that sends to the waiting thread's window: the wait answers the
// send, so both go on; a message posted meanwhile stays in the queue for the loop. Work
// run on a worker gives its result, or its exception, to the thread that waited.
#include "WorkerWait.h"

#include "Handles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

const UINT kAsk = WM_APP + 1;
const UINT kPosted = WM_APP + 2;

LRESULT CALLBACK Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == kAsk ? 42 : ::DefWindowProcW(window, message, wParam, lParam);
}

// What a worker does: posts to the waiting thread's window, then asks it and gives the
// answer (0 when the send was not answered). Bounded, so a wait that does not answer
// fails the test instead of hanging it.
DWORD_PTR PostThenAsk(HWND window)
{
    ::PostMessageW(window, kPosted, 0, 0);
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(window, kAsk, 0, 0, SMTO_NORMAL, 10000, &answer) ? answer : 0;
}

struct Asker {
    HWND window = nullptr;
    DWORD_PTR answer = 0;
};

DWORD WINAPI AskTheWaiter(void* param)
{
    auto* asker = static_cast<Asker*>(param);
    asker->answer = PostThenAsk(asker->window);
    return 0;
}

// A window of the waiting thread that answers kAsk with 42.
class WorkerWait : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Answer;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"WorkerWaitTestWindow";
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    windowClass.hInstance, nullptr);
        ASSERT_TRUE(window_);
    }
    void TearDown() override { ::DestroyWindow(window_); }

    bool PostedStillQueued() const
    {
        MSG msg;
        return ::PeekMessageW(&msg, window_, kPosted, kPosted, PM_REMOVE) != FALSE;
    }

    HWND window_ = nullptr;
};

TEST_F(WorkerWait, AnswersWhatTheWorkerSendsAndLeavesPostedMessagesQueued)
{
    Asker asker;
    asker.window = window_;
    CHandle thread(::CreateThread(nullptr, 0, &AskTheWaiter, &asker, 0, nullptr));
    ASSERT_TRUE(thread.IsValid());
    WaitAnsweringSentMessages(thread);

    EXPECT_EQ(42u, asker.answer) << "the send was answered while the thread waited";
    EXPECT_TRUE(PostedStillQueued());
}

TEST_F(WorkerWait, RunOnWorkerAnswersTheWorkersSendsAndGivesWhatTheWorkReturned)
{
    const DWORD waiter = ::GetCurrentThreadId();
    DWORD ranOn = waiter;
    std::optional<std::wstring> result = RunOnWorker([&] {
        ranOn = ::GetCurrentThreadId();
        return L"answer " + std::to_wstring(PostThenAsk(window_));
    });

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(L"answer 42", *result) << "the send was answered while the thread waited";
    EXPECT_NE(waiter, ranOn) << "the work ran on a thread of its own";
    EXPECT_TRUE(PostedStillQueued());
}

TEST_F(WorkerWait, RunOnWorkerThrowsWhatTheWorkThrewOnTheWaitingThread)
{
    bool answered = false;
    try {
        RunOnWorker([&]() -> int {
            answered = PostThenAsk(window_) == 42;
            throw std::runtime_error("the work failed");
        });
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& thrown) {
        EXPECT_EQ(std::string("the work failed"), thrown.what());
    }
    EXPECT_TRUE(answered);
    EXPECT_TRUE(PostedStillQueued());
}

TEST_F(WorkerWait, AWorkerThreadGivesItsExitCodeAndIsWaitedForBeforeItGoes)
{
    DWORD_PTR answer = 0;
    {
        CWorkerThread worker([&]() -> UINT {
            answer = PostThenAsk(window_);
            return 7;
        });
        ASSERT_TRUE(worker.CreateThread());
        EXPECT_NE(nullptr, worker.m_hThread);
        EXPECT_EQ(7u, worker.Wait());
        EXPECT_EQ(42u, answer);
    }
    EXPECT_TRUE(PostedStillQueued());
    // This thread answers the worker's send only once it waits: in the destructor.
    answer = 0;
    {
        CWorkerThread worker([&]() -> UINT {
            answer = PostThenAsk(window_);
            return 0;
        });
        ASSERT_TRUE(worker.CreateThread());
    }
    EXPECT_EQ(42u, answer) << "the object went only after its worker had ended";
    CWorkerThread never([]() -> UINT { return 1; });
    EXPECT_EQ(0u, never.Wait()) << "a worker never started is not waited for";
}

} // namespace

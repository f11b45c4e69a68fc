#include "CWinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// What a worker saw, and an event it signals when done.
struct Work {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> threadId{0};
    std::atomic<int> input{0};
    std::atomic<int> result{0};
    ~Work() { CloseHandle(done); }
};

UINT Double(LPVOID param)
{
    auto* work = static_cast<Work*>(param);
    work->threadId = GetCurrentThreadId();
    work->result = work->input * 2;
    SetEvent(work->done);
    return 7;
}

// A thread class with a body of its own, the way a thread with a message loop is
// made; its destructor shows the self-deletion.
class CountingThread : public CWinThread {
public:
    CountingThread(std::atomic<int>& ran, std::atomic<int>& deleted) : ran_(ran), deleted_(deleted) {}
    ~CountingThread() override { ++deleted_; }

protected:
    UINT ThreadMain() override
    {
        ++ran_;
        return 0;
    }

private:
    std::atomic<int>& ran_;
    std::atomic<int>& deleted_;
};

} // namespace

TEST(WinThread, WorkerRunsOnItsOwnThreadAndItsResultIsSeen)
{
    Work work;
    work.input = 21;
    CWinThread* thread = AfxBeginThread(Double, &work);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(work.done, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(work.result, 42);
    EXPECT_NE(work.threadId, GetCurrentThreadId());
    // The object deletes itself when the worker ends: not touched from here on.
}

TEST(WinThread, KeptObjectGivesHandleIdAndExitCode)
{
    Work work;
    CWinThread* thread = AfxBeginThread(Double, &work, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_NE(thread->m_hThread, nullptr);
    EXPECT_NE(thread->m_nThreadID, 0u);
    EXPECT_EQ(::GetThreadPriority(thread->m_hThread), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(thread->ResumeThread(), 1u) << "it was started suspended";
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(work.threadId, thread->m_nThreadID);
    delete thread;
}

TEST(WinThread, ManyShortAutoDeletingThreads)
{
    std::atomic<int> ran{0}, deleted{0};
    const int count = 64;
    std::vector<HANDLE> handles;
    for (int i = 0; i < count; ++i) {
        auto* thread = new CountingThread(ran, deleted);
        // Started suspended so its handle can be duplicated before it may vanish.
        ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
        HANDLE copy = nullptr;
        ASSERT_TRUE(
            DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE, 0));
        handles.push_back(copy);
        EXPECT_EQ(thread->ResumeThread(), 1u);
    }
    for (HANDLE h : handles) {
        EXPECT_EQ(WaitForSingleObject(h, 10000), WAIT_OBJECT_0);
        CloseHandle(h);
    }
    EXPECT_EQ(ran, count);
    EXPECT_EQ(deleted, count);
}

TEST(WinThread, StartingTwiceIsRefused)
{
    std::atomic<int> ran{0}, deleted{0};
    CountingThread thread(ran, deleted);
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    EXPECT_FALSE(thread.CreateThread());
    ASSERT_EQ(WaitForSingleObject(thread.m_hThread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(ran, 1);
}

// Waiting for a worker on a thread that has windows. A worker may send to this
// thread's windows while it is waited for (a report through the notifier, an
// exception dialog that takes the windows over); a plain wait would hold both threads
// for ever. This wait answers what other threads send meanwhile, and nothing else:
// posted messages, input and timers wait for the thread's own loop.
#pragma once

#include "CWinThread.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

// Returns when waitable (a thread, an event, a process) is signalled.
void WaitAnsweringSentMessages(HANDLE waitable);

// A worker thread that runs one callable and belongs to its starter: it never deletes
// itself, and the object outlives the thread, since it waits for the thread (answering
// what other threads send meanwhile) before it closes the handle. CreateThread starts it.
class CWorkerThread : public CWinThread {
public:
    explicit CWorkerThread(std::function<UINT()> work);
    ~CWorkerThread() override;

    // Blocks until the worker has ended, answering sent messages meanwhile; its exit
    // code (0 when it was never started).
    UINT Wait();

protected:
    UINT ThreadMain() override;

private:
    std::function<UINT()> work_;
};

// Runs work() on a worker thread and waits for it, answering what other threads send
// to this thread's windows meanwhile. Gives what work returned, or nothing when the
// thread could not be started (work did not run). An exception work throws is thrown
// again here, on the waiting thread.
template <class Work> auto RunOnWorker(Work&& work) -> std::optional<decltype(work())>
{
    std::optional<decltype(work())> result;
    std::exception_ptr thrown;
    CWorkerThread worker([&]() -> UINT {
        try {
            result.emplace(work());
        } catch (...) {
            thrown = std::current_exception();
        }
        return 0;
    });
    if (!worker.CreateThread())
        return std::nullopt;
    worker.Wait();
    if (thrown)
        std::rethrow_exception(thrown);
    return result;
}

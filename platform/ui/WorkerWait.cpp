#include "WorkerWait.h"

void WaitAnsweringSentMessages(HANDLE waitable)
{
    while (::MsgWaitForMultipleObjects(1, &waitable, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        // Peeking for sent messages answers them; nothing is taken from the queue.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

CWorkerThread::CWorkerThread(std::function<UINT()> work) : work_(std::move(work)) { m_bAutoDelete = FALSE; }

// The work may use what its starter holds; the starter's object goes only after it.
CWorkerThread::~CWorkerThread() { Wait(); }

UINT CWorkerThread::Wait()
{
    if (!m_hThread)
        return 0;
    WaitAnsweringSentMessages(m_hThread);
    DWORD code = 0;
    return ::GetExitCodeThread(m_hThread, &code) ? code : 0;
}

UINT CWorkerThread::ThreadMain() { return work_ ? work_() : 0; }

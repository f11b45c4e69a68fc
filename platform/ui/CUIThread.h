// A thread with a message loop of its own (thread timers, posted thread messages,
// windows it creates). AfxBeginThread<T>() starts one of class T.
//
// The thread's queue exists before AfxBeginThread returns, so a message posted to
// it right away is not lost. A derived class handles its thread messages (those
// without a window) in PreTranslateMessage, with a plain switch on the message.
#pragma once

#include "CWinThread.h"

#include <new>

class CUIThread : public CWinThread {
public:
    // Posts to the thread's queue (PostThreadMessageW).
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Starts the thread with its message loop; TRUE once its queue is ready and
    // InitInstance succeeded.
    BOOL StartMessageLoop(int priority, UINT stackSize, DWORD createFlags, LPSECURITY_ATTRIBUTES security);

protected:
    CUIThread() = default;
    ~CUIThread() override;

    // On the new thread, before the loop; FALSE ends the thread at once.
    virtual BOOL InitInstance() { return TRUE; }
    // On the new thread after WM_QUIT; its result is the thread's exit code.
    virtual int ExitInstance() { return 0; }
    // Each message taken from the queue; TRUE when handled (it is then not dispatched).
    virtual BOOL PreTranslateMessage(MSG* msg) { return FALSE; }

    UINT ThreadMain() override;

private:
    HANDLE m_ready = nullptr;
    BOOL m_initialized = FALSE;
};

// Starts a thread of class T (a CUIThread with a default constructor), as the
// platform's AfxBeginThread of a run-time class; null when it cannot be started.
// With CREATE_SUSPENDED the thread is left suspended and its queue is made only
// when it runs.
template <class T>
T* AfxBeginThread(int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0, DWORD createFlags = 0,
                  LPSECURITY_ATTRIBUTES security = nullptr)
{
    T* thread = new (std::nothrow) T();
    if (!thread)
        return nullptr;
    if (!thread->StartMessageLoop(priority, stackSize, createFlags, security)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

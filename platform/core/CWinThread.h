// CWinThread and AfxBeginThread: worker threads, built on _beginthreadex.
//
// With m_bAutoDelete (the default) the object deletes itself, and with it closes
// its thread handle, when the thread ends; the starter must not touch it after that
// unless it cleared the flag (start suspended, clear, resume).
#pragma once

#include <windows.h>

using AFX_THREADPROC = UINT (*)(LPVOID);

class CWinThread {
public:
    CWinThread(AFX_THREADPROC proc, LPVOID param);
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread; createFlags may hold CREATE_SUSPENDED.
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    // The previous suspend count, or 0xFFFFFFFF on failure, as the system's call.
    DWORD ResumeThread();
    BOOL SetThreadPriority(int priority);

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

protected:
    // For a thread class that brings its own body (one with a message loop).
    CWinThread() = default;
    // What the new thread runs; its result is the thread's exit code. The worker
    // form calls its procedure.
    virtual UINT ThreadMain();

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    static unsigned __stdcall Start(void* thread);
};

// Starts a worker running proc(param); null when the thread cannot be started.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);

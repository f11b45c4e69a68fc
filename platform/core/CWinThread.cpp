#include "CWinThread.h"

#include <process.h>

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    if (m_hThread)
        return FALSE;
    // Always suspended at first: a short thread may end and delete this object
    // before _beginthreadex has handed back its handle and id.
    unsigned id = 0;
    uintptr_t started =
        _beginthreadex(security, stackSize, &CWinThread::Start, this, createFlags | CREATE_SUSPENDED, &id);
    if (started == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(started);
    m_nThreadID = id;
    if (createFlags & CREATE_SUSPENDED)
        return TRUE;
    HANDLE handle = m_hThread;
    if (::ResumeThread(handle) == static_cast<DWORD>(-1)) {
        DWORD error = GetLastError();
        // It has not run a single instruction of ours, so ending it is safe.
        TerminateThread(handle, 0);
        CloseHandle(handle);
        m_hThread = nullptr;
        m_nThreadID = 0;
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }

UINT CWinThread::ThreadMain() { return m_pfnThreadProc ? m_pfnThreadProc(m_pThreadParams) : 0; }

unsigned __stdcall CWinThread::Start(void* thread)
{
    CWinThread* self = static_cast<CWinThread*>(thread);
    UINT code = self->ThreadMain();
    if (self->m_bAutoDelete)
        delete self;
    return code;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    if (!proc)
        return nullptr;
    CWinThread* thread = new CWinThread(proc, param);
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) {
        DWORD error = GetLastError();
        delete thread;
        SetLastError(error);
        return nullptr;
    }
    // A priority the system refuses leaves the thread at normal priority, which
    // is no reason not to run it.
    thread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED) && thread->ResumeThread() == static_cast<DWORD>(-1)) {
        DWORD error = GetLastError();
        TerminateThread(thread->m_hThread, 0);
        delete thread;
        SetLastError(error);
        return nullptr;
    }
    return thread;
}

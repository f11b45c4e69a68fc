/*
 * Starts a thread and holds the starter back until that thread has a message queue and
 * InitInstance has answered. StartMessageLoop creates the thread suspended, resumes it and waits
 * on m_ready; ThreadMain, on the new thread, sets that event and then pumps messages until
 * WM_QUIT. m_initialized carries the answer across, so it is written before the event is set.
 */
#include "CUIThread.h"

CUIThread::~CUIThread()
{
    if (m_ready)
        CloseHandle(m_ready);
}

BOOL CUIThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
}

BOOL CUIThread::StartMessageLoop(int priority, UINT stackSize, DWORD createFlags, LPSECURITY_ATTRIBUTES security)
{
    m_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!m_ready)
        return FALSE;
    // Until the starter has seen the thread ready, the object must outlive it.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    if (!CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security))
        return FALSE;
    SetThreadPriority(priority);
    if (createFlags & CREATE_SUSPENDED) {
        m_bAutoDelete = autoDelete;
        return TRUE;
    }
    if (ResumeThread() == static_cast<DWORD>(-1)) {
        TerminateThread(m_hThread, 0);
        return FALSE;
    }
    HANDLE waitFor[2] = {m_ready, m_hThread};
    // With both handles signalled the wait reports the lower index, so a thread that got ready and
    // has already ended still counts as ready.
    DWORD woke = WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
    if (woke != WAIT_OBJECT_0 || !m_initialized) {
        // AfxBeginThread deletes the object on FALSE, so the thread must have left it first.
        WaitForSingleObject(m_hThread, INFINITE);
        return FALSE;
    }
    m_bAutoDelete = autoDelete;
    return TRUE;
}

UINT CUIThread::ThreadMain()
{
    MSG msg;
    // Makes the thread's queue, so that posts from the starter find it.
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    m_initialized = InitInstance();
    BOOL initialized = m_initialized;
    SetEvent(m_ready);
    if (!initialized)
        return static_cast<UINT>(ExitInstance());
    for (;;) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        if (PreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<UINT>(ExitInstance());
}

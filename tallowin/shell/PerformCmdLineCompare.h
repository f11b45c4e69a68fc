// The command-line comparison: a thread of its own that waits one second on a thread
// timer, so that the view exists, then has the view load the two listings. The load
// itself runs on the interface thread: the request travels to the main frame as
// WM_COMPARE_COMMAND_LINE_FILES, whose handler calls CompareOnInterfaceThread.
#pragma once

#include "CStringArray.h"
#include "CUIThread.h"
#include "ListingPreload.h"
#include "TallowinMessages.h"

#include <atomic>
#include <memory>

struct CmdLineCompareRequest {
    CString left;
    CString right;
    // Both listings, read while the timer ran (null when none were read ahead).
    std::unique_ptr<ListingPreload> preload;
};

class PerformCmdLineCompare : public CUIThread {
public:
    // The thread, started on first use; null (with a message box and a notice) when
    // it cannot be started.
    static PerformCmdLineCompare* GetInstance();
    // Takes a copy of the parameters and wakes the thread, unless a request is still
    // waiting for its timer.
    void ReciveParam(const CStringArray& params);

    // True while a request waits for its timer.
    static bool IsRequestPending() { return s_timerId.load() != 0; }
    // True once the thread was started.
    static bool IsStarted() { return s_instance.load() != nullptr; }

    // On the interface thread: takes ownership of request and has the registered view
    // (if any) load and compare the two listings. Any other address (one posted by
    // another program, or one already taken) is left alone.
    static void CompareOnInterfaceThread(CmdLineCompareRequest* request);

protected:
    template <class T> friend T* AfxBeginThread(int, UINT, DWORD, LPSECURITY_ATTRIBUTES);
    PerformCmdLineCompare() = default;

    BOOL InitInstance() override { return TRUE; }
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnReciveCmd();
    void OnTimer(UINT_PTR timerId);

private:
    CStringArray m_params;
    // The two listings of the request that waits, read meanwhile.
    std::unique_ptr<ListingPreload> m_preload;

    static std::atomic<PerformCmdLineCompare*> s_instance;
    // The armed thread timer, 0 when no request is waiting.
    static std::atomic<UINT_PTR> s_timerId;
};

#include "PerformCmdLineCompare.h"

#include "ErrorNotifier.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "PooledInstance.h"
#include "Report.h"
#include "TallowinView.h"

#include <memory>
#include <mutex>
#include <new>
#include <set>

namespace {

// The requests posted to the frame and not taken yet. Any program can post the same
// message with a made-up lParam: only an address handed out here is a request.
std::mutex g_requestsLock;
// Callers hold g_requestsLock for as long as they use the returned set, because the worker inserts
// while the interface thread erases.
std::set<CmdLineCompareRequest*>& PostedRequests()
{
    static std::set<CmdLineCompareRequest*> requests;
    return requests;
}

} // namespace

std::atomic<PerformCmdLineCompare*> PerformCmdLineCompare::s_instance{nullptr};
std::atomic<UINT_PTR> PerformCmdLineCompare::s_timerId{0};

PerformCmdLineCompare* PerformCmdLineCompare::GetInstance()
{
    return TW_GUARDED("PerformCmdLineCompare::GetInstance()")
    {
        PerformCmdLineCompare* existing = s_instance.load();
        if (existing)
            return existing;
        // A failed start leaves s_instance null, so the next call tries again.
        PerformCmdLineCompare* started = AfxBeginThread<PerformCmdLineCompare>(THREAD_PRIORITY_NORMAL, 0, 0);
        if (!started) {
            AfxMessageBox(L"Failed to create object");
            ErrorNotifier::NotifyError(CString(L"Unable to create PerformCmdLineCompare."));
            return started;
        }
        s_instance.store(started);
        return started;
    };
}

void PerformCmdLineCompare::ReciveParam(const CStringArray& params)
{
    TW_GUARDED("PerformCmdLineCompare::ReciveParam()")
    {
        if (IsRequestPending()) {
            TW_REPORT(L"Another comparison operation in progress.",
                      L"Another comparison operation in progress. - %s, Line num - %d");
            return;
        }
        m_params.Copy(params);
        // The work is posted, not called, because a timer without a window belongs to the thread
        // that sets it, and that has to be this object's thread.
        PostThreadMessage(WM_RECIVE_CMD, 0, 0);
    };
}

BOOL PerformCmdLineCompare::PreTranslateMessage(MSG* msg)
{
    // Thread messages, including the WM_TIMER of a timer set without a window, carry a null hwnd.
    // Anything addressed to a window goes on to normal dispatch.
    if (msg->hwnd)
        return FALSE;
    switch (msg->message) {
    case WM_RECIVE_CMD: OnReciveCmd(); return TRUE;
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(msg->wParam)); return TRUE;
    default: return FALSE;
    }
}

void PerformCmdLineCompare::OnReciveCmd()
{
    TW_GUARDED("PerformCmdLineCompare::OnReciveCmd()")
    {
        UINT_PTR timer = ::SetTimer(nullptr, 0, 1000, nullptr);
        s_timerId.store(timer);
        if (timer == 0) {
            ErrorNotifier::NotifyError(CString(L"Timer not started."));
            return;
        }
        // The second the view is given to come into being is spent reading the two
        // listings, which needs no window.
        if (m_params.GetSize() == 2)
            m_preload = std::make_unique<ListingPreload>(m_params[0], m_params[1]);
    };
}

void PerformCmdLineCompare::OnTimer(UINT_PTR timerId)
{
    TW_GUARDED("PerformCmdLineCompare::OnTimer()")
    {
        ::KillTimer(nullptr, timerId);
        s_timerId.store(0);
        std::unique_ptr<ListingPreload> preload = std::move(m_preload);
        if (m_params.GetSize() != 2) {
            ErrorNotifier::NotifyError(CString(L"Invalied parameter format"));
            return;
        }
        PooledInstance* holder = PooledInstance::GetInstance();
        CTallowinView* view = holder ? holder->GetView() : nullptr;
        if (!view)
            return;
        HWND frame = ::GetAncestor(view->GetSafeHwnd(), GA_ROOT);
        if (!frame)
            return;
        // The interface thread stays free while the left side is read; the load then
        // takes it as read, and the right side once its read is over too.
        if (preload)
            preload->WaitFor(SideId::Left);
        std::unique_ptr<CmdLineCompareRequest> request(
            new CmdLineCompareRequest{m_params[0], m_params[1], std::move(preload)});
        {
            std::lock_guard<std::mutex> hold(g_requestsLock);
            PostedRequests().insert(request.get());
        }
        if (::PostMessageW(frame, WM_COMPARE_COMMAND_LINE_FILES, 0, reinterpret_cast<LPARAM>(request.get()))) {
            request.release();
            return;
        }
        std::lock_guard<std::mutex> hold(g_requestsLock);
        PostedRequests().erase(request.get());
    };
}

void PerformCmdLineCompare::CompareOnInterfaceThread(CmdLineCompareRequest* request)
{
    {
        std::lock_guard<std::mutex> hold(g_requestsLock);
        if (PostedRequests().erase(request) == 0)
            return;
    }
    std::unique_ptr<CmdLineCompareRequest> owned(request);
    TW_GUARDED("PerformCmdLineCompare::CompareOnInterfaceThread()")
    {
        if (!owned)
            return;
        PooledInstance* holder = PooledInstance::GetInstance();
        CTallowinView* view = holder ? holder->GetView() : nullptr;
        if (view)
            view->CompareCommandLineFiles(owned->left, owned->right, std::move(owned->preload));
    };
}

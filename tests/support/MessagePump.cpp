#include "MessagePump.h"

namespace twtest {

namespace {
UINT MarkerMessage()
{
    static const UINT marker = ::RegisterWindowMessageW(L"TwTestPumpMarker");
    return marker;
}

// The last marker of this thread that came back through RunQueuedMessages.
thread_local ULONG_PTR t_markerSeen = 0;
thread_local ULONG_PTR t_markerPosted = 0;

bool MarkerQueued()
{
    MSG msg;
    // A window handle of -1 looks at the thread's own messages alone.
    return ::PeekMessageW(&msg, reinterpret_cast<HWND>(-1), MarkerMessage(), MarkerMessage(), PM_NOREMOVE) != FALSE;
}
} // namespace

void RunQueuedMessages(MessageRouter route)
{
    // A handler that posts itself again and again must not keep the caller from its
    // time limit.
    const ULONGLONG start = ::GetTickCount64();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!msg.hwnd && msg.message == MarkerMessage()) {
            if (msg.wParam > t_markerSeen)
                t_markerSeen = msg.wParam;
        } else if (route) {
            route(msg);
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (::GetTickCount64() - start > 1000)
            break;
    }
}

void WaitForMessageOrTick(DWORD milliseconds)
{
    ::MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool PumpUntilPostedHandled(DWORD milliseconds, MessageRouter route)
{
    const ULONG_PTR marker = ++t_markerPosted;
    if (!::PostThreadMessageW(::GetCurrentThreadId(), MarkerMessage(), marker, 0))
        return false;
    return PumpUntil([marker] { return t_markerSeen >= marker || !MarkerQueued(); }, milliseconds, route);
}

} // namespace twtest

/*
 * Probes for a listener on every call, so one attached later is noticed.
 */
#include "DebugTrace.h"

#include <windows.h>

namespace {

bool SomeoneListens()
{
    if (::IsDebuggerPresent())
        return true;
    // Only the event's existence matters; it is never waited on.
    HANDLE ready = ::OpenEventW(SYNCHRONIZE, FALSE, L"DBWIN_BUFFER_READY");
    if (!ready)
        return false;
    ::CloseHandle(ready);
    return true;
}

} // namespace

void TraceToDebugger(const wchar_t* text)
{
    if (text && SomeoneListens())
        ::OutputDebugStringW(text);
}

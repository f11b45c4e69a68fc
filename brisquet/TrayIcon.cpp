/*
 * Routes notification-area calls through one process-wide function pointer, which starts out at a
 * wrapper of Shell_NotifyIconW.
 */
#include "TrayIcon.h"

namespace {

BOOL CallShell(DWORD message, NOTIFYICONDATAW* data) { return ::Shell_NotifyIconW(message, data); }

NotifyIconFunction g_notifyIcon = &CallShell;

} // namespace

NotifyIconFunction SetNotifyIconFunction(NotifyIconFunction function)
{
    NotifyIconFunction previous = g_notifyIcon;
    // Never null, so NotifyIcon calls it unchecked.
    g_notifyIcon = function ? function : &CallShell;
    return previous;
}

BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) { return g_notifyIcon(message, data); }

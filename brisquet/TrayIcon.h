// The one call into the notification area (Shell_NotifyIconW), behind a seam so that
// tests can see every add, modify and delete with its data.
#pragma once

#include <windows.h>

#include <shellapi.h>

using NotifyIconFunction = BOOL (*)(DWORD message, NOTIFYICONDATAW* data);

// Installs function (null puts the shell's call back); returns the previous one.
NotifyIconFunction SetNotifyIconFunction(NotifyIconFunction function);

// NIM_ADD, NIM_MODIFY or NIM_DELETE through the installed function.
BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data);

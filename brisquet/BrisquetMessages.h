// The notifier's private window messages, to its view. Their values are fixed, and
// any process can post them, so each handler checks what it is given.
#pragma once

#include <windows.h>

// From the frame: the next queued text is due. The message carries nothing, since any
// process can post it; one posted from outside only shows a queued text early.
constexpr UINT WM_SHOW_NOTIFICATION = WM_USER + 101;
// The notification-area icon's callback message; lParam is the mouse message.
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 102;

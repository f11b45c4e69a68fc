// The comparer's private window and thread messages. Their values are fixed: the
// transparency dialog and the view send the frame's from another layer, and any
// process can post them, so each handler checks what it is given.
#pragma once

#include <windows.h>

// To the main frame: the opacity text of the transparency dialog; lParam a
// LocalMessageText. Answers 1, or 0 and changes nothing for any other lParam.
constexpr UINT WM_HANDLE_TRANSPARANCY = WM_USER + 101;
// To the main frame: keep the window on top (lParam 1) or not (0).
constexpr UINT WM_HANDLE_TOPMOST = WM_USER + 102;
// To the main frame: a notifier text reported on another thread, for the status bar;
// lParam is a heap CString that the frame deletes.
constexpr UINT WM_SHOW_MESSAGE = WM_APP + 1;

// Posted to the command-line thread: a request is ready in the thread object.
constexpr UINT WM_RECIVE_CMD = WM_USER + 1001;
// Posted by the command-line thread to the window of the view's frame; lParam is a
// CmdLineCompareRequest* that the receiver passes to CompareOnInterfaceThread, which
// takes only one that the thread handed out.
constexpr UINT WM_COMPARE_COMMAND_LINE_FILES = WM_APP + 1001;

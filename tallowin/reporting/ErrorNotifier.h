// Shows a text to the user through the notifier program, or logs that it is not
// running.
#pragma once

#include "CString.h"

class ErrorNotifier {
public:
    // Sends text to the top-level window captioned "Brisquet" as one WM_COPYDATA
    // (id 0, the UTF-16 characters without their terminator). Without that window, or
    // when it does not answer within about a second, one log line says Brisquet is not
    // running; the text itself is the caller's to log. Never raises.
    static void NotifyError(const CString& text);
};

// A text that one of the program's windows hands to another in a message's lParam.
// Any program on the desktop can send or post the same message number with a made-up
// lParam, so a receiver reads the text only when lParam is the address a live
// LocalMessageText of this process handed out; anything else is no text.
//
//   LocalMessageText sent(text);
//   ::SendMessageW(frame, message, 0, sent.Param());   // sender
//   if (!LocalMessageText::Take(lParam, text)) return 0; // receiver
#pragma once

#include "CString.h"

#include <windows.h>

#include <string>

class LocalMessageText {
public:
    explicit LocalMessageText(const CString& text);
    ~LocalMessageText();
    LocalMessageText(const LocalMessageText&) = delete;
    LocalMessageText& operator=(const LocalMessageText&) = delete;

    // The lParam to send: the address of the zero-terminated characters, valid while
    // this object lives.
    LPARAM Param() const;

    // Copies the text that param stands for; false, with text emptied, when no live
    // LocalMessageText handed param out.
    static bool Take(LPARAM param, CString& text);

private:
    // A text of its own (a CString copy would share its characters, and so its
    // address, with other copies).
    std::wstring text_;
};

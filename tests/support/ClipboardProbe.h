// The real clipboard as another program sees it: its Unicode text read and put there
// from outside the code under test, and a holder that keeps it open meanwhile.
#pragma once

#include <windows.h>

#include <string>

namespace twtest {

// The clipboard's Unicode text; "<none>" when it holds none, "<not opened>" when
// another window keeps it open.
std::wstring ClipboardText();
// Puts text on the clipboard, as another program would.
void PutOnClipboard(const std::wstring& text);

// Another thread keeps the clipboard open through a window of its own, as a program
// that holds it, while alive.
class ClipboardHolder {
public:
    ClipboardHolder();
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

private:
    static DWORD WINAPI Hold(void* self);
    HANDLE opened_;
    HANDLE release_;
    HANDLE thread_;
};

} // namespace twtest

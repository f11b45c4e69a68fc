#include "Clipboard.h"

#include <algorithm>
#include <cwchar>

bool WriteClipboardText(const wchar_t* text)
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    size_t length = text ? std::wcslen(text) : 0;
    // Four bytes a character, and never less than the text and its terminator.
    size_t bytes = std::max(length * 4, (length + 1) * sizeof(wchar_t));
    if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes)) {
        if (wchar_t* copy = static_cast<wchar_t*>(::GlobalLock(block))) {
            if (length)
                std::wmemcpy(copy, text, length);
            copy[length] = 0;
            ::GlobalUnlock(block);
            // The clipboard owns the block once it took it.
            if (!::SetClipboardData(CF_UNICODETEXT, block))
                ::GlobalFree(block);
        } else {
            ::GlobalFree(block);
        }
    }
    ::CloseClipboard();
    return true;
}

bool EmptyClipboardContents()
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    ::CloseClipboard();
    return true;
}

/*
 * Builds the result in one pass, replacing what a single byte cannot hold.
 */
#include "EightBitText.h"

#include <string>

CString EightBitText(const wchar_t* text)
{
    if (!text)
        return CString();
    std::wstring out;
    for (const wchar_t* p = text; *p; ++p) {
        wchar_t ch = *p;
        if (ch <= 0xFF) {
            out += ch;
            continue;
        }
        out += L'?';
        // p[1] is at worst the final 0; D83D DE00 yields one "?".
        if (ch >= 0xD800 && ch <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
            ++p;
    }
    return CString(std::move(out));
}

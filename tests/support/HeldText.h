// Where a string's characters lie as the string holds them (a listing's texts are held
// a byte a character): two strings that share a text give one address.
#pragma once

#include "CString.h"

namespace twtest {
inline const void* HeldAt(const CString& text, int index = 0)
{
    const twcore::Chars chars = text.Text();
    if (chars.narrow)
        return chars.Bytes() + index;
    return chars.Wide() + index;
}
} // namespace twtest

#include "NameKey.h"

#include <windows.h>

CString FoldedName(const CString& name)
{
    CString folded = name;
    int length = folded.GetLength();
    if (length == 0)
        return folded;
    wchar_t* chars = folded.GetBufferSetLength(length);
    ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name, length, chars, length, nullptr, nullptr, 0);
    folded.ReleaseBuffer(length);
    return folded;
}

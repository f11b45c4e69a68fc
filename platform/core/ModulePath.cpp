/*
 * Asks the system for the path on each call; nothing is cached.
 */
#include "ModulePath.h"

CString GetModuleFolder()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0)
        return CString();
    CString full(path, static_cast<int>(length));
    // For C:\app\x.exe the cut is 6, giving C:\app.
    int cut = full.ReverseFind(L'\\');
    return cut < 0 ? CString() : full.Left(cut);
}

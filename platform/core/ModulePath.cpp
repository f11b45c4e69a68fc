#include "ModulePath.h"

#include <windows.h>

CString GetModulePath()
{
    // A path may be longer than the classic limit: the buffer grows until it holds it.
    for (DWORD room = MAX_PATH;; room *= 2) {
        CString path;
        wchar_t* buffer = path.GetBufferSetLength(static_cast<int>(room));
        DWORD length = ::GetModuleFileNameW(nullptr, buffer, room);
        if (length == 0) {
            path.ReleaseBuffer(0);
            return path;
        }
        if (length < room || room >= 32768) {
            path.ReleaseBuffer(static_cast<int>(length < room ? length : room));
            return path;
        }
        path.ReleaseBuffer(0);
    }
}

CString GetModuleFolder()
{
    CString full = GetModulePath();
    int cut = full.ReverseFind(L'\\');
    return cut < 0 ? CString() : full.Left(cut);
}

/*
 * Runs the folder browser through the current modal host, turns the item it returns into a path
 * and frees that item.
 */
#include "FolderPicker.h"

#include "ModalHost.h"

#include <shlobj.h>

BOOL BrowseForFolder(HWND owner, const wchar_t* title, CString& folder, UINT flags)
{
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW request{};
    request.hwndOwner = owner;
    request.pszDisplayName = displayName;
    request.lpszTitle = title;
    request.ulFlags = flags;
    PIDLIST_ABSOLUTE chosen = GetModalHost().RunFolderBrowser(request);
    if (!chosen)
        return FALSE;
    // Room for the longest path the file system takes, not only the classic limit.
    CString path;
    const DWORD room = 32768;
    BOOL found = ::SHGetPathFromIDListEx(chosen, path.GetBufferSetLength(static_cast<int>(room)), room, GPFIDL_DEFAULT);
    ::CoTaskMemFree(chosen);
    path.ReleaseBuffer();
    if (!found)
        return FALSE;
    // Reached only with a path in hand, so a cancel or a failed conversion leaves the caller's
    // folder as it was.
    folder = path;
    return TRUE;
}

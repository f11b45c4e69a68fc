/*
 * Asks the current modal host for a folder and turns the item list it returns into a path, writing
 * folder only once both steps succeed.
 */
#include "FolderPicker.h"

#include "ModalHost.h"

#include <shlobj.h>

BOOL BrowseForFolder(HWND owner, const wchar_t* title, CString& folder, UINT flags)
{
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW request{};
    request.hwndOwner = owner;
    // Receives only the display name; the path comes from the item list.
    request.pszDisplayName = displayName;
    request.lpszTitle = title;
    request.ulFlags = flags;
    PIDLIST_ABSOLUTE chosen = GetModalHost().RunFolderBrowser(request);
    if (!chosen)
        return FALSE;
    wchar_t path[MAX_PATH] = {};
    BOOL found = ::SHGetPathFromIDListW(chosen, path);
    ::CoTaskMemFree(chosen);
    if (!found)
        return FALSE;
    folder = path;
    return TRUE;
}

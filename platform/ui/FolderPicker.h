// The system's folder picker, run through the modal host so tests can answer it.
#pragma once

#include "CString.h"

#include <windows.h>

// Shows the picker (SHBrowseForFolderW with flags) over owner (may be null) with
// title; on a choice puts the folder's file-system path into folder and returns TRUE.
// FALSE when cancelled, or when the choice has no file-system path.
BOOL BrowseForFolder(HWND owner, const wchar_t* title, CString& folder, UINT flags = 0);

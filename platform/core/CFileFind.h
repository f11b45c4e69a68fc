// CFileFind: a FindFirstFileW search that owns its search handle. The platform's
// convention: FindNextFile moves to the next match and returns FALSE when that
// match is the last one, so the last file is still there to read.
//     BOOL more = finder.FindFile(pattern);
//     while (more) { more = finder.FindNextFile(); ... finder.GetFileName() ... }
#pragma once

#include "CString.h"

#include <windows.h>

class CFileFind {
public:
    CFileFind() = default;
    ~CFileFind() { Close(); }
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // TRUE when anything matches; a null pattern means *.* in the current folder.
    // flags is the platform's reserved argument.
    BOOL FindFile(LPCWSTR pattern = nullptr, DWORD flags = 0);
    BOOL FindNextFile();
    void Close();

    // The current match, valid after FindNextFile.
    CString GetFileName() const;
    CString GetFilePath() const;
    BOOL IsDirectory() const;

private:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_current = {};
    WIN32_FIND_DATAW m_next = {};
    bool m_hasCurrent = false;
    bool m_hasNext = false;
    // The folder of the pattern, as a full path.
    CString m_root;
};

/*
 * Walks the files that match a pattern, reading one entry ahead of the caller. FindFile opens the
 * search and puts the first match in m_next; FindNextFile moves it to m_current and fetches the
 * one after, so its result tells whether another call will bring a match. The getters read
 * m_current and give empty or FALSE results until FindNextFile has run.
 */
#include "CFileFind.h"

#include <vector>

namespace {

CString FolderOf(LPCWSTR pattern)
{
    // The first call returns a size that counts the ending 0, the second a length that does not,
    // so length < needed means success. Otherwise the pattern is cut as given.
    DWORD needed = GetFullPathNameW(pattern, 0, nullptr, nullptr);
    std::vector<wchar_t> full(needed ? needed : 1);
    DWORD length = needed ? GetFullPathNameW(pattern, needed, full.data(), nullptr) : 0;
    CString path = (length && length < needed) ? CString(full.data(), static_cast<int>(length)) : CString(pattern);
    int cut = path.ReverseFind(L'\\');
    int slash = path.ReverseFind(L'/');
    if (slash > cut)
        cut = slash;
    if (cut < 0)
        return CString();
    // A drive's root keeps its backslash ("C:\").
    return path.Left(cut == 2 && path[1] == L':' ? cut + 1 : cut);
}

} // namespace

BOOL CFileFind::FindFile(LPCWSTR pattern, DWORD flags)
{
    // An earlier search is dropped first, so a failed start leaves no old match to read.
    Close();
    if (!pattern)
        pattern = L"*.*";
    HANDLE find = FindFirstFileW(pattern, &m_next);
    if (find == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hFind = find;
    m_hasNext = true;
    m_root = FolderOf(pattern);
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_hFind == INVALID_HANDLE_VALUE || !m_hasNext)
        return FALSE;
    m_current = m_next;
    m_hasCurrent = true;
    m_hasNext = ::FindNextFileW(m_hFind, &m_next) != FALSE;
    return m_hasNext ? TRUE : FALSE;
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE) {
        FindClose(m_hFind);
        m_hFind = INVALID_HANDLE_VALUE;
    }
    m_hasCurrent = m_hasNext = false;
    m_root.Empty();
}

CString CFileFind::GetFileName() const { return m_hasCurrent ? CString(m_current.cFileName) : CString(); }

CString CFileFind::GetFilePath() const
{
    if (!m_hasCurrent)
        return CString();
    CString path = m_root;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\')
        path += L'\\';
    return path + m_current.cFileName;
}

BOOL CFileFind::IsDirectory() const
{
    return m_hasCurrent && (m_current.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

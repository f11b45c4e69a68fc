/*
 * Wraps one Win32 file handle for opening, reading, writing, seeking and closing. m_hFile is
 * INVALID_HANDLE_VALUE while nothing is open, and the methods that use the file test for that
 * first. A failed open is reported by the return value and an optional CFileException, while later
 * failures are thrown with the file name through ThrowLastError. Closing goes through
 * CloseHandleOnly, whose argument decides whether a failure is thrown.
 */
#include "CFile.h"

#include <vector>

namespace {

void FillError(CFileException* error, DWORD osError, LPCWSTR fileName)
{
    if (!error)
        return;
    error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(osError));
    error->m_lOsError = static_cast<LONG>(osError);
    error->m_strFileName = fileName;
}

CString FullPathOf(LPCWSTR fileName)
{
    // The first call returns the size with the terminator, the second the length without it. A
    // length of needed or more means the path grew between the calls; then, as on failure, the
    // name is kept as given.
    DWORD needed = GetFullPathNameW(fileName, 0, nullptr, nullptr);
    if (needed == 0)
        return CString(fileName);
    std::vector<wchar_t> buffer(needed);
    DWORD length = GetFullPathNameW(fileName, needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed)
        return CString(fileName);
    return CString(buffer.data(), static_cast<int>(length));
}

} // namespace

// A failed close is not reported, since an exception leaving a destructor would end the program.
CFile::~CFile() { CloseHandleOnly(false); }

BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    return OpenHandle(fileName, openFlags, error);
}

// A file already open is closed first, so the object can be reused; after a failed open it is
// closed and has no name.
BOOL CFile::OpenHandle(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    CloseHandleOnly(false);
    m_strFileName.Empty();
    if (!fileName) {
        FillError(error, ERROR_INVALID_PARAMETER, fileName);
        return FALSE;
    }

    DWORD access = 0;
    switch (openFlags & 0x3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: FillError(error, ERROR_INVALID_PARAMETER, fileName); return FALSE;
    }

    DWORD share = 0;
    // The flags say what others are denied, but CreateFileW takes what they are allowed, so the
    // sense is turned round: shareDenyWrite becomes FILE_SHARE_READ.
    switch (openFlags & 0x70) {
    case shareCompat:
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: FillError(error, ERROR_INVALID_PARAMETER, fileName); return FALSE;
    }

    DWORD creation = OPEN_EXISTING;
    // OPEN_ALWAYS keeps the contents of an existing file, CREATE_ALWAYS empties it. Without
    // modeCreate the file must exist, and modeNoTruncate has no effect.
    if (openFlags & modeCreate)
        creation = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES security = {sizeof(security), nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE handle = CreateFileW(fileName, access, share, &security, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        FillError(error, GetLastError(), fileName);
        return FALSE;
    }
    m_hFile = handle;
    // The full path keeps later error texts clear even if the current directory changes.
    m_strFileName = FullPathOf(fileName);
    return TRUE;
}

void CFile::CloseHandleOnly(bool report)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    HANDLE handle = m_hFile;
    // Marked closed before CloseHandle, so that after a throw the destructor does not close the
    // same handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle) && report)
        ThrowLastError(GetLastError());
}

void CFile::Close()
{
    // The name is emptied only afterwards, because an exception thrown here carries it.
    CloseHandleOnly(true);
    m_strFileName.Empty();
}

// Unlike Close, this ignores a failed close.
void CFile::Abort()
{
    CloseHandleOnly(false);
    m_strFileName.Empty();
}

void CFile::ThrowLastError(DWORD error) const { CFileException::ThrowOsError(static_cast<LONG>(error), m_strFileName); }

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    if (count == 0)
        return 0;
    // Fewer bytes than count may come back, and 0 at the end of the file is no error.
    DWORD read = 0;
    if (!ReadFile(m_hFile, buffer, count, &read, nullptr))
        ThrowLastError(GetLastError());
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    if (count == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, buffer, count, &written, nullptr))
        ThrowLastError(GetLastError());
    // A short write without a system error is treated as a full disk, so a normal return means
    // that all count bytes were written.
    if (written != count)
        ThrowLastError(ERROR_DISK_FULL);
}

// from goes to the system unchanged, so it must have the value of FILE_BEGIN, FILE_CURRENT or
// FILE_END. A position before the start throws; one past the end is accepted.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(m_hFile, distance, &position, from))
        ThrowLastError(GetLastError());
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    // Moving by zero from the current position reports it without changing it.
    LARGE_INTEGER zero = {};
    LARGE_INTEGER position;
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError(GetLastError());
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError(GetLastError());
    return static_cast<ULONGLONG>(size.QuadPart);
}

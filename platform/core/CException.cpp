/*
 * Gives the exceptions their texts and maps Windows error codes to file error causes. The
 * overrides of GetErrorMessage choose or build a text and leave the bounded copy to CopyMessage.
 * ThrowOsError stores the raw code beside the mapped cause, so that the system can be asked for
 * its wording later.
 */
#include "CException.h"

// A text that is cut still counts as success: with maxChars 5, "Out of memory." becomes "Out " and
// a zero. FALSE means an unusable buffer or an empty text.
BOOL CException::CopyMessage(const CString& text, wchar_t* buffer, UINT maxChars)
{
    if (!buffer || maxChars == 0)
        return FALSE;
    UINT n = static_cast<UINT>(text.GetLength());
    // maxChars is at least 1 here, so the subtraction cannot wrap.
    if (n > maxChars - 1)
        n = maxChars - 1;
    wmemcpy(buffer, text.GetString(), n);
    buffer[n] = L'\0';
    return !text.IsEmpty();
}

BOOL CException::GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT*) const
{
    // A plain exception has no text of its own.
    if (buffer && maxChars > 0)
        buffer[0] = L'\0';
    return FALSE;
}

BOOL CMemoryException::GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT*) const
{
    return CopyMessage(L"Out of memory.", buffer, maxChars);
}

BOOL CInvalidArgException::GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT*) const
{
    return CopyMessage(L"Invalid argument.", buffer, maxChars);
}

BOOL CFileException::GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT*) const
{
    CString text;
    wchar_t* system = nullptr;
    // The system allocates this text, so it is released with LocalFree once copied. A code of 0 or
    // below, or one the system has no text for, falls back to the cause number.
    if (m_lOsError > 0 &&
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(m_lOsError), 0, reinterpret_cast<wchar_t*>(&system), 0, nullptr) &&
        system) {
        text = system;
        LocalFree(system);
        // System messages end in a line break, which would split the text from the file name added
        // below.
        text.TrimRight();
    } else {
        text.Format(L"File error %d.", m_cause);
    }
    if (!m_strFileName.IsEmpty())
        text.AppendFormat(L" (%s)", m_strFileName.GetString());
    return CopyMessage(text, buffer, maxChars);
}

int CFileException::OsErrorToException(LONG osError)
{
    // Several codes can share one cause, and unlisted ones become genericException; m_lOsError
    // still tells them apart.
    switch (osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_DIR_NOT_EMPTY: return directoryFull;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, const wchar_t* fileName)
{
    throw new CFileException(OsErrorToException(osError), osError, fileName);
}

void AfxThrowInvalidArgException() { throw new CInvalidArgException; }

// The exception family. As on the platform, exceptions are thrown as heap pointers
// (throw new CFileException(...)) and the catcher calls Delete().
#pragma once

#include "CString.h"

class CException {
public:
    virtual ~CException() = default;
    // Copies the exception's own text (at most maxChars - 1 characters and a zero)
    // into buffer; false when the exception has no text.
    virtual BOOL GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT* helpContext = nullptr) const;
    void Delete() { delete this; }

protected:
    // Helper for subclasses: copy text into the caller's buffer.
    static BOOL CopyMessage(const CString& text, wchar_t* buffer, UINT maxChars);
};

class CMemoryException : public CException {
public:
    BOOL GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
};

class CInvalidArgException : public CException {
public:
    BOOL GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    CFileException() = default;
    CFileException(int cause, LONG osError, const wchar_t* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {
    }

    BOOL GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;

    static int OsErrorToException(LONG osError);
    [[noreturn]] static void ThrowOsError(LONG osError, const wchar_t* fileName = nullptr);

    int m_cause = none;
    LONG m_lOsError = 0;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowInvalidArgException();

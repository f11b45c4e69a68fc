// CFile: a file handle owner over CreateFileW with the platform's open flags.
// Failures of Read, Write, Seek and Close throw CFileException*; Open reports
// through its optional exception record instead.
#pragma once

#include "CException.h"
#include "CString.h"

#include <windows.h>

class CFile {
public:
    // The numbers are the platform's, so a combination may be written as a number
    // (modeCreate | modeWrite | shareDenyWrite is 4129).
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual void Close();
    // Closes without reporting anything; for clean-up paths.
    virtual void Abort();

    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);

    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    // Opens the handle only; CStdioFile adds its text handling on top.
    BOOL OpenHandle(LPCWSTR fileName, UINT openFlags, CFileException* error);
    void CloseHandleOnly(bool report);
    [[noreturn]] void ThrowLastError(DWORD error) const;

    CString m_strFileName;
};

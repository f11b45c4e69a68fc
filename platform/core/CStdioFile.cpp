#include "CStdioFile.h"

CStdioFile::CStdioFile(LPCWSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw new CFileException(error);
}

CStdioFile::~CStdioFile() { Abort(); }

BOOL CStdioFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    Abort();
    if (!OpenHandle(fileName, openFlags & ~static_cast<UINT>(typeText | typeBinary), error))
        return FALSE;
    m_buffer.resize(kBufferSize);
    return TRUE;
}

void CStdioFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    try {
        FlushOutput();
    } catch (CException*) {
        CFile::Abort();
        m_end = 0;
        throw;
    }
    m_end = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE) {
        // Whatever was written before the failure that brought us here still
        // belongs in the file (the part of a line before a bad character).
        try {
            FlushOutput();
        } catch (CException* e) {
            e->Delete();
        }
    }
    m_end = 0;
    CFile::Abort();
}

void CStdioFile::FlushOutput()
{
    if (m_end == 0)
        return;
    size_t count = m_end;
    // Forgotten before the write, so a failed write is not tried again on close.
    m_end = 0;
    CFile::Write(m_buffer.data(), static_cast<UINT>(count));
}

void CStdioFile::PutByte(unsigned char byte)
{
    if (m_end == m_buffer.size())
        FlushOutput();
    m_buffer[m_end++] = byte;
}

void CStdioFile::WriteString(const wchar_t* text)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    if (!text)
        return;
    for (const wchar_t* p = text; *p; ++p) {
        wchar_t ch = *p;
        if (ch > 0xFF) {
            // Callers rely on the order: the text before the character reaches the
            // file, then the failure is raised.
            FlushOutput();
            ThrowLastError(ERROR_NO_UNICODE_TRANSLATION);
        }
        if (ch == L'\n')
            PutByte('\r');
        PutByte(static_cast<unsigned char>(ch));
    }
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    // Afterwards the file position is where the caller believes it is.
    FlushOutput();
    return CFile::Seek(offset, from);
}

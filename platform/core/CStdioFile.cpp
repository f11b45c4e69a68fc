#include "CStdioFile.h"

#include <algorithm>
#include <cstring>
#include <string>

CStdioFile::CStdioFile(LPCWSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw new CFileException(error);
}

CStdioFile::~CStdioFile()
{
    Abort();
}

BOOL CStdioFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    Abort();
    m_text = (openFlags & typeBinary) == 0;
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
        m_pos = m_end = 0;
        m_writing = m_textEnded = false;
        throw;
    }
    m_pos = m_end = 0;
    m_writing = m_textEnded = false;
    CFile::Close();
}

void CStdioFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE) {
        // Whatever was written before the failure that brought us here still
        // belongs in the file (the log keeps the part of a line before a bad character).
        try {
            FlushOutput();
        } catch (CException* e) {
            e->Delete();
        }
    }
    m_pos = m_end = 0;
    m_writing = m_textEnded = false;
    CFile::Abort();
}

bool CStdioFile::Fill()
{
    m_pos = m_end = 0;
    m_end = CFile::Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    return m_end > 0;
}

void CStdioFile::FlushOutput()
{
    if (!m_writing || m_end == 0)
        return;
    size_t count = m_end;
    // Forgotten before the write, so a failed write is not tried again on close.
    m_end = 0;
    CFile::Write(m_buffer.data(), static_cast<UINT>(count));
}

void CStdioFile::DropInput()
{
    if (m_writing)
        return;
    if (m_end > m_pos)
        CFile::Seek(-static_cast<LONGLONG>(m_end - m_pos), current);
    m_pos = m_end = 0;
}

void CStdioFile::BeginReading()
{
    if (!m_writing)
        return;
    FlushOutput();
    m_writing = false;
    m_pos = m_end = 0;
}

void CStdioFile::BeginWriting()
{
    if (m_writing)
        return;
    DropInput();
    m_writing = true;
    m_pos = m_end = 0;
}

void CStdioFile::PutByte(unsigned char byte)
{
    if (m_end == m_buffer.size())
        FlushOutput();
    m_buffer[m_end++] = byte;
}

bool CStdioFile::NextByte(unsigned char& byte)
{
    if (m_pos == m_end && !Fill())
        return false;
    byte = m_buffer[m_pos++];
    return true;
}

int CStdioFile::NextTextChar()
{
    if (m_textEnded)
        return -1;
    unsigned char byte;
    if (!NextByte(byte))
        return -1;
    if (byte == kTextEnd) {
        m_textEnded = true;
        return -1;
    }
    if (byte == '\r') {
        if (m_pos == m_end && !Fill())
            return '\r';
        if (m_buffer[m_pos] == '\n') {
            ++m_pos;
            return '\n';
        }
    }
    return byte;
}

int CStdioFile::NextWideChar()
{
    unsigned char low, high;
    if (!NextByte(low) || !NextByte(high))
        return -1;
    return low | (high << 8);
}

BOOL CStdioFile::ReadString(CString& line)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    BeginReading();
    std::wstring text;
    bool any = false;
    if (m_text) {
        // Whole runs of the buffer at a time: listings of 100,000 lines are read here.
        while (!m_textEnded && (m_pos < m_end || Fill())) {
            const unsigned char* first = m_buffer.data() + m_pos;
            const unsigned char* last = m_buffer.data() + m_end;
            const unsigned char* stop = first;
            while (stop != last && *stop != '\n' && *stop != kTextEnd)
                ++stop;
            if (text.empty() && stop != last && *stop == '\n') {
                // The whole line lies in the buffer: its string is made straight from
                // the bytes, without a text to gather it in first.
                m_pos += static_cast<size_t>(stop - first) + 1;
                const unsigned char* end = stop != first && stop[-1] == '\r' ? stop - 1 : stop;
                line = CString(reinterpret_cast<const char*>(first), static_cast<int>(end - first));
                return TRUE;
            }
            text.append(first, stop);
            m_pos += static_cast<size_t>(stop - first);
            any = any || stop != first;
            if (stop == last)
                continue;
            ++m_pos;
            if (*stop == kTextEnd) {
                m_textEnded = true;
                break;
            }
            if (!text.empty() && text.back() == L'\r')
                text.pop_back();
            line = CString(std::move(text));
            return TRUE;
        }
    } else {
        for (int ch; (ch = NextWideChar()) >= 0;) {
            any = true;
            if (ch == L'\n') {
                line = CString(std::move(text));
                return TRUE;
            }
            text += static_cast<wchar_t>(ch);
        }
    }
    line = CString(std::move(text));
    return any ? TRUE : FALSE;
}

wchar_t* CStdioFile::ReadString(wchar_t* buffer, UINT maxChars)
{
    if (!buffer || maxChars == 0)
        return nullptr;
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    BeginReading();
    UINT count = 0;
    bool ended = false;
    while (count + 1 < maxChars) {
        int ch = m_text ? NextTextChar() : NextWideChar();
        if (ch < 0) {
            ended = true;
            break;
        }
        buffer[count++] = static_cast<wchar_t>(ch);
        if (ch == L'\n')
            break;
    }
    buffer[count] = L'\0';
    return (count == 0 && ended) ? nullptr : buffer;
}

void CStdioFile::WriteString(const wchar_t* text)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    if (!text)
        return;
    BeginWriting();
    for (const wchar_t* p = text; *p; ++p) {
        wchar_t ch = *p;
        if (!m_text) {
            PutByte(static_cast<unsigned char>(ch & 0xFF));
            PutByte(static_cast<unsigned char>(ch >> 8));
            continue;
        }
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

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    BeginReading();
    unsigned char* out = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    if (m_text) {
        for (int ch; done < count && (ch = NextTextChar()) >= 0;)
            out[done++] = static_cast<unsigned char>(ch);
        return done;
    }
    while (done < count && (m_pos < m_end || Fill())) {
        size_t take = std::min<size_t>(count - done, m_end - m_pos);
        memcpy(out + done, m_buffer.data() + m_pos, take);
        m_pos += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    BeginWriting();
    const unsigned char* in = static_cast<const unsigned char*>(buffer);
    for (UINT i = 0; i < count; ++i) {
        if (m_text && in[i] == '\n')
            PutByte('\r');
        PutByte(in[i]);
    }
}

void CStdioFile::Flush()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    FlushOutput();
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        ThrowLastError(ERROR_INVALID_HANDLE);
    // Afterwards the file position is where the caller believes it is, so a
    // relative seek needs no correction.
    if (m_writing)
        FlushOutput();
    else
        DropInput();
    m_writing = false;
    m_textEnded = false;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const
{
    ULONGLONG position = CFile::GetPosition();
    if (m_writing)
        return position + m_end;
    return position - (m_end - m_pos);
}

ULONGLONG CStdioFile::GetLength() const
{
    ULONGLONG length = CFile::GetLength();
    if (m_writing)
        length = std::max<ULONGLONG>(length, CFile::GetPosition() + m_end);
    return length;
}

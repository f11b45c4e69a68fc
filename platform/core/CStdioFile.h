// CStdioFile: a buffered CFile with the platform's text mode, which is how the log
// and the dump files are written (listings have a reader and writer of their own).
//
// Text mode (the default unless typeBinary is given): one byte per character, byte
// b being the character b (0 to 255); "\n" goes out as CR LF; on reading a CR right
// before an LF is dropped and the byte 0x1A ends the input. A character above 255
// cannot be written: what comes before it is written, then CFileException* is thrown.
// Binary mode: bytes as given; strings travel as UTF-16LE code units.
#pragma once

#include "CFile.h"

#include <vector>

class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    // Opens at once; throws CFileException* when the file cannot be opened.
    CStdioFile(LPCWSTR fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    void Close() override;
    void Abort() override;

    // The next line without its line end; FALSE at the end of the input.
    BOOL ReadString(CString& line);
    // At most maxChars - 1 characters of the next line, its "\n" included when it
    // fits, and a zero; null at the end of the input.
    wchar_t* ReadString(wchar_t* buffer, UINT maxChars);
    void WriteString(const wchar_t* text);

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void Flush() override;

    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;

private:
    static constexpr size_t kBufferSize = 64 * 1024;
    static constexpr unsigned char kTextEnd = 0x1A;

    // Refills the read buffer; false when the file has no more bytes.
    bool Fill();
    // Hands buffered output to the file.
    void FlushOutput();
    // Puts the file position back where the reader is and forgets the read-ahead.
    void DropInput();
    void BeginReading();
    void BeginWriting();
    void PutByte(unsigned char byte);
    bool NextByte(unsigned char& byte);
    // The next character, -1 at the end of the input.
    int NextTextChar();
    int NextWideChar();

    bool m_text = true;
    // One buffer, either read-ahead ([m_pos, m_end) not yet taken) or pending output
    // ([0, m_end) not yet written), never both.
    std::vector<unsigned char> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_writing = false;
    // Text mode saw 0x1A: the input is over until the next Seek.
    bool m_textEnded = false;
};

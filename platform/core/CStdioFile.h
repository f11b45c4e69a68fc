// CStdioFile: a CFile that writes text through a buffer, in the platform's text
// mode: one byte per character, byte b being the character b (0 to 255), and "\n"
// going out as CR LF. A character above 255 cannot be written: what comes before it
// is written, then CFileException* is thrown. Only writing in text mode is here:
// nothing reads through it, and typeBinary is taken as text too.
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

    void WriteString(const wchar_t* text);

    // Hands the pending text to the file first.
    ULONGLONG Seek(LONGLONG offset, UINT from) override;

private:
    // The file's own calls would pass the pending text by.
    using CFile::GetLength;
    using CFile::GetPosition;
    using CFile::Read;
    using CFile::Write;

    static constexpr size_t kBufferSize = 64 * 1024;

    // Hands buffered output to the file.
    void FlushOutput();
    void PutByte(unsigned char byte);

    // Output not yet written: [0, m_end).
    std::vector<unsigned char> m_buffer;
    size_t m_end = 0;
};

/*
 * Tests the text side of CStdioFile: WriteString turns a character up to 255 into the byte of its
 * code, writes a line feed as CR LF, and throws on higher characters. The results are compared
 * with the raw bytes on disk after Close, Abort or destruction, because written text may still be
 * pending in the object before that.
 */
#include "CStdioFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StdioFileTest : public testing::Test {
protected:
    TempFolder folder_;
    std::wstring path_ = folder_.File(L"log.txt");
};

} // namespace

TEST_F(StdioFileTest, EveryCharacterUpTo255IsTheByteOfItsCode)
{
    std::wstring text;
    std::string bytes;
    for (int c = 1; c <= 0xFF; ++c) {
        // The line feed is left out because it becomes two bytes, and zero because it would end
        // the string.
        if (c == '\n')
            continue;
        text += static_cast<wchar_t>(c);
        bytes += static_cast<char>(c);
    }
    CStdioFile out(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    out.WriteString(text.c_str());
    out.Close();
    EXPECT_EQ(ReadRawFile(path_), bytes);
}

TEST_F(StdioFileTest, TextLongerThanTheBufferArrivesWhole)
{
    std::wstring line(200000, L'v');
    CStdioFile file(path_.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.WriteString(L"N=");
    file.WriteString(line.c_str());
    file.WriteString(L"\nZ=1\n");
    file.Close();
    EXPECT_EQ(ReadRawFile(path_), "N=" + std::string(200000, 'v') + "\r\nZ=1\r\n");
}

TEST_F(StdioFileTest, WriteStringTurnsLineEndsIntoCrLf)
{
    CStdioFile file(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
    file.WriteString(L"A=1\n");
    file.WriteString(L"");
    file.WriteString(L"B=x\ny\r\n");
    file.Close();
    // Only the line feed is expanded and a carriage return already there is kept, so "y\r\n"
    // becomes "y\r\r\n".
    EXPECT_EQ(ReadRawFile(path_), "A=1\r\nB=x\r\ny\r\r\n");
}

TEST_F(StdioFileTest, CharacterAbove255WritesWhatCameBeforeThenThrows)
{
    CStdioFile file(path_.c_str(), 4129);
    file.WriteString(L"2024/1/7  9:5:3  ");
    try {
        // U+00E9 fits in one byte, 0xE9, but U+20AC does not. The text up to and including the
        // space before it is written, and " rest" is not.
        file.WriteString(L"caf\u00e9 \u20ac rest");
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_NE(e->m_lOsError, 0);
        e->Delete();
    }
    // The caller's clean-up: the object goes away without another write.
    file.Abort();
    EXPECT_EQ(ReadRawFile(path_), "2024/1/7  9:5:3  caf\xe9 ");
}

TEST_F(StdioFileTest, TextBeforeABadCharacterSurvivesWhenTheObjectIsDestroyed)
{
    {
        CStdioFile file(path_.c_str(), 4129);
        try {
            file.WriteString(L"ok\u0100");
        } catch (CFileException* e) {
            e->Delete();
        }
    }
    EXPECT_EQ(ReadRawFile(path_), "ok");
}

TEST_F(StdioFileTest, AppendingAfterSeekToEnd)
{
    WriteRawFile(path_, "first\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeWrite | CFile::shareDenyWrite));
    EXPECT_EQ(file.SeekToEnd(), 7u);
    // The seven characters become eight bytes with the added carriage return, so the end moves
    // from 7 to 15.
    file.WriteString(L"second\n");
    // The pending text reaches the file before the seek.
    EXPECT_EQ(file.SeekToEnd(), 15u);
    file.WriteString(L"third\n");
    file.Close();
    EXPECT_EQ(ReadRawFile(path_), "first\r\nsecond\r\nthird\r\n");
}

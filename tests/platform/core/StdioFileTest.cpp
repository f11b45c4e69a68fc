#include "CStdioFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> ReadAllLines(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    CStdioFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareExclusive | CFile::typeText));
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.str());
    return lines;
}

std::wstring Widen(const std::string& bytes)
{
    std::wstring text;
    for (unsigned char b : bytes)
        text += static_cast<wchar_t>(b);
    return text;
}

class StdioFileTest : public testing::Test {
protected:
    TempFolder folder_;
    std::wstring path_ = folder_.File(L"listing.txt");
};

} // namespace

TEST_F(StdioFileTest, ReadStringSplitsLinesAsTextMode)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"CR LF", "A=1\r\nB=2\r\n", {L"A=1", L"B=2"}},
        {"LF", "A=1\nB=2\n", {L"A=1", L"B=2"}},
        {"CR only stays in the line", "A=1\rB=2\r", {L"A=1\rB=2\r"}},
        {"only the CR next to the LF goes", "a\r\r\nb", {L"a\r", L"b"}},
        {"0x1A ends the input", "A=1\r\nB\x1A=2\r\nC=3\r\n", {L"A=1", L"B"}},
        {"0x1A first", std::string("\x1A" "A=1\r\n"), {}},
        {"0x1A after a line end", "A=1\r\n\x1A", {L"A=1"}},
        {"no final line end", "A=1\r\nB=2", {L"A=1", L"B=2"}},
        {"CR at the very end", "A=1\r", {L"A=1\r"}},
        {"empty file", "", {}},
        {"empty lines", "\r\n\n=x\r\n", {L"", L"", L"=x"}},
        {"a mark's bytes are characters", "\xEF\xBB\xBFX=1\r\n", {L"\xEF\xBB\xBFX=1"}},
        {"a zero byte is a character", std::string("a\0b\n", 4), {std::wstring(L"a\0b", 3)}},
    };
    for (const auto& c : cases) {
        WriteRawFile(path_, c.bytes);
        EXPECT_EQ(ReadAllLines(path_), c.lines) << c.what;
    }
}

TEST_F(StdioFileTest, EveryByteBecomesTheCharacterOfItsCode)
{
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    WriteRawFile(path_, bytes + "\r\n");
    auto lines = ReadAllLines(path_);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 128u);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(static_cast<int>(lines[0][i]), 0x80 + i);

    CStdioFile out(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    out.WriteString(lines[0].c_str());
    out.Close();
    EXPECT_EQ(ReadRawFile(path_), bytes);
}

TEST_F(StdioFileTest, LinesLongerThanTheBufferAndLineEndsAcrossIt)
{
    // A CR as the last byte of one read and its LF as the first of the next.
    const std::string split(65535, 'x');
    const std::string huge(1024 * 1024, 'v');
    WriteRawFile(path_, split + "\r\n" + "y\r\n" + "N=" + huge + "\r\n" + "Z=1");
    auto lines = ReadAllLines(path_);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], Widen(split));
    EXPECT_EQ(lines[1], L"y");
    EXPECT_EQ(lines[2], L"N=" + Widen(huge));
    EXPECT_EQ(lines[3], L"Z=1");
}

TEST_F(StdioFileTest, ManyLinesReadInOrder)
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "VAR" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    WriteRawFile(path_, bytes);
    auto lines = ReadAllLines(path_);
    ASSERT_EQ(lines.size(), 100000u);
    EXPECT_EQ(lines[0], L"VAR0=value 0");
    EXPECT_EQ(lines[54321], L"VAR54321=value 54321");
    EXPECT_EQ(lines[99999], L"VAR99999=value 99999");
}

TEST_F(StdioFileTest, WriteStringTurnsLineEndsIntoCrLf)
{
    CStdioFile file(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
    file.WriteString(L"A=1\n");
    file.WriteString(L"");
    file.WriteString(L"B=x\ny\r\n");
    file.Close();
    EXPECT_EQ(ReadRawFile(path_), "A=1\r\nB=x\r\ny\r\r\n");
}

TEST_F(StdioFileTest, CharacterAbove255WritesWhatCameBeforeThenThrows)
{
    CStdioFile file(path_.c_str(), 4129);
    file.WriteString(L"2024/1/7  9:5:3  ");
    try {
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

TEST_F(StdioFileTest, BinaryWriteKeepsBytesAsGiven)
{
    const char bytes[] = "\xFF\xFE" "A\0\n\0";
    CStdioFile file(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write(bytes, 6);
    file.WriteString(L"\u20ac\n");
    file.Close();
    EXPECT_EQ(ReadRawFile(path_), std::string(bytes, 6) + std::string("\xAC\x20\n\0", 4));

    CStdioFile in(path_.c_str(), CFile::modeRead | CFile::typeBinary);
    char mark[2];
    ASSERT_EQ(in.Read(mark, 2), 2u);
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, L"A");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, L"\u20ac");
    EXPECT_FALSE(in.ReadString(line));
}

TEST_F(StdioFileTest, AppendingAfterSeekToEnd)
{
    WriteRawFile(path_, "first\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeWrite | CFile::shareDenyWrite));
    EXPECT_EQ(file.SeekToEnd(), 7u);
    file.WriteString(L"second\n");
    EXPECT_EQ(file.GetLength(), 15u);
    EXPECT_EQ(file.GetPosition(), 15u);
    file.Close();
    EXPECT_EQ(ReadRawFile(path_), "first\r\nsecond\r\n");
}

TEST_F(StdioFileTest, ReadingAndWritingOneFileKeepTheirPlace)
{
    WriteRawFile(path_, "one\r\ntwo\r\nthree\r\n");
    CStdioFile file(path_.c_str(), CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"one");
    EXPECT_EQ(file.GetPosition(), 5u);
    file.WriteString(L"TWO\n");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"three");
    file.SeekToBegin();
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"one");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"TWO");
    file.Close();
    EXPECT_EQ(ReadRawFile(path_), "one\r\nTWO\r\nthree\r\n");
}

TEST_F(StdioFileTest, SeekBringsBackInputAfterTheTextEnd)
{
    WriteRawFile(path_, "a\r\n\x1A" "b\r\n");
    CStdioFile file(path_.c_str(), CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_FALSE(file.ReadString(line));
    file.Seek(4, CFile::begin);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"b");
}

TEST_F(StdioFileTest, BoundedReadStringKeepsTheLineEndAndSplitsLongLines)
{
    WriteRawFile(path_, "abcdef\r\ngh");
    CStdioFile file(path_.c_str(), CFile::modeRead);
    wchar_t buffer[5];
    std::vector<std::wstring> pieces;
    while (file.ReadString(buffer, 5))
        pieces.push_back(buffer);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"abcd", L"ef\n", L"gh"}));
}

TEST_F(StdioFileTest, TextReadDropsCrBeforeLfAndStopsAtTextEnd)
{
    WriteRawFile(path_, "a\r\nb\rc\x1A" "d");
    CStdioFile file(path_.c_str(), CFile::modeRead);
    char bytes[16];
    UINT count = file.Read(bytes, sizeof(bytes));
    EXPECT_EQ(std::string(bytes, count), "a\nb\rc");
}

// The reader's lines of an 8-bit or UTF-8 file, byte for byte: the reader runs through
// a line several bytes at a time, so every byte that ends a line, ends the input, is a
// NUL or decides the encoding is put at every place of a run, in lines of every short
// length, and the lines read are held against the bytes decoded one at a time.
#include "ListingFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct LineRead {
    std::wstring text;
    bool nul;
    ListingLineEnd end;
    bool operator==(const LineRead& other) const { return text == other.text && nul == other.nul && end == other.end; }
};

std::ostream& operator<<(std::ostream& out, const LineRead& line)
{
    out << "\"";
    for (wchar_t c : line.text) {
        if (c >= 0x20 && c < 0x7F)
            out << static_cast<char>(c);
        else
            out << "\\x" << std::hex << static_cast<unsigned>(c) << std::dec;
    }
    return out << "\" nul " << line.nul << " end " << static_cast<int>(line.end);
}

std::vector<LineRead> ReadAll(const std::wstring& path, ListingEncoding& encoding)
{
    std::vector<LineRead> lines;
    ListingReader reader;
    if (!reader.Open(path.c_str()))
        return lines;
    CString line;
    while (reader.ReadLine(line))
        lines.push_back({line.str(), reader.LineHasNul(), reader.LineEnd()});
    encoding = reader.Encoding();
    return lines;
}

// The lines of an 8-bit file, a byte a character: LF, CR LF and a lone CR end a line,
// 0x1A ends the input.
std::vector<LineRead> EightBitLines(const std::string& bytes)
{
    std::vector<LineRead> lines;
    LineRead line{L"", false, ListingLineEnd::None};
    bool any = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1A)
            break;
        if (b == '\n' || b == '\r') {
            line.end = ListingLineEnd::Lf;
            if (b == '\r') {
                line.end = ListingLineEnd::Cr;
                if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                    line.end = ListingLineEnd::CrLf;
                    ++i;
                }
            }
            lines.push_back(line);
            line = LineRead{L"", false, ListingLineEnd::None};
            any = false;
            continue;
        }
        line.text += static_cast<wchar_t>(b);
        line.nul = line.nul || b == 0;
        any = true;
    }
    if (any)
        lines.push_back(line);
    return lines;
}

// The bytes of short lines, each special byte at each place of a line of each length
// from 0 to 40 (a run is looked at sixteen and four bytes at a time), between plain
// letters.
std::string Lines(const std::vector<std::string>& specials, const char* end)
{
    std::string bytes;
    for (const std::string& special : specials) {
        for (size_t length = 0; length <= 40; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                std::string line;
                for (size_t i = 0; i < length; ++i)
                    line += static_cast<char>('a' + (i + length) % 26);
                line.insert(at, special);
                bytes += line + end;
            }
        }
    }
    return bytes;
}

TEST(ListingReader, EveryByteAtEveryPlaceOfALineReadsAsItsCharacter)
{
    twtest::ScratchFolder folder(L"twreader");
    // Bytes a run of plain bytes stops at or passes over: the control characters (a tab,
    // a NUL, the lowest and highest of them), the last plain byte, and bytes above 127.
    const std::vector<std::string> eightBit = {
        "=", std::string(1, '\0'), "\t", "\x01", "\x1F", " ", "\x7F", "\x80", "\xE9", "\xFF", "\xC3\xA9x\xFF"};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::Message() << "line end " << (end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR"));
        // A last line without its end, after a run of plain bytes that ends mid-word.
        const std::string bytes = Lines(eightBit, end) + "Last=abcdefg";
        ListingEncoding encoding = ListingEncoding::Utf8;
        const std::vector<LineRead> lines = ReadAll(folder.Write(L"eight.txt", bytes), encoding);
        EXPECT_EQ(ListingEncoding::EightBit, encoding);
        EXPECT_EQ(EightBitLines(bytes), lines);
    }

    // UTF-8 from its first character above 127 on; a sequence at every place too.
    const std::string utf8 =
        Lines({"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "=", std::string(1, '\0'), "\t"}, "\r\n");
    ListingEncoding encoding = ListingEncoding::EightBit;
    std::vector<LineRead> lines = ReadAll(folder.Write(L"utf8.txt", utf8), encoding);
    EXPECT_EQ(ListingEncoding::Utf8, encoding);
    std::vector<LineRead> expected = EightBitLines(utf8);
    ASSERT_EQ(expected.size(), lines.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        std::wstring& text = expected[i].text;
        for (const auto& [bytes, character] : std::vector<std::pair<std::wstring, std::wstring>>{
                 {L"\xC3\xA9", L"\u00E9"}, {L"\xE2\x82\xAC", L"\u20AC"}, {L"\xF0\x9F\x98\x80", L"\U0001F600"}}) {
            for (size_t at = text.find(bytes); at != std::wstring::npos; at = text.find(bytes, at + 1))
                text.replace(at, bytes.size(), character);
        }
        EXPECT_EQ(expected[i], lines[i]) << "line " << i + 1;
    }

    // The end mark ends the input wherever it lies in a run.
    for (size_t at = 0; at < 8; ++at) {
        SCOPED_TRACE(testing::Message() << "end mark at " << at);
        std::string marked = "A=1\r\n" + std::string("abcdefgh").insert(at, "\x1A") + "\r\nB=2\r\n";
        encoding = ListingEncoding::Utf8;
        EXPECT_EQ(EightBitLines(marked), ReadAll(folder.Write(L"mark.txt", marked), encoding));
    }
}

} // namespace

// A listing's lines are held a byte a character where every character fits: written
// back, such a line gives the file the very bytes the same line held wide gives, in
// every encoding and line end, and is written without a wide copy.
#include "ListingFile.h"

#include "LogFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* EncodingName(ListingEncoding encoding)
{
    switch (encoding) {
    case ListingEncoding::EightBit: return "8-bit";
    case ListingEncoding::Utf8: return "UTF-8";
    case ListingEncoding::Utf8Mark: return "UTF-8 with its mark";
    case ListingEncoding::Utf16: return "UTF-16";
    case ListingEncoding::Utf16Mark: return "UTF-16 with its mark";
    }
    return "?";
}

// The file lines make, written in encoding with layout; empty when it could not be
// written.
std::string Written(const twtest::ScratchFolder& folder, ListingEncoding encoding, const ListingLayout& layout,
                    const std::vector<CString>& lines)
{
    const std::wstring path = folder.Path(L"listing.txt");
    ListingWriter writer(encoding, layout);
    if (!writer.Open(path.c_str()))
        return std::string();
    for (const CString& line : lines) {
        if (!writer.WriteLine(line))
            return std::string();
    }
    if (!writer.Close())
        return std::string();
    return twtest::ReadBytes(path);
}

} // namespace

TEST(ListingWriter, ALineHeldNarrowIsWrittenAsTheSameLineHeldWide)
{
    // Long lines, so the writer writes out what it holds between narrow lines too.
    std::string longLine = "LONG=";
    for (int i = 0; i < 30000; ++i)
        longLine += static_cast<char>(i % 3 ? 'a' + i % 26 : 0xE9);
    const std::vector<std::string> lineBytes = {
        "Path=C:\\a;C:\\b",
        "J\xF6rg=\xE9t\xE9",
        "A=1\nB=\xFF",
        "\n",
        "x",
        "\x01\x7F\x80\xFF=\r",
        longLine,
        longLine,
        longLine,
        "y=",
    };
    twtest::ScratchFolder folder(L"twwriter");
    TextArena arena;
    std::vector<CString> narrow;
    std::vector<CString> wide;
    std::vector<CString> mixed;
    for (const std::string& bytes : lineBytes) {
        narrow.emplace_back(arena, bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_TRUE(narrow.back().IsNarrow());
        const std::wstring text = twtest::Widen(bytes);
        wide.emplace_back(text.c_str(), static_cast<int>(text.size()));
        mixed.push_back(mixed.size() % 2 ? wide.back() : narrow.back());
    }
    ListingLayout lf;
    lf.lineEnd = ListingLineEnd::Lf;
    lf.lastLineEnded = false;
    ListingLayout cr;
    cr.lineEnd = ListingLineEnd::Cr;
    cr.tail = "\x1A";
    const ListingLayout layouts[] = {ListingLayout(), lf, cr};
    for (ListingEncoding encoding : {ListingEncoding::EightBit, ListingEncoding::Utf8, ListingEncoding::Utf8Mark,
                                     ListingEncoding::Utf16, ListingEncoding::Utf16Mark}) {
        for (const ListingLayout& layout : layouts) {
            SCOPED_TRACE(testing::Message()
                         << EncodingName(encoding) << ", line end " << static_cast<int>(layout.lineEnd));
            const std::string expected = Written(folder, encoding, layout, wide);
            ASSERT_FALSE(expected.empty());
            const long widened = twcore::WidenedTexts();
            EXPECT_EQ(expected, Written(folder, encoding, layout, narrow));
            EXPECT_EQ(widened, twcore::WidenedTexts()) << "a narrow line is written as it is held";
            EXPECT_EQ(expected, Written(folder, encoding, layout, mixed));
        }
    }
    for (const CString& line : narrow)
        EXPECT_TRUE(line.IsNarrow());

    // The 8-bit file holds the very bytes, a line end for the one inside a line.
    EXPECT_EQ("J\xF6rg=\xE9t\xE9\r\nA=1\r\nB=\xFF\r\n",
              Written(folder, ListingEncoding::EightBit, ListingLayout(), {narrow[1], narrow[2]}));
    // In UTF-8 a character from 128 to 255 takes two bytes.
    EXPECT_EQ("\xEF\xBB\xBFJ\xC3\xB6rg=\xC3\xA9t\xC3\xA9\n\x01\x7F\xC2\x80\xC3\xBF=\r",
              Written(folder, ListingEncoding::Utf8Mark, lf, {narrow[1], narrow[5]}));
}

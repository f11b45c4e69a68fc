// A key's values as a .reg file and back: each kind of value in the form the Registry
// Editor writes, the long lines it breaks, and the files the reader refuses.
#include "RegExport.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kKey[] = L"HKEY_CURRENT_USER\\Environment";

// The data includes the closing zero: "%A%" becomes eight bytes, 25,00,41,00,25,00,00,00.
RegistryValue Text(const wchar_t* name, DWORD type, const wchar_t* text) { return {name, type, StringValueData(text)}; }

// Takes the data as stored, so a case can have a string without its closing zero or a number of
// the wrong size.
RegistryValue Bytes(const wchar_t* name, DWORD type, std::vector<BYTE> data) { return {name, type, data}; }

// One value's lines as the file holds them, between the key and the closing blank line.
std::wstring LinesOf(const RegistryValue& value)
{
    std::wstring text = FormatRegExport(kKey, {value});
    std::wstring head = std::wstring(L"Windows Registry Editor Version 5.00\r\n\r\n[") + kKey + L"]\r\n";
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_EQ(L"\r\n\r\n", text.substr(text.size() - 4));
    // Only the blank line's two characters are cut, so the last value line keeps its own line
    // break, as the table spells it.
    return text.substr(head.size(), text.size() - head.size() - 2);
}

// Each case is used twice: its value is formatted alone and compared with lines, then written with
// the others and read back.
struct KindCase {
    const char* what;
    RegistryValue value;
    const wchar_t* lines;
};

// The quoted form is for a REG_SZ that ends in its zero and has no line break or zero inside; the
// dword form needs exactly four bytes, lowest first, so 12,34,00,80 is 80003412. Other data goes
// out as hex with the type in hexadecimal, so REG_QWORD, 11, is hex(b), and REG_BINARY has no
// number.
const KindCase kKinds[] = {
    {"plain string", Text(L"TEMP", REG_SZ, L"C:\\Temp"), L"\"TEMP\"=\"C:\\\\Temp\"\r\n"},
    {"quotes in name and text", Text(L"A\"B", REG_SZ, L"say \"hi\""), L"\"A\\\"B\"=\"say \\\"hi\\\"\"\r\n"},
    {"empty string", Text(L"EMPTY", REG_SZ, L""), L"\"EMPTY\"=\"\"\r\n"},
    {"the key's default value", Text(L"", REG_SZ, L"x"), L"@=\"x\"\r\n"},
    {"expandable string", Text(L"P", REG_EXPAND_SZ, L"%A%"), L"\"P\"=hex(2):25,00,41,00,25,00,00,00\r\n"},
    {"number", Bytes(L"N", REG_DWORD, {0x12, 0x34, 0, 0x80}), L"\"N\"=dword:80003412\r\n"},
    {"bytes", Bytes(L"B", REG_BINARY, {0x01, 0xab}), L"\"B\"=hex:01,ab\r\n"},
    {"multi-string", Bytes(L"M", REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0}), L"\"M\"=hex(7):61,00,00,00,00,00\r\n"},
    {"no type, no data", Bytes(L"Z", REG_NONE, {}), L"\"Z\"=hex(0):\r\n"},
    {"no type, text", Text(L"Z", REG_NONE, L"a"), L"\"Z\"=hex(0):61,00,00,00\r\n"},
    {"64-bit number", Bytes(L"Q", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}), L"\"Q\"=hex(b):01,00,00,00,00,00,00,00\r\n"},
    // Strings a quoted form would not keep as they are stored.
    {"string without its zero", Bytes(L"S", REG_SZ, {'a', 0}), L"\"S\"=hex(1):61,00\r\n"},
    {"string with a line break", Text(L"S", REG_SZ, L"a\nb"), L"\"S\"=hex(1):61,00,0a,00,62,00,00,00\r\n"},
    {"string with a zero inside", Bytes(L"S", REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0}),
     L"\"S\"=hex(1):61,00,00,00,62,00,00,00\r\n"},
    {"number of another size", Bytes(L"N", REG_DWORD, {1, 2}), L"\"N\"=hex(4):01,02\r\n"},
};

TEST(RegExport, EachKindOfValueIsWrittenInTheEditorsFormAndReadBack)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::wstring(c.lines), LinesOf(c.value));
    }
    // The names N, Z and S repeat here, so the reader must keep repeated names as separate values
    // in file order for the indexes below to line up.
    std::vector<RegistryValue> all;
    for (const KindCase& c : kKinds)
        all.push_back(c.value);
    std::wstring key, error;
    std::vector<RegistryValue> read;
    ASSERT_TRUE(ParseRegExport(FormatRegExport(kKey, all), key, read, error))
        << std::string(error.begin(), error.end());
    EXPECT_EQ(kKey, key);
    ASSERT_EQ(all.size(), read.size());
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kKinds[i].what);
        EXPECT_EQ(all[i].name, read[i].name);
        EXPECT_EQ(all[i].type, read[i].type);
        // Compared byte for byte, which includes the closing zero that the quoted form does not
        // show.
        EXPECT_EQ(all[i].data, read[i].data);
    }
}

TEST(RegExport, LongValuesBreakAt80CharactersAndJoinAgain)
{
    // The 40 entries come to 950 characters, so with the closing zero the value has 1902 bytes.
    std::wstring path;
    for (int i = 0; i < 40; ++i)
        path += L"C:\\Program Files\\Tool" + std::to_wstring(i) + L";";
    RegistryValue value = Text(L"Path", REG_EXPAND_SZ, path.c_str());
    std::wstring lines = LinesOf(value);
    size_t count = 0;
    // The header moves only count; start is moved at the end of the body, past the line break.
    for (size_t start = 0; start < lines.size(); ++count) {
        size_t end = lines.find(L"\r\n", start);
        std::wstring line = lines.substr(start, end - start);
        SCOPED_TRACE(testing::Message() << "line " << count);
        // The limit includes the trailing backslash but not the line break.
        EXPECT_LE(line.size(), 80u);
        // The last line is the one whose break ends the text. The others must end in a comma and a
        // backslash, and lines after the first start with two spaces.
        bool last = end + 2 == lines.size();
        if (!last)
            EXPECT_EQ(L",\\", line.substr(line.size() - 2));
        if (count > 0)
            EXPECT_EQ(L"  ", line.substr(0, 2));
        start = end + 2;
    }
    // At three characters a byte the value needs more than 70 lines; this makes sure the checks in
    // the loop saw real breaks.
    EXPECT_GT(count, 30u);

    std::wstring key, error;
    std::vector<RegistryValue> read;
    ASSERT_TRUE(ParseRegExport(FormatRegExport(kKey, {value}), key, read, error));
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(value.data, read[0].data);
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), read[0].type);
}

TEST(RegExport, TheFileIsUtf16WithItsMark)
{
    // U+20AC does not fit in one byte, so the round trip below fails if characters are narrowed.
    std::vector<BYTE> bytes = RegExportBytes(kKey, {Text(L"\u00e9", REG_SZ, L"\u20ac")});
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFE, bytes[1]);
    EXPECT_EQ('W', bytes[2]);
    EXPECT_EQ(0, bytes[3]);
    std::wstring text;
    ASSERT_TRUE(RegExportText(bytes, text));
    EXPECT_EQ(FormatRegExport(kKey, {Text(L"\u00e9", REG_SZ, L"\u20ac")}), text);
    // The mark followed by half a character is refused: the byte count must be even.
    EXPECT_FALSE(RegExportText({0xFF, 0xFE, 'W'}, text));
}

TEST(RegExport, TheReaderTakesWhatTheEditorWritesAndRefusesTheRest)
{
    // An array, so a case that adds lines wraps it in std::wstring first, as two literals in
    // pointers cannot be added.
    const wchar_t head[] = L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n";
    // The reader is looser than the writer about form: it takes LF, spaces around "=" and
    // upper-case hex. It is strict about content: one key, no deletions, and one bad line refuses
    // the file. The count in values is checked only for files that are read.
    struct Case {
        const char* what;
        std::wstring text;
        bool read;
        size_t values;
    } cases[] = {
        {"a key without values", head, true, 0},
        {"LF line ends, blanks and a comment",
         L"Windows Registry Editor Version 5.00\n\n; saved\n[HKEY_CURRENT_USER\\Environment]\n\"A\" = \"1\"\n", true,
         1},
        {"a continued line", std::wstring(head) + L"\"A\"=hex(2):41,00,\\\r\n  00,00\r\n", true, 1},
        {"upper-case hex and number", std::wstring(head) + L"\"A\"=hex:AB\r\n\"B\"=dword:FFFFFFFF\r\n", true, 2},
        {"empty", L"", false, 0},
        {"no header", L"[HKEY_CURRENT_USER\\Environment]\r\n", false, 0},
        {"version 4 header", L"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n", false, 0},
        {"no key", L"Windows Registry Editor Version 5.00\r\n", false, 0},
        {"two keys", std::wstring(head) + L"[HKEY_CURRENT_USER\\Other]\r\n", false, 0},
        {"a key deletion", L"Windows Registry Editor Version 5.00\r\n[-HKEY_CURRENT_USER\\Environment]\r\n", false, 0},
        {"a value deletion", std::wstring(head) + L"\"A\"=-\r\n", false, 0},
        {"a value before the key", L"Windows Registry Editor Version 5.00\r\n\"A\"=\"1\"\r\n", false, 0},
        {"bad hex", std::wstring(head) + L"\"A\"=hex:4g\r\n", false, 0},
        {"an unclosed text", std::wstring(head) + L"\"A\"=\"1\r\n", false, 0},
        {"a number too long", std::wstring(head) + L"\"A\"=dword:123456789\r\n", false, 0},
        {"no equals sign", std::wstring(head) + L"\"A\"\r\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring key, error;
        std::vector<RegistryValue> values;
        EXPECT_EQ(c.read, ParseRegExport(c.text, key, values, error));
        if (c.read) {
            EXPECT_EQ(L"HKEY_CURRENT_USER\\Environment", key);
            EXPECT_EQ(c.values, values.size());
        } else {
            // A refusal must come with a message; what key and values hold then is not checked.
            EXPECT_FALSE(error.empty());
        }
    }
}

} // namespace

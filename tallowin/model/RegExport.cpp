/*
 * Turns registry values into .reg text and bytes and back, and reads the values of an open key. On
 * the way out each value takes the first form that keeps its type and bytes: quoted text, dword,
 * or hex. On the way in the bytes become text, and the text is taken line by line in a fixed
 * order: header, one key, then values. The same RegistryValue list serves both directions, so what
 * ReadRegistryValues collects can go straight to FormatRegExport.
 */
#include "RegExport.h"

#include <cwchar>

namespace {

const wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
const wchar_t kLineEnd[] = L"\r\n";
// The Registry Editor keeps its lines to 80 characters: a hex line breaks after a
// comma with a backslash and goes on indented by two blanks.
const size_t kLineWidth = 80;

// Backslashes and quotes get a backslash before them, so C:\a comes out as "C:\\a".
std::wstring Quoted(std::wstring_view text)
{
    std::wstring quoted = L"\"";
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'"')
            quoted += L'\\';
        quoted += c;
    }
    quoted += L'"';
    return quoted;
}

// A string the quoted form keeps exactly: one terminating zero and no other, no line
// break (a line break would end the line of the file). Anything else goes as hex(1).
bool PlainString(const RegistryValue& value, std::wstring& text)
{
    // With fewer than two bytes there is no terminating zero, and an odd count would cut a UTF-16
    // unit in half.
    if (value.type != REG_SZ || value.data.size() < 2 || value.data.size() % 2 != 0)
        return false;
    // The count leaves out the terminator: the six bytes 61 00 62 00 00 00 give 2 and the text
    // "ab".
    size_t count = value.data.size() / 2 - 1;
    text.assign(count, L'\0');
    for (size_t i = 0; i <= count; ++i) {
        wchar_t c = static_cast<wchar_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
        if (i == count)
            return c == L'\0';
        // text may be partly filled by now; AppendValue does not use it after false.
        if (c == L'\0' || c == L'\r' || c == L'\n')
            return false;
        text[i] = c;
    }
    return true;
}

// lineStart is where the current line begins in out, name included, so the name counts towards the
// width. After "a"=hex: (8 characters) the first line takes 23 bytes and is 77 characters long
// before its backslash; an indented line takes 25. The first byte stays on the name's line however
// long the name is.
void AppendHex(std::wstring& out, size_t lineStart, const std::vector<BYTE>& data)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    for (size_t i = 0; i < data.size(); ++i) {
        // Room for "xx," and the backslash that would end the line.
        if (i > 0 && out.size() - lineStart + 3 + 1 > kLineWidth) {
            out += L'\\';
            out += kLineEnd;
            lineStart = out.size();
            out += L"  ";
        }
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
        if (i + 1 < data.size())
            out += L',';
    }
}

void AppendValue(std::wstring& out, const RegistryValue& value)
{
    size_t lineStart = out.size();
    // The key's default value has no name and is written as a bare @.
    out += value.name.empty() ? std::wstring(L"@") : Quoted(value.name);
    out += L'=';
    std::wstring text;
    if (PlainString(value, text)) {
        out += Quoted(text);
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        wchar_t number[16] = {};
        // The bytes are stored lowest first: 2C 01 00 00 gives dword:0000012c. The top byte is
        // cast before the shift, as it could overflow a signed int.
        DWORD n =
            value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) | (static_cast<DWORD>(value.data[3]) << 24);
        swprintf(number, 16, L"dword:%08lx", static_cast<unsigned long>(n));
        out += number;
    } else {
        // A REG_DWORD that is not four bytes long gets here too and goes out as hex(4):, which
        // keeps its odd size.
        if (value.type == REG_BINARY) {
            out += L"hex:";
        } else {
            wchar_t prefix[24] = {};
            swprintf(prefix, 24, L"hex(%lx):", static_cast<unsigned long>(value.type));
            out += prefix;
        }
        AppendHex(out, lineStart, value.data);
    }
    out += kLineEnd;
}

} // namespace

std::wstring FormatRegExport(std::wstring_view keyPath, const std::vector<RegistryValue>& values)
{
    std::wstring out = kHeader;
    out += kLineEnd;
    out += kLineEnd;
    out += L'[';
    out += keyPath;
    out += L']';
    out += kLineEnd;
    for (const RegistryValue& value : values)
        AppendValue(out, value);
    out += kLineEnd;
    return out;
}

std::vector<BYTE> RegExportBytes(std::wstring_view keyPath, const std::vector<RegistryValue>& values)
{
    std::wstring text = FormatRegExport(keyPath, values);
    std::vector<BYTE> bytes = {0xFF, 0xFE};
    bytes.reserve(2 + text.size() * 2);
    for (wchar_t c : text) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

bool RegExportText(const std::vector<BYTE>& bytes, std::wstring& text)
{
    text.clear();
    if (bytes.size() % 2 != 0)
        return false;
    // Without a mark the text starts at byte 0; with one, the mark is skipped so that it does not
    // become a character in front of the header.
    size_t first = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE ? 2 : 0;
    text.reserve((bytes.size() - first) / 2);
    for (size_t i = first; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    return true;
}

bool ParseRegExport(std::wstring_view text, std::wstring& keyPath, std::vector<RegistryValue>& values,
                    std::wstring& error)
{
    // Both are filled as the lines are read, so after false they may hold what came before the bad
    // line. error is written only on failure.
    keyPath.clear();
    values.clear();
    bool headerSeen = false, keySeen = false;
    for (const std::wstring& line : RegistryLogicalLines(text)) {
        if (line.empty() || line.front() == L';')
            continue;
        if (!headerSeen) {
            // The first line that is neither empty nor a comment must be exactly this header, so
            // other versions are refused before any value is read.
            if (line != kHeader) {
                error = L"it is not a registry file of version 5.00";
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (line.front() == L'[') {
            if (keySeen) {
                error = L"it holds more than one key";
                return false;
            }
            // Fewer than three characters leaves no room for a name between the brackets, and "[-"
            // starts the form that deletes a key.
            if (line.back() != L']' || line.size() < 3 || line[1] == L'-') {
                error = L"its key line is not a key: " + line;
                return false;
            }
            keyPath = line.substr(1, line.size() - 2);
            keySeen = true;
            continue;
        }
        if (!keySeen) {
            error = L"a value comes before the key: " + line;
            return false;
        }
        RegistryValue value;
        std::wstring_view rest = line;
        if (rest.front() == L'@') {
            // The name stays empty, which is how AppendValue recognises the default value.
            rest.remove_prefix(1);
        } else if (!TakeRegistryQuoted(rest, value.name)) {
            error = L"a line is not a value: " + line;
            return false;
        }
        rest = TrimmedRegistryText(rest);
        if (rest.empty() || rest.front() != L'=') {
            error = L"a line is not a value: " + line;
            return false;
        }
        rest = TrimmedRegistryText(rest.substr(1));
        if (!ParseRegistryData(rest, value)) {
            error = L"a value cannot be read: " + line;
            return false;
        }
        values.push_back(std::move(value));
    }
    if (!keySeen) {
        // Without a header seen, the text held nothing but empty lines and comments.
        error = headerSeen ? L"it names no key" : L"it is empty";
        return false;
    }
    return true;
}

LONG ReadRegistryValues(HKEY key, std::vector<RegistryValue>& values)
{
    // A value that grows while the key is read makes the pass start again with the
    // new sizes; a few tries are enough for a key that someone else is writing.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Drops what an earlier, broken-off pass collected; otherwise its values would appear
        // twice.
        values.clear();
        DWORD count = 0, longestName = 0, longestData = 0;
        LONG result = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                         &longestName, &longestData, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            return result;
        // The length reported leaves out the terminating zero, but RegEnumValueW needs room for
        // it.
        std::vector<wchar_t> name(longestName + 1);
        // The extra bytes keep the buffer from being empty when no value holds data.
        std::vector<BYTE> data(longestData + 2);
        bool grew = false;
        for (DWORD index = 0;; ++index) {
            // Both lengths are reset for each value, because the call replaces the buffer sizes
            // with the lengths it read.
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD type = REG_NONE;
            DWORD bytes = static_cast<DWORD>(data.size());
            result = ::RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &bytes);
            if (result == ERROR_NO_MORE_ITEMS)
                break;
            if (result == ERROR_MORE_DATA) {
                grew = true;
                break;
            }
            if (result != ERROR_SUCCESS)
                return result;
            values.push_back(
                {std::wstring(name.data(), nameLength), type, std::vector<BYTE>(data.begin(), data.begin() + bytes)});
        }
        if (!grew)
            return ERROR_SUCCESS;
    }
    // Every try met a value that had outgrown its buffer; no partial list is handed back.
    values.clear();
    return ERROR_MORE_DATA;
}

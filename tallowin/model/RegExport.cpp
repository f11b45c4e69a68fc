#include "RegExport.h"

#include <cwchar>

namespace {

const wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
const wchar_t kLineEnd[] = L"\r\n";
// The Registry Editor keeps its lines to 80 characters: a hex line breaks after a
// comma with a backslash and goes on indented by two blanks.
const size_t kLineWidth = 80;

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
    if (value.type != REG_SZ || value.data.size() < 2 || value.data.size() % 2 != 0)
        return false;
    size_t count = value.data.size() / 2 - 1;
    text.assign(count, L'\0');
    for (size_t i = 0; i <= count; ++i) {
        wchar_t c = static_cast<wchar_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
        if (i == count)
            return c == L'\0';
        if (c == L'\0' || c == L'\r' || c == L'\n')
            return false;
        text[i] = c;
    }
    return true;
}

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
    out += value.name.empty() ? std::wstring(L"@") : Quoted(value.name);
    out += L'=';
    std::wstring text;
    if (PlainString(value, text)) {
        out += Quoted(text);
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        wchar_t number[16] = {};
        DWORD n =
            value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) | (static_cast<DWORD>(value.data[3]) << 24);
        swprintf(number, 16, L"dword:%08lx", static_cast<unsigned long>(n));
        out += number;
    } else {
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

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view Trimmed(std::wstring_view text)
{
    while (!text.empty() && (IsBlank(text.front()) || text.front() == L'\r'))
        text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == L'\r'))
        text.remove_suffix(1);
    return text;
}

// The file's lines with every continued hex line joined to the one it continues.
std::vector<std::wstring> LogicalLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    bool continuing = false;
    for (size_t start = 0;;) {
        size_t end = text.find(L'\n', start);
        std::wstring_view line =
            Trimmed(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
        if (continuing)
            lines.back() += line;
        else
            lines.emplace_back(line);
        std::wstring& last = lines.back();
        continuing = !last.empty() && last.back() == L'\\' && last.front() != L'[';
        if (continuing)
            last.pop_back();
        if (end == std::wstring_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// A quoted text at the start of rest, its escapes taken out; rest then follows it.
bool TakeQuoted(std::wstring_view& rest, std::wstring& text)
{
    if (rest.empty() || rest.front() != L'"')
        return false;
    text.clear();
    for (size_t i = 1; i < rest.size(); ++i) {
        wchar_t c = rest[i];
        if (c == L'"') {
            rest.remove_prefix(i + 1);
            return true;
        }
        if (c == L'\\' && i + 1 < rest.size()) {
            wchar_t next = rest[++i];
            if (next == L'\\' || next == L'"')
                text += next;
            else if (next == L'n')
                text += L'\n';
            else if (next == L'r')
                text += L'\r';
            else if (next == L'0')
                text += L'\0';
            else {
                text += L'\\';
                text += next;
            }
            continue;
        }
        text += c;
    }
    return false;
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

bool TakeHexBytes(std::wstring_view rest, std::vector<BYTE>& data)
{
    data.clear();
    rest = Trimmed(rest);
    while (!rest.empty()) {
        size_t comma = rest.find(L',');
        std::wstring_view item = Trimmed(rest.substr(0, comma));
        if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0)
            return false;
        data.push_back(static_cast<BYTE>(HexDigit(item[0]) * 16 + HexDigit(item[1])));
        if (comma == std::wstring_view::npos)
            break;
        rest.remove_prefix(comma + 1);
        rest = Trimmed(rest);
    }
    return true;
}

bool TakeNumber(std::wstring_view digits, DWORD& number)
{
    if (digits.empty() || digits.size() > 8)
        return false;
    number = 0;
    for (wchar_t c : digits) {
        int d = HexDigit(c);
        if (d < 0)
            return false;
        number = number * 16 + static_cast<DWORD>(d);
    }
    return true;
}

bool StartsWith(std::wstring_view text, std::wstring_view start) { return text.substr(0, start.size()) == start; }

bool ParseData(std::wstring_view rest, RegistryValue& value)
{
    std::wstring text;
    if (!rest.empty() && rest.front() == L'"') {
        if (!TakeQuoted(rest, text) || !Trimmed(rest).empty())
            return false;
        value.type = REG_SZ;
        value.data = StringValueData(text);
        return true;
    }
    if (StartsWith(rest, L"dword:")) {
        DWORD n = 0;
        if (!TakeNumber(Trimmed(rest.substr(6)), n))
            return false;
        value.type = REG_DWORD;
        value.data = {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8), static_cast<BYTE>(n >> 16),
                      static_cast<BYTE>(n >> 24)};
        return true;
    }
    if (StartsWith(rest, L"hex:")) {
        value.type = REG_BINARY;
        return TakeHexBytes(rest.substr(4), value.data);
    }
    if (StartsWith(rest, L"hex(")) {
        size_t close = rest.find(L"):");
        if (close == std::wstring_view::npos || !TakeNumber(rest.substr(4, close - 4), value.type))
            return false;
        return TakeHexBytes(rest.substr(close + 2), value.data);
    }
    return false;
}

} // namespace

std::vector<BYTE> StringValueData(std::wstring_view text)
{
    std::vector<BYTE> data;
    data.reserve((text.size() + 1) * 2);
    for (wchar_t c : text) {
        data.push_back(static_cast<BYTE>(c & 0xFF));
        data.push_back(static_cast<BYTE>(c >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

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
    size_t first = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE ? 2 : 0;
    text.reserve((bytes.size() - first) / 2);
    for (size_t i = first; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    return true;
}

bool ParseRegExport(std::wstring_view text, std::wstring& keyPath, std::vector<RegistryValue>& values,
                    std::wstring& error)
{
    keyPath.clear();
    values.clear();
    bool headerSeen = false, keySeen = false;
    for (const std::wstring& line : LogicalLines(text)) {
        if (line.empty() || line.front() == L';')
            continue;
        if (!headerSeen) {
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
            rest.remove_prefix(1);
        } else if (!TakeQuoted(rest, value.name)) {
            error = L"a line is not a value: " + line;
            return false;
        }
        rest = Trimmed(rest);
        if (rest.empty() || rest.front() != L'=') {
            error = L"a line is not a value: " + line;
            return false;
        }
        rest = Trimmed(rest.substr(1));
        if (!ParseData(rest, value)) {
            error = L"a value cannot be read: " + line;
            return false;
        }
        values.push_back(std::move(value));
    }
    if (!keySeen) {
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
        values.clear();
        DWORD count = 0, longestName = 0, longestData = 0;
        LONG result = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                         &longestName, &longestData, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            return result;
        std::vector<wchar_t> name(longestName + 1);
        std::vector<BYTE> data(longestData + 2);
        bool grew = false;
        for (DWORD index = 0;; ++index) {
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
    values.clear();
    return ERROR_MORE_DATA;
}

#include "RegistryText.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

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
    rest = TrimmedRegistryText(rest);
    while (!rest.empty()) {
        size_t comma = rest.find(L',');
        std::wstring_view item = TrimmedRegistryText(rest.substr(0, comma));
        if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0)
            return false;
        data.push_back(static_cast<BYTE>(HexDigit(item[0]) * 16 + HexDigit(item[1])));
        if (comma == std::wstring_view::npos)
            break;
        rest.remove_prefix(comma + 1);
        rest = TrimmedRegistryText(rest);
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

} // namespace

std::wstring_view TrimmedRegistryText(std::wstring_view text)
{
    while (!text.empty() && (IsBlank(text.front()) || text.front() == L'\r'))
        text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == L'\r'))
        text.remove_suffix(1);
    return text;
}

// The file's lines with every continued hex line joined to the one it continues.
std::vector<std::wstring> RegistryLogicalLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    bool continuing = false;
    for (size_t start = 0;;) {
        size_t end = text.find(L'\n', start);
        std::wstring_view line = TrimmedRegistryText(
            text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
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
bool TakeRegistryQuoted(std::wstring_view& rest, std::wstring& text)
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

bool ParseRegistryData(std::wstring_view rest, RegistryValue& value)
{
    std::wstring text;
    if (!rest.empty() && rest.front() == L'"') {
        if (!TakeRegistryQuoted(rest, text) || !TrimmedRegistryText(rest).empty())
            return false;
        value.type = REG_SZ;
        value.data = StringValueData(text);
        return true;
    }
    if (StartsWith(rest, L"dword:")) {
        DWORD n = 0;
        if (!TakeNumber(TrimmedRegistryText(rest.substr(6)), n))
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

#include "RegistryExport.h"

namespace {

CString WithoutMark(const CString& line) { return !line.IsEmpty() && line[0] == 0xFEFF ? line.Mid(1) : line; }

bool EndsWithNoCase(const CString& text, const wchar_t* end)
{
    int length = static_cast<int>(wcslen(end));
    return text.GetLength() >= length && text.Right(length).CompareNoCase(end) == 0;
}

// A quoted string at text[at] (at the opening quote) without its escapes; at ends
// after the closing quote. False when it does not close.
bool QuotedString(const CString& text, int& at, CString& out)
{
    std::wstring value;
    for (++at; at < text.GetLength(); ++at) {
        wchar_t c = text[at];
        if (c == L'"') {
            ++at;
            out = CString(value);
            return true;
        }
        if (c == L'\\' && at + 1 < text.GetLength())
            c = text[++at];
        value += c;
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

// The bytes of a "hex:" list ("25,00,53,00"); false when it is not one.
bool HexBytes(const CString& list, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    int digits = 0;
    int value = 0;
    for (int i = 0; i < list.GetLength(); ++i) {
        wchar_t c = list[i];
        if (c == L',' || c == L' ' || c == L'\t') {
            if (c == L',' && digits == 0)
                return false;
            if (c == L',') {
                bytes.push_back(static_cast<unsigned char>(value));
                digits = value = 0;
            }
            continue;
        }
        int digit = HexDigit(c);
        if (digit < 0 || ++digits > 2)
            return false;
        value = value * 16 + digit;
    }
    if (digits)
        bytes.push_back(static_cast<unsigned char>(value));
    return true;
}

// An expandable string's bytes as text: UTF-16 in the 5.00 form, 8-bit characters in
// REGEDIT4, up to the terminating zero.
CString ExpandableText(const std::vector<unsigned char>& bytes, bool unicode)
{
    std::wstring text;
    if (unicode) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    } else {
        for (unsigned char b : bytes)
            text += static_cast<wchar_t>(b);
    }
    size_t end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
    return CString(text);
}

CString Shown(const CString& line)
{
    const int kShown = 60;
    return L"\"" + (line.GetLength() > kShown ? line.Left(kShown) + L"..." : line) + L"\"";
}

} // namespace

bool IsRegistryExportHeader(const CString& line)
{
    CString header = WithoutMark(line);
    header.TrimRight();
    return header == L"Windows Registry Editor Version 5.00" || header == L"REGEDIT4";
}

bool ReadRegistryExport(const std::vector<CString>& lines, FormListing& listing)
{
    if (lines.empty() || !IsRegistryExportHeader(lines[0]))
        return false;
    CString header = WithoutMark(lines[0]);
    header.TrimRight();
    const bool unicode = header != L"REGEDIT4";
    listing.hosts.assign(1, FormHost());
    std::vector<CString>& out = listing.hosts[0].lines;
    bool environment = false;
    CString key;
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t first = i;
        // A line ending in a backslash goes on on the next, whose leading blanks are
        // not part of the value.
        CString line = lines[i];
        while (!line.IsEmpty() && line[line.GetLength() - 1] == L'\\' && i + 1 < lines.size()) {
            CString next = lines[++i];
            int skip = 0;
            while (skip < next.GetLength() && (next[skip] == L' ' || next[skip] == L'\t'))
                ++skip;
            line = line.Left(line.GetLength() - 1) + next.Mid(skip);
        }
        CString trimmed = line;
        trimmed.TrimRight();
        if (trimmed.IsEmpty() || trimmed[0] == L';')
            continue;
        CString where;
        where.Format(L"line %d, ", static_cast<int>(first) + 1);
        if (trimmed[0] == L'[') {
            key = trimmed;
            environment = trimmed.GetLength() > 2 && trimmed[1] != L'-' && trimmed[trimmed.GetLength() - 1] == L']' &&
                          EndsWithNoCase(trimmed.Left(trimmed.GetLength() - 1), L"\\Environment");
            if (trimmed.GetLength() > 1 && trimmed[1] == L'-')
                listing.Note(where + Shown(trimmed) + L", deletes a key");
            continue;
        }
        if (trimmed[0] != L'"') {
            listing.Note(where + Shown(trimmed) +
                         (trimmed[0] == L'@' ? L", is a key's default value" : L", is not a registry value"));
            continue;
        }
        int at = 0;
        CString name;
        if (!QuotedString(trimmed, at, name) || at >= trimmed.GetLength() || trimmed[at] != L'=') {
            listing.Note(where + Shown(trimmed) + L", is not a registry value");
            continue;
        }
        if (!environment) {
            listing.Note(where + Shown(trimmed) + L", is a value of " + Shown(key) + L", not of an Environment key");
            continue;
        }
        CString data = trimmed.Mid(at + 1);
        if (!data.IsEmpty() && data[0] == L'"') {
            int end = 0;
            CString value;
            if (!QuotedString(data, end, value)) {
                listing.Note(where + Shown(trimmed) + L", is a string without its end");
                continue;
            }
            out.push_back(name + L"=" + value);
        } else if (data.Left(7).CompareNoCase(L"hex(2):") == 0) {
            std::vector<unsigned char> bytes;
            if (!HexBytes(data.Mid(7), bytes)) {
                listing.Note(where + Shown(trimmed) + L", holds bytes that cannot be read");
                continue;
            }
            out.push_back(name + L"=" + ExpandableText(bytes, unicode));
        } else if (data == L"-") {
            listing.Note(where + Shown(trimmed) + L", deletes a value");
        } else {
            listing.Note(where + Shown(trimmed) + L", is a value of another type than text");
        }
    }
    return true;
}

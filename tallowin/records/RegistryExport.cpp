#include "RegistryExport.h"

#include "RegistryText.h"

namespace {

CString WithoutMark(const CString& line) { return !line.IsEmpty() && line[0] == 0xFEFF ? line.Mid(1) : line; }

bool EndsWithNoCase(const CString& text, const wchar_t* end)
{
    int length = static_cast<int>(wcslen(end));
    return text.GetLength() >= length && text.Right(length).CompareNoCase(end) == 0;
}

// A text value's bytes as text: UTF-16, or 8-bit characters as REGEDIT4's hex data
// holds them, up to the terminating zero.
CString DataText(const std::vector<unsigned char>& bytes, bool unicode)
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
    std::wstring text;
    for (const CString& line : lines) {
        text.append(line.View());
        text += L'\n';
    }
    const std::vector<std::wstring> logical = RegistryLogicalLines(text);
    listing.hosts.assign(1, FormHost());
    std::vector<CString>& out = listing.hosts[0].lines;
    bool environment = false;
    CString key;
    for (size_t i = 1; i < logical.size(); ++i) {
        const CString line(logical[i]);
        if (line.IsEmpty() || line[0] == L';')
            continue;
        CString where;
        where.Format(L"line %d, ", static_cast<int>(i) + 1);
        if (line[0] == L'[') {
            key = line;
            environment = line.GetLength() > 2 && line[1] != L'-' && line[line.GetLength() - 1] == L']' &&
                          EndsWithNoCase(line.Left(line.GetLength() - 1), L"\\Environment");
            if (line.GetLength() > 1 && line[1] == L'-')
                listing.Note(where + Shown(line) + L", deletes a key");
            continue;
        }
        std::wstring_view rest = logical[i];
        std::wstring name;
        if (line[0] == L'@' || !TakeRegistryQuoted(rest, name)) {
            listing.Note(where + Shown(line) +
                         (line[0] == L'@' ? L", is a key's default value" : L", is not a registry value"));
            continue;
        }
        rest = TrimmedRegistryText(rest);
        if (rest.empty() || rest.front() != L'=') {
            listing.Note(where + Shown(line) + L", is not a registry value");
            continue;
        }
        rest = TrimmedRegistryText(rest.substr(1));
        if (!environment) {
            listing.Note(where + Shown(line) + L", is a value of " + Shown(key) + L", not of an Environment key");
            continue;
        }
        if (rest == L"-") {
            listing.Note(where + Shown(line) + L", deletes a value");
            continue;
        }
        RegistryValue value;
        if (!ParseRegistryData(rest, value)) {
            listing.Note(where + Shown(line) + L", holds data that cannot be read");
            continue;
        }
        if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) {
            listing.Note(where + Shown(line) + L", is a value of another type than text");
            continue;
        }
        // A quoted string is read as UTF-16; hex data holds the file's own characters.
        out.push_back(CString(name) + L"=" + DataText(value.data, unicode || rest.front() == L'"'));
    }
    return true;
}

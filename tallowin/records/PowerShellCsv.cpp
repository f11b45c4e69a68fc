#include "PowerShellCsv.h"

namespace {

// Splits a record into its fields. A quoted field that the line does not close goes
// on over the next lines (next is moved past them); false when the file ends first.
bool Fields(const std::vector<CString>& lines, size_t& next, std::vector<CString>& fields)
{
    fields.clear();
    CString line = lines[next++];
    std::wstring field;
    bool quoted = false;
    bool wasQuoted = false;
    int at = 0;
    for (;;) {
        if (at >= line.GetLength()) {
            if (!quoted)
                break;
            if (next >= lines.size())
                return false;
            field += L"\r\n";
            line = lines[next++];
            at = 0;
            continue;
        }
        wchar_t c = line[at++];
        if (quoted) {
            if (c == L'"' && at < line.GetLength() && line[at] == L'"') {
                field += L'"';
                ++at;
            } else if (c == L'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == L'"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == L',') {
            fields.push_back(CString(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    fields.push_back(CString(field));
    return true;
}

CString WithoutMark(const CString& line) { return !line.IsEmpty() && line[0] == 0xFEFF ? line.Mid(1) : line; }

// The header's Name and Value columns; false when it has not both.
bool HeaderColumns(const std::vector<CString>& header, int& name, int& value)
{
    name = value = -1;
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i].CompareNoCase(L"Name") == 0 && name < 0)
            name = static_cast<int>(i);
        else if (header[i].CompareNoCase(L"Value") == 0 && value < 0)
            value = static_cast<int>(i);
    }
    return name >= 0 && value >= 0;
}

} // namespace

bool IsPowerShellCsvStart(const CString& line)
{
    CString first = WithoutMark(line);
    if (first.Left(6) == L"#TYPE ")
        return true;
    // A header: no "=" (every `set` line has one) and the Name and Value columns.
    if (first.Find(L'=') >= 0)
        return false;
    std::vector<CString> one{first};
    size_t next = 0;
    std::vector<CString> header;
    int name = 0, value = 0;
    return Fields(one, next, header) && HeaderColumns(header, name, value);
}

bool ReadPowerShellCsv(const std::vector<CString>& lines, FormListing& listing)
{
    size_t next = 0;
    if (next < lines.size() && WithoutMark(lines[next]).Left(6) == L"#TYPE ")
        ++next;
    if (next >= lines.size())
        return false;
    std::vector<CString> header;
    std::vector<CString> withoutMark{WithoutMark(lines[next])};
    size_t headerNext = 0;
    int name = 0, value = 0;
    if (!Fields(withoutMark, headerNext, header) || !HeaderColumns(header, name, value))
        return false;
    ++next;
    listing.hosts.assign(1, FormHost());
    std::vector<CString>& out = listing.hosts[0].lines;
    std::vector<CString> fields;
    while (next < lines.size()) {
        const size_t first = next;
        if (lines[next].IsEmpty()) {
            ++next;
            continue;
        }
        CString where;
        where.Format(L"line %d", static_cast<int>(first) + 1);
        if (!Fields(lines, next, fields)) {
            listing.Note(where + L", a quoted field without its end");
            break;
        }
        if (fields.size() != header.size() || fields[name].IsEmpty()) {
            listing.Note(where + L", a row that does not match the header");
            continue;
        }
        out.push_back(fields[name] + L"=" + fields[value]);
    }
    return true;
}

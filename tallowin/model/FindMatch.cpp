#include "FindMatch.h"

#include <string>
#include <string_view>

namespace {

// text's characters as bytes, when every one lies from 1 to 255 (so a narrow row can
// hold it); empty otherwise.
std::string AsBytes(std::wstring_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t ch : text) {
        if (ch == 0 || ch > 0xFF)
            return std::string();
        bytes.push_back(static_cast<char>(ch));
    }
    return bytes;
}

// True when the narrow text held holds bytes: each place of the first byte is found
// sixteen bytes a step, as the rest is compared (the C library's search goes a byte at
// a time under Wine).
bool HoldsBytes(twcore::Chars held, const std::string& bytes)
{
    const twcore::Chars wanted(bytes.data(), bytes.size());
    const wchar_t first = static_cast<wchar_t>(static_cast<unsigned char>(bytes[0]));
    for (size_t at = twcore::FindChar(held, first); at != std::wstring_view::npos && at + bytes.size() <= held.size();
         at = twcore::FindChar(held, first, at + 1)) {
        if (twcore::SameChars(held.Part(at, bytes.size()), wanted))
            return true;
    }
    return false;
}

} // namespace

std::vector<int> RowsContaining(const CStringArray& rows, const CString& text)
{
    std::vector<int> found;
    const std::wstring_view wanted = text.View();
    if (wanted.empty())
        return found;
    // A row held narrow is searched as bytes; it cannot hold what no byte stands for.
    const std::string wantedBytes = AsBytes(wanted);
    for (INT_PTR row = 0; row < rows.GetSize(); ++row) {
        const twcore::Chars held = rows[row].Text();
        const bool holds = held.narrow
                               ? !wantedBytes.empty() && HoldsBytes(held, wantedBytes)
                               : std::wstring_view(held.Wide(), held.size()).find(wanted) != std::wstring_view::npos;
        if (holds)
            found.push_back(static_cast<int>(row));
    }
    return found;
}

std::vector<SideRow> RowsEqualTo(const std::vector<SideRow>& rows, const CString& text)
{
    std::vector<SideRow> kept;
    // A row held narrow is compared through a wide copy of its own, so the rows stay
    // as they are held.
    std::wstring wide;
    for (const SideRow& row : rows) {
        const twcore::Chars held = row.text.Text();
        if (held.size() != static_cast<size_t>(text.GetLength()))
            continue;
        bool same;
        if (held.narrow) {
            wide = held.str();
            same = _wcsicmp(wide.c_str(), text.GetString()) == 0;
        } else {
            same = row.text.CompareNoCase(text) == 0;
        }
        if (same)
            kept.emplace_back(row.text);
    }
    return kept;
}

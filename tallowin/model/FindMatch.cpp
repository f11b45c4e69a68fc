#include "FindMatch.h"

#include <string_view>

std::vector<int> RowsContaining(const CStringArray& rows, const CString& text)
{
    std::vector<int> found;
    const std::wstring_view wanted = text.View();
    if (wanted.empty())
        return found;
    for (INT_PTR row = 0; row < rows.GetSize(); ++row) {
        if (rows[row].View().find(wanted) != std::wstring_view::npos)
            found.push_back(static_cast<int>(row));
    }
    return found;
}

std::vector<SideRow> RowsEqualTo(const std::vector<SideRow>& rows, const CString& text)
{
    std::vector<SideRow> kept;
    for (const SideRow& row : rows) {
        if (row.text.CompareNoCase(text) == 0)
            kept.emplace_back(row.text);
    }
    return kept;
}

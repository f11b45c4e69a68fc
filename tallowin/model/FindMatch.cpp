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

// The Find dialog's match over the rows as shown.
#include "FindMatch.h"

#include <gtest/gtest.h>

namespace {

TEST(FindMatch, RowsThatHoldTheTextWithItsCaseInOrder)
{
    CStringArray rows;
    for (const wchar_t* row : {L"PATH=C:\\bin", L"XPATHY=1", L"A=PATH", L"other=path", L" ", L"PATH"})
        rows.Add(row);
    struct Case {
        const wchar_t* text;
        std::vector<int> found;
    } cases[] = {
        {L"PATH", {0, 1, 2, 5}},        {L"path", {3}}, {L"=", {0, 1, 2, 3}}, {L" ", {4}},
        {L"PATH=C:\\bin and more", {}}, {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(c.found, RowsContaining(rows, c.text));
    }
    EXPECT_TRUE(RowsContaining(CStringArray(), L"A").empty());
}

} // namespace

// The Find dialog's match over the rows as shown, and the filter bar's over every row.
#include "FindMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(FindMatch, TheFilterKeepsTheRowsThatAreTheTextInAnyCaseWithoutTheirTags)
{
    CString tag = L"PATH";
    std::vector<SideRow> rows;
    for (const wchar_t* text : {L"PATH=C:\\bin", L"path=c:\\BIN", L"PATH=C:\\bin;more", L" ", L"PATH"})
        rows.push_back(SideRow{text, &tag});
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> kept;
    } cases[] = {
        {L"Path=C:\\Bin", {L"PATH=C:\\bin", L"path=c:\\BIN"}},
        {L"path", {L"PATH"}},
        {L"PATH=C:", {}}, // a part of a row is not the row
        {L" ", {L" "}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        std::vector<std::wstring> kept;
        for (const SideRow& row : RowsEqualTo(rows, c.text)) {
            kept.push_back(std::wstring(row.text.View()));
            EXPECT_EQ(nullptr, row.Tag());
        }
        EXPECT_EQ(c.kept, kept);
    }
}

} // namespace

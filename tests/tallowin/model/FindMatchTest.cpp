// The Find dialog's match over the rows as shown, and the filter bar's over every row.
#include "FindMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// RowsContaining gives row indexes in ascending order and compares with case: "PATH" finds rows 0,
// 1, 2 and 5, anywhere in the row, but not 3, which holds "path". An empty text finds nothing
// rather than every row.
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

// The filter compares whole rows: "Path=C:\Bin" keeps rows 0 and 1, but not row 2, which goes on
// with ";more".
TEST(FindMatch, TheFilterKeepsTheRowsThatAreTheTextInAnyCaseWithoutTheirTags)
{
    // The rows point at this one string, so a filter that copied a row whole would show a non-null
    // tag below.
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

// A listing's rows are held a byte a character where every character fits: searched,
// they give what the same rows held wide give, and no row is widened for it.
TEST(FindMatch, RowsHeldNarrowAreFoundAsTheSameRowsHeldWide)
{
    // Row 5 has the one character above 255. Rows 1 and 8 differ just in letter case, accented
    // letters included, as rows 0 and 7 do in plain letters.
    const std::vector<std::wstring> texts = {
        L"PATH=C:\\bin",
        L"J\u00f6rg=\u00e9t\u00e9",
        L"XPATHY=1",
        L"caf\u00e9=\u00ff",
        L" ",
        L"A=\u0100\u00e9",
        L"other=path",
        L"path=c:\\BIN",
        L"J\u00d6RG=\u00c9T\u00c9",
    };
    // Declared before the strings built from it, so it is destroyed after them.
    TextArena arena;
    CStringArray narrow;
    CStringArray wide;
    CString tag = L"T";
    std::vector<SideRow> narrowRows;
    std::vector<SideRow> wideRows;
    for (const std::wstring& text : texts) {
        narrow.Add(CString(arena, std::wstring_view(text)));
        wide.Add(CString(text));
        narrowRows.push_back(SideRow{narrow[narrow.GetSize() - 1], &tag});
        wideRows.push_back(SideRow{wide[wide.GetSize() - 1], &tag});
    }
    // Without this the widening counts below would prove nothing, as there would be no narrow row
    // to widen.
    ASSERT_TRUE(narrow[1].IsNarrow());
    ASSERT_FALSE(narrow[5].IsNarrow()) << "a row with a character above 255 stays wide";
    // The indexes hold for both lists, which were filled in step. U+01E9 cut to its low byte would
    // be E9 and wrongly match rows 1, 3 and 5.
    struct Case {
        const wchar_t* text;
        std::vector<int> found; // by RowsContaining
    } cases[] = {
        {L"PATH", {0, 2}},
        {L"\u00e9", {1, 3, 5}},
        {L"\u00e9t\u00e9", {1}},
        {L"rg=\u00e9", {1}},
        {L"\u00c9", {8}},
        // Above 255, with the low byte of a character the rows hold.
        {L"\u01e9", {}},
        {L"\u0100", {5}},
        {L"\u0100\u00e9", {5}},
        {L"=", {0, 1, 2, 3, 5, 6, 7, 8}},
        {L" ", {4}},
        {L"\u00ff", {3}},
        {L"caf\u00e9=\u00ff and more", {}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const CString asked(c.text);
        // The counter is a running total, so the checks compare against this reading, taken before
        // the first search of the case.
        const long widened = twcore::WidenedTexts();
        EXPECT_EQ(c.found, RowsContaining(wide, asked));
        EXPECT_EQ(c.found, RowsContaining(narrow, asked));
        EXPECT_EQ(widened, twcore::WidenedTexts()) << "no row was widened";
        // The text searched for held narrow too.
        const CString askedNarrow(arena, std::wstring_view(c.text));
        // A text that fits in bytes may be widened once, so it is allowed 1; one with U+0100 is
        // already wide and is allowed 0.
        const long searchedNarrow = askedNarrow.IsNarrow() ? 1 : 0;
        EXPECT_EQ(c.found, RowsContaining(narrow, askedNarrow));

        // The filter: the rows that are the text in any case, as the same rows held wide.
        std::vector<std::wstring> expected;
        // This loop checks only that narrow and wide rows agree; the answers themselves are pinned
        // after it.
        for (const SideRow& row : RowsEqualTo(wideRows, asked))
            expected.push_back(row.text.str());
        for (const CString* text : {&asked, &askedNarrow}) {
            std::vector<std::wstring> kept;
            for (const SideRow& row : RowsEqualTo(narrowRows, *text)) {
                kept.push_back(row.text.str());
                EXPECT_EQ(nullptr, row.Tag());
            }
            EXPECT_EQ(expected, kept);
        }
        // The difference covers both filter runs and the search with askedNarrow, so one widening
        // is the limit for them together.
        EXPECT_LE(twcore::WidenedTexts() - widened, searchedNarrow)
            << "no row was widened, at most the text searched for";
    }
    // The filter's answers themselves.
    const std::vector<std::pair<const wchar_t*, std::vector<std::wstring>>> filtered = {
        {L"Path=C:\\Bin", {L"PATH=C:\\bin", L"path=c:\\BIN"}},
        {L"J\u01f6rg=\u00e9t\u00e9", {}},
        {L"A=\u0100\u00e9", {L"A=\u0100\u00e9"}},
        {L"caf\u00e9=", {}},
    };
    // U+01F6 has the low byte F6, so a cut comparison would take the first refused text for row 1.
    // The last one is only the start of row 3.
    for (const auto& [text, kept] : filtered) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        std::vector<std::wstring> got;
        for (const SideRow& row : RowsEqualTo(narrowRows, text))
            got.push_back(row.text.str());
        EXPECT_EQ(kept, got);
    }
    // The rows must still be narrow after the searches, so none was converted in place.
    for (INT_PTR row = 0; row < narrow.GetSize(); ++row)
        EXPECT_EQ(row != 5, narrow[row].IsNarrow()) << "row " << row;
}

} // namespace

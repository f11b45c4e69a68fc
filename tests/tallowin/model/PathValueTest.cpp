// A PATH value's entries, cut at ";" and joined again.
#include "PathValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splitting and joining are not inverses: "C:\a;;C:\b;" splits into two entries, which join to
// "C:\a;C:\b".
TEST(PathValue, EmptyPiecesAreDroppedWhenSplittingAndKeptAfterTheFirstEntryWhenJoining)
{
    // Only ";" cuts. Spaces around an entry stay part of it, and %SystemRoot% is not expanded.
    struct Split {
        const wchar_t* value;
        std::vector<std::wstring> entries;
    } splits[] = {
        {L"C:\\a;;C:\\b;", {L"C:\\a", L"C:\\b"}},
        {L";C:\\a", {L"C:\\a"}},
        {L"C:\\a", {L"C:\\a"}},
        {L"", {}},
        {L";;;", {}},
        {L"%SystemRoot%\\x; C:\\with space ", {L"%SystemRoot%\\x", L" C:\\with space "}},
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(testing::Message() << "value " << s.value);
        std::vector<std::wstring> got;
        for (const CString& entry : SplitPathValue(s.value))
            got.emplace_back(entry.View());
        EXPECT_EQ(s.entries, got);
    }
    // Empty entries before the first real one add nothing, while a later one adds its semicolon:
    // "C:\a" and "" give "C:\a;".
    struct Join {
        std::vector<const wchar_t*> entries;
        const wchar_t* joined;
    } joins[] = {
        {{L"C:\\a", L"C:\\b"}, L"C:\\a;C:\\b"},
        {{L"", L"", L"C:\\a", L"", L"C:\\b"}, L"C:\\a;;C:\\b"},
        {{L"C:\\a", L""}, L"C:\\a;"},
        {{L""}, L""},
        {{}, L""},
    };
    for (const Join& j : joins) {
        SCOPED_TRACE(testing::Message() << "joined " << j.joined);
        std::vector<CString> entries(j.entries.begin(), j.entries.end());
        EXPECT_EQ(std::wstring(j.joined), std::wstring(JoinPathEntries(entries).View()));
    }
}

// A save writes the loaded value itself while the rows say what it says, so the empty
// entries the rows leave out stay; an edit writes the rows joined.
TEST(PathValue, RowsThatStillSayWhatTheLoadedValueSaysWriteItAsItWas)
{
    // Rows and loaded value agree when they join to the same text. "C:\a;;C:\b;" splits and joins
    // to "C:\a;C:\b", and so do the rows "", "C:\a", "C:\b", so the loaded value is written with
    // its empty entries. Swapping the two rows is an edit and gives "C:\b;C:\a", without them. An
    // empty row between two entries is an edit too, and so is a change of letter case alone.
    struct Case {
        const wchar_t* loaded;
        std::vector<const wchar_t*> rows;
        const wchar_t* written;
    } cases[] = {
        {L";;C:\\a;;", {L"C:\\a"}, L";;C:\\a;;"},
        {L";", {}, L";"},
        {L"C:\\a;;C:\\b;", {L"", L"C:\\a", L"C:\\b"}, L"C:\\a;;C:\\b;"},
        {L"C:\\a;;C:\\b;", {L"C:\\b", L"C:\\a"}, L"C:\\b;C:\\a"},
        {L"C:\\a;;C:\\b;", {L"C:\\a"}, L"C:\\a"},
        {L"C:\\a;C:\\b", {L"C:\\a", L"", L"C:\\b"}, L"C:\\a;;C:\\b"},
        {L"C:\\a", {L"c:\\A"}, L"c:\\A"},
        {L"", {L"C:\\new"}, L"C:\\new"},
        {L"", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << ", written " << c.written);
        std::vector<CString> rows(c.rows.begin(), c.rows.end());
        EXPECT_EQ(std::wstring(c.written), std::wstring(PathValueToWrite(c.loaded, rows).View()));
    }
}

} // namespace

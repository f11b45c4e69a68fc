// A PATH value's entries, cut at ";" and joined again.
#include "PathValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splitting and joining are not exact inverses: "C:\a;;C:\b;" splits into two entries, which join
// as "C:\a;C:\b".
TEST(PathValue, EmptyPiecesAreDroppedWhenSplittingAndKeptAfterTheFirstEntryWhenJoining)
{
    // Only the semicolon cuts. Spaces around an entry stay part of it, and %SystemRoot% is left
    // unexpanded.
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
    // Empty entries ahead of the first filled one add no semicolon, but later ones do: "", "",
    // C:\a, "", C:\b gives "C:\a;;C:\b", and a final empty entry leaves a trailing semicolon.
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

} // namespace

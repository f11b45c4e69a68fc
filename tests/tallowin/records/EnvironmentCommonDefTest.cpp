#include "EnvironmentCommonDef.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>
#include <type_traits>

namespace {

// The line is joined as name, "=", value, so "A" with "B=C" gives "A=B=C": the second "=" belongs
// to the value.
FILE_INFO_t Record(const wchar_t* name, const wchar_t* value, int state)
{
    FILE_INFO_t r;
    r.name = name;
    r.value = value;
    r.line = CString(name) + L"=" + value;
    r.state = state;
    return r;
}

void ExpectRecord(const FILE_INFO_t& r, const wchar_t* name, const wchar_t* value, const wchar_t* line, int state)
{
    EXPECT_EQ(CString(name), r.name);
    EXPECT_EQ(CString(value), r.value);
    EXPECT_EQ(CString(line), r.line);
    EXPECT_EQ(state, r.state);
}

TEST(FileInfo, CopyAndAssignmentCopyAllFourFieldsIndependently)
{
    FILE_INFO_t original = Record(L"Path", L"C:\\a;C:\\b=c", ROW_STATE_DIFFERENT);

    FILE_INFO_t copied(original);
    // The target starts with other texts and another state, so a field that assignment leaves out
    // would still show its old content.
    FILE_INFO_t assigned = Record(L"old", L"stale", ROW_STATE_NEW);
    assigned = original;

    // The source changes only after both copies exist; a copy still tied to it would now read
    // "changed" or ROW_STATE_SAME.
    original.name = L"changed";
    original.state = ROW_STATE_SAME;
    ExpectRecord(copied, L"Path", L"C:\\a;C:\\b=c", L"Path=C:\\a;C:\\b=c", ROW_STATE_DIFFERENT);
    ExpectRecord(assigned, L"Path", L"C:\\a;C:\\b=c", L"Path=C:\\a;C:\\b=c", ROW_STATE_DIFFERENT);
}

// A copy shares the texts, so copying a record cannot fail and needs no guard: the
// containers move and copy records freely.
TEST(FileInfo, CopyAndAssignmentCannotFail)
{
    EXPECT_TRUE(std::is_nothrow_copy_constructible_v<FILE_INFO_t>);
    EXPECT_TRUE(std::is_nothrow_copy_assignable_v<FILE_INFO_t>);
}

TEST(FileInfo, SelfAssignmentChangesNothing)
{
    FILE_INFO_t r = Record(L"A", L"B=C", ROW_STATE_SAME);
    FILE_INFO_t& alias = r;
    r = alias;
    ExpectRecord(r, L"A", L"B=C", L"A=B=C", ROW_STATE_SAME);
}

TEST(FileInfo, ClearEmptiesTextsAndResetsState)
{
    FILE_INFO_t r = Record(L"X", L"1", ROW_STATE_NEW);
    r.Clear();
    ExpectRecord(r, L"", L"", L"", ROW_STATE_NOT_COMPARED);
}

// The side map keys on the name as Windows matches it, through LPCWSTR arguments:
// look-ups by a plain pointer find what was stored under a CString, in any letter
// case, and the entry keeps the spelling it was stored with.
TEST(SideMap, KeysAreNamesInAnyLetterCase)
{
    SIDE_MAP_t map;
    map.SetAt(CString(L"Path"), Record(L"Path", L"lower", ROW_STATE_NOT_COMPARED));
    map.SetAt(CString(L"PATH"), Record(L"PATH", L"upper", ROW_STATE_NOT_COMPARED));
    EXPECT_EQ(1, map.GetCount());

    FILE_INFO_t found;
    for (const wchar_t* name : {L"Path", L"PATH", L"path"}) {
        ASSERT_TRUE(map.Lookup(name, found));
        EXPECT_EQ(CString(L"upper"), found.value);
    }
    EXPECT_EQ(CString(L"Path"), map.PGetFirstAssoc()->key);
    EXPECT_FALSE(map.Lookup(L"Pat", found));
    EXPECT_TRUE(map.RemoveKey(L"pATH"));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(WriterRecords, ClearEmptiesPathRowsAndEventButKeepsTheSideMap)
{
    SIDE_MAP_t map;
    // Nothing waits on this event; it only gives both records a real handle to forget.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);

    FILE_THREAD_FILE_INFO_t file;
    file.filePath = L"C:\\listing.txt";
    file.rows.Add(L"A=1");
    file.rows.Add(L" ");
    file.sideMap = &map;
    file.completionEvent = event;
    file.Clear();
    EXPECT_TRUE(file.filePath.IsEmpty());
    EXPECT_EQ(0, file.rows.GetSize());
    EXPECT_EQ(&map, file.sideMap);
    EXPECT_EQ(nullptr, file.completionEvent);

    REG_THREAD_INFO_t reg;
    reg.rows.Add(L"A=1");
    reg.sideMap = &map;
    reg.completionEvent = event;
    reg.Clear();
    EXPECT_EQ(0, reg.rows.GetSize());
    EXPECT_EQ(&map, reg.sideMap);
    EXPECT_EQ(nullptr, reg.completionEvent);

    // The record forgets the event; closing it stays with its owner.
    EXPECT_TRUE(CloseHandle(event));
}

// The list as the code holds it: each name a variable name (not empty, no "="),
// none twice in any case, and each matched exactly and in any case.
TEST(SkipList, EveryNameIsOneVariableMatchedExactlyAndInAnyCase)
{
    std::set<std::wstring> folded;
    for (int i = 0; i < SKIP_LIST_COUNT; ++i) {
        const std::wstring name = SKIP_LIST[i];
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(std::wstring::npos, name.find(L'='));
        EXPECT_TRUE(IsInSkipList(name.c_str()));
        std::wstring upper = name;
        for (wchar_t& c : upper)
            c = static_cast<wchar_t>(towupper(c));
        EXPECT_TRUE(IsInSkipListNoCase(upper.c_str()));
        EXPECT_TRUE(folded.insert(upper).second) << "a repeat";
    }
}

TEST(SkipList, ExactAndCaseInsensitiveMatch)
{
    struct Case {
        const wchar_t* name;
        bool exact;
        bool noCase;
    };
    // The near misses show that the whole name must match: a trailing blank, a missing letter or
    // an extra one is enough to fail. Both functions answer false for empty and null names.
    const Case cases[] = {
        {L"TEMP", true, true},
        {L"temp", false, true},
        {L"Path", true, true},
        {L"PATH", false, true},
        {L"include", true, true},
        {L"INCLUDE", false, true},
        {L"ProgramFiles(x86)", true, true},
        {L"TEMP ", false, false},
        {L"TEM", false, false},
        {L"TEMPX", false, false},
        {L"TMP", false, false},
        {L"", false, false},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        // A std::wstring must not be built from a null pointer, so the null case gets a printable
        // label instead.
        SCOPED_TRACE(c.name ? std::wstring(c.name) : std::wstring(L"(null)"));
        EXPECT_EQ(c.exact, IsInSkipList(c.name));
        EXPECT_EQ(c.noCase, IsInSkipListNoCase(c.name));
    }
}

} // namespace

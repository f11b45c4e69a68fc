/*
 * Runs the check of PATH entries against real folders, then the search for repeats on plain text
 * alone. The first test needs a folder that exists and a variable that names it, so both are set
 * up before the check and removed after it. Its expectations are one mark per entry, joined into a
 * string in entry order.
 */
#include "PathEntryCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A folder of the test's own in the temporary folder, removed again.
class TempFolder {
public:
    TempFolder()
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its result with a backslash, so the name is appended without one.
        path_ = std::wstring(temp) + L"TallowinPathCheck";
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    // RemoveDirectoryW removes only an empty folder, so a test must leave nothing inside.
    ~TempFolder() { ::RemoveDirectoryW(path_.c_str()); }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

std::wstring Marks(const std::vector<PathEntryCheck>& checks)
{
    std::wstring marks;
    for (const PathEntryCheck& check : checks)
        marks += check.missing ? (check.repeated ? L'B' : L'M') : (check.repeated ? L'R' : L'.');
    return marks;
}

TEST(PathEntryCheck, MissingFoldersAndRepeatsOnTheRealFileSystem)
{
    TempFolder folder;
    ::SetEnvironmentVariableW(L"TW_CHECK_FOLDER", folder.Path().c_str());
    struct Case {
        const wchar_t* what;
        std::wstring entry;
        wchar_t mark; // . fine, M missing, R repeated, B both
    };
    // Order matters, because a repeat is marked on the later entry. %TW_CHECK_FOLDER% expands to
    // the first case's folder and still counts as no repeat, so repeats are judged on the entry as
    // written.
    const Case cases[] = {
        {L"an existing folder", folder.Path(), L'.'},
        {L"the same with its trailing backslash is a repeat", folder.Path() + L"\\", L'R'},
        {L"the same in other letter case is a repeat", L"C:\\WINDOWS", L'.'},
        {L"", L"c:\\windows\\", L'R'},
        {L"a reference expanded before the check", L"%SystemRoot%\\system32", L'.'},
        {L"a reference of the test's own", L"%TW_CHECK_FOLDER%", L'.'},
        {L"a drive root", L"C:\\", L'.'},
        {L"a missing folder", folder.Path() + L"\\not there", L'M'},
        {L"a missing folder named twice", folder.Path() + L"\\NOT THERE\\", L'B'},
        {L"an empty entry is neither", L"", L'.'},
        {L"an unknown reference stays as written and is missing", L"%TW_NO_SUCH_VARIABLE%\\bin", L'M'},
    };
    std::vector<CString> entries;
    std::wstring expected;
    for (const Case& c : cases) {
        entries.push_back(CString(c.entry));
        expected += c.mark;
    }
    std::vector<PathEntryCheck> checks = CheckPathEntries(entries);
    EXPECT_EQ(Marks(checks), expected);
    PathCheckCounts counts = CountPathChecks(checks);
    EXPECT_EQ(PathCheckCountsText(counts), L"11 entries, 3 missing, 3 repeated");
    ::SetEnvironmentVariableW(L"TW_CHECK_FOLDER", nullptr);
}

TEST(PathEntryCheck, TheRepeatsAreTheLaterEntriesSoTheFirstIsKept)
{
    std::vector<CString> entries = {L"C:\\a", L"C:\\b", L"c:\\A\\", L"", L"", L"C:\\B", L"C:\\a"};
    // Positions count from 0. The second empty entry, at 4, is not reported, while both later
    // spellings of C:\a, at 2 and 6, are.
    EXPECT_EQ(RepeatedEntryPositions(entries), (std::vector<int>{2, 5, 6}));
}

} // namespace

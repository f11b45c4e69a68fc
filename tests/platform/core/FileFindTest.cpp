/*
 * Exercises CFileFind on a real folder holding two files and a subfolder, which the fixture builds
 * afresh for each test. FindAll turns the search loop into a map keyed by name, so the tests using
 * it do not depend on the order in which entries come back. The other tests step the finder by
 * hand to pin down when an entry becomes current and what the result of FindNextFile says about
 * entries still to come.
 */
#include "CFileFind.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Match {
    std::wstring path;
    bool directory;
};

// Every match in the platform's loop form, by name.
std::map<std::wstring, Match> FindAll(CFileFind& finder, LPCWSTR pattern)
{
    std::map<std::wstring, Match> found;
    BOOL more = finder.FindFile(pattern);
    while (more) {
        // FindNextFile makes the next entry current and returns whether another follows it. The
        // entry is therefore recorded after the call even when the result is FALSE; checking the
        // result first would lose the last match.
        more = finder.FindNextFile();
        found[finder.GetFileName().str()] = {finder.GetFilePath().str(), finder.IsDirectory() != FALSE};
    }
    return found;
}

class FileFindTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteRawFile(folder_.File(L"a.txt"), "a");
        WriteRawFile(folder_.File(L"b.log"), "b");
        ASSERT_TRUE(CreateDirectoryW(folder_.File(L"sub").c_str(), nullptr));
    }
    TempFolder folder_;
};

} // namespace

TEST_F(FileFindTest, WildcardFindsEveryEntryTheLastOneIncluded)
{
    CFileFind finder;
    auto found = FindAll(finder, folder_.File(L"*.*").c_str());
    // Five are a.txt, b.log, sub and the two dot entries.
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[L"a.txt"].path, folder_.File(L"a.txt"));
    EXPECT_FALSE(found[L"a.txt"].directory);
    EXPECT_TRUE(found[L"sub"].directory);
    EXPECT_TRUE(found[L"."].directory);
    EXPECT_TRUE(found[L".."].directory);
    EXPECT_EQ(found[L"b.log"].path, folder_.File(L"b.log"));
}

TEST_F(FileFindTest, SingleMatchComesWithFalse)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(folder_.File(L"*.txt").c_str()));
    EXPECT_EQ(finder.GetFileName(), L"") << "nothing is current before FindNextFile";
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), L"a.txt");
    EXPECT_FALSE(finder.FindNextFile());
    finder.Close();
    EXPECT_EQ(finder.GetFileName(), L"");
}

TEST_F(FileFindTest, ExistenceOfAPath)
{
    // How a folder named in the Path editor is looked for.
    struct Case {
        std::wstring path;
        bool found;
        bool directory;
    } cases[] = {
        {folder_.Path(), true, true},
        {folder_.File(L"sub"), true, true},
        {folder_.File(L"b.log"), true, false},
        {folder_.File(L"missing"), false, false},
        {folder_.File(L"missing\\deeper"), false, false},
    };
    for (const auto& c : cases) {
        CFileFind finder;
        EXPECT_EQ(finder.FindFile(c.path.c_str()) != FALSE, c.found) << c.path.c_str();
        if (!c.found)
            continue;
        // Without a wildcard there is one match at most, so this call makes it current and returns
        // FALSE; the entry's details are read only after it.
        EXPECT_FALSE(finder.FindNextFile());
        EXPECT_EQ(finder.IsDirectory() != FALSE, c.directory) << c.path.c_str();
        EXPECT_EQ(finder.GetFilePath().CompareNoCase(c.path.c_str()), 0) << finder.GetFilePath().GetString();
    }
}

TEST_F(FileFindTest, NullPatternSearchesTheCurrentFolder)
{
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder_.File(L"sub").c_str()));
    WriteRawFile(folder_.File(L"sub\\only.txt"), "");
    CFileFind finder;
    auto found = FindAll(finder, nullptr);
    // The working folder belongs to the whole process. It is put back before the checks, so a
    // failed ASSERT cannot leave it changed, and because Windows does not remove a folder that is
    // some process's current one.
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(found.size(), 3u);
    ASSERT_EQ(found.count(L"only.txt"), 1u);
    EXPECT_EQ(found[L"only.txt"].path, folder_.File(L"sub\\only.txt"));
}

TEST_F(FileFindTest, ANewSearchReplacesTheLast)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(folder_.File(L"*.*").c_str()));
    EXPECT_TRUE(finder.FindNextFile());
    ASSERT_TRUE(finder.FindFile(folder_.File(L"*.log").c_str()));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), L"b.log");
}

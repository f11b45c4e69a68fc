/*
 * Checks that a file is replaced whole or not at all, against real files in a fresh folder. A
 * writer is taken through Open, Write and Commit, and the tests stop that path at different
 * points: a refused target, a failed write, a discard, a writer that goes out of scope. The
 * results are read back with raw file helpers, and the folder is listed so that a leftover
 * temporary file shows up as an extra name.
 */
#include "ReplaceFileWriter.h"
#include "TempFolder.h"

#include "FullDisk.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The names in a folder, "." and ".." left out.
std::set<std::wstring> NamesIn(const std::wstring& folder)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    // A search that can't start gives the empty set, the same result as a folder with nothing in
    // it.
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    // The first name is already in data when the loop starts, so it is handled before
    // FindNextFileW overwrites it.
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.insert(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

class ReplaceFileWriterTest : public testing::Test {
protected:
    TempFolder folder_;
    // Built from folder_, so it must stay declared after it. This makes only the path; a test that
    // needs an existing target writes it first.
    std::wstring target_ = folder_.File(L"target.txt");
};

} // namespace

TEST_F(ReplaceFileWriterTest, CommitPutsTheWholeContentInPlaceAndLeavesNothingElse)
{
    // The second case replaces 26 bytes with 3, so a tail of the old content would show; the third
    // must leave an empty file.
    struct Case {
        bool exists;
        std::string before, written;
    } cases[] = {
        {false, "", "A=1\r\nB=2\r\n"},
        {true, "old content that is longer", "new"},
        {true, "old", ""},
    };
    for (const auto& c : cases) {
        // The case before left its committed target.txt here, which would spoil a case that starts
        // without one.
        DeleteFileW(target_.c_str());
        if (c.exists)
            WriteRawFile(target_, c.before);
        ReplaceFileWriter writer;
        ASSERT_TRUE(writer.Open(target_.c_str()));
        // Until the commit the target is what it was, and the content lies beside it.
        std::wstring temporary = writer.TemporaryPath().GetString();
        // The extra character takes in the backslash, so a sibling folder whose name merely begins
        // the same doesn't match.
        EXPECT_EQ(temporary.substr(0, folder_.Path().size() + 1), folder_.Path() + L"\\");
        ASSERT_TRUE(writer.Write(c.written.data(), c.written.size()));
        if (c.exists)
            EXPECT_EQ(ReadRawFile(target_), c.before);
        ASSERT_TRUE(writer.Commit());
        EXPECT_EQ(ReadRawFile(target_), c.written);
        EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::wstring>{L"target.txt"});
        EXPECT_TRUE(writer.TemporaryPath().IsEmpty());
    }
}

TEST_F(ReplaceFileWriterTest, RefusedTargetsStayAsTheyWere)
{
    const std::wstring folderTarget = folder_.File(L"a folder");
    ASSERT_TRUE(CreateDirectoryW(folderTarget.c_str(), nullptr));
    // Written before the attribute is set, since a read-only file can't be opened for writing.
    WriteRawFile(target_, "protected");
    ASSERT_TRUE(SetFileAttributesW(target_.c_str(), FILE_ATTRIBUTE_READONLY));
    struct Case {
        std::wstring target;
        ReplaceFileWriter::Failure failure;
    } cases[] = {
        {folderTarget, ReplaceFileWriter::FAILURE_TARGET_FOLDER},
        {target_, ReplaceFileWriter::FAILURE_TARGET_READ_ONLY},
        {folder_.File(L"no such folder\\x.txt"), ReplaceFileWriter::FAILURE_CREATE},
    };
    for (const auto& c : cases) {
        ReplaceFileWriter writer;
        EXPECT_FALSE(writer.Open(c.target.c_str()));
        // Read straight after Open, before the refused Write and Commit below could record a
        // failure of their own.
        EXPECT_EQ(writer.LastFailure(), c.failure);
        EXPECT_FALSE(writer.Write("x", 1));
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(ReadRawFile(target_), "protected");
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(NamesIn(folder_.Path()), (std::set<std::wstring>{L"a folder", L"target.txt"}));
    EXPECT_TRUE(NamesIn(folderTarget).empty());
}

TEST_F(ReplaceFileWriterTest, TargetThatBecomesReadOnlyWhileWrittenIsNotReplaced)
{
    WriteRawFile(target_, "old");
    ReplaceFileWriter writer;
    ASSERT_TRUE(writer.Open(target_.c_str()));
    ASSERT_TRUE(writer.Write("new", 3));
    // Open has already succeeded, so the refusal has to come from Commit.
    ASSERT_TRUE(SetFileAttributesW(target_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.LastFailure(), ReplaceFileWriter::FAILURE_TARGET_READ_ONLY);
    EXPECT_EQ(ReadRawFile(target_), "old");
    EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::wstring>{L"target.txt"});
}

TEST_F(ReplaceFileWriterTest, FullDiskFailsTheWriteAndKeepsTheTarget)
{
    WriteRawFile(target_, "old");
    {
        twtest::FullDisk disk(4);
        ReplaceFileWriter writer;
        ASSERT_TRUE(writer.Open(target_.c_str()));
        EXPECT_TRUE(writer.Write("A=1\n", 4));
        EXPECT_FALSE(writer.Write("B=2\n", 4));
        EXPECT_EQ(writer.LastFailure(), ReplaceFileWriter::FAILURE_WRITE);
        EXPECT_EQ(writer.LastError(), static_cast<DWORD>(ERROR_DISK_FULL));
        // Nothing more goes out, and there is nothing to commit.
        EXPECT_FALSE(writer.Write("C", 1));
        EXPECT_FALSE(writer.Commit());
        // The writer is still in scope, so the temporary file was removed by the failure and not
        // by the destructor.
        EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::wstring>{L"target.txt"});
    }
    EXPECT_EQ(ReadRawFile(target_), "old");
}

TEST_F(ReplaceFileWriterTest, AbandonedWriteRemovesTheTemporaryFile)
{
    WriteRawFile(target_, "old");
    {
        ReplaceFileWriter writer;
        ASSERT_TRUE(writer.Open(target_.c_str()));
        ASSERT_TRUE(writer.Write("half", 4));
        // The target and the temporary file beside it.
        EXPECT_EQ(NamesIn(folder_.Path()).size(), 2u);
    }
    EXPECT_EQ(ReadRawFile(target_), "old");
    EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::wstring>{L"target.txt"});

    ReplaceFileWriter writer;
    ASSERT_TRUE(writer.Open(target_.c_str()));
    writer.Discard();
    EXPECT_FALSE(writer.Commit());
    // Listed while the writer still lives, so Discard itself must have removed the file.
    EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::wstring>{L"target.txt"});
}

TEST_F(ReplaceFileWriterTest, TwoWritersInOneFolderEachGetTheirOwnTemporaryFile)
{
    const std::wstring other = folder_.File(L"other.txt");
    ReplaceFileWriter first, second;
    ASSERT_TRUE(first.Open(target_.c_str()));
    ASSERT_TRUE(second.Open(other.c_str()));
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    ASSERT_TRUE(first.Write("1", 1));
    ASSERT_TRUE(second.Write("2", 1));
    // Committed in the opposite order to opening; the first writer's temporary file must survive
    // this.
    ASSERT_TRUE(second.Commit());
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(ReadRawFile(target_), "1");
    EXPECT_EQ(ReadRawFile(other), "2");
}

TEST_F(ReplaceFileWriterTest, FolderPathsOfAnyLength)
{
    // Folders nested to over 300 characters, made through the form that takes any length.
    std::wstring folder = folder_.Path();
    // Each round adds 61 characters: from 50 the length goes 111, 172, 233, 294, 355. One level is
    // made at a time because CreateDirectoryW doesn't create missing parents.
    while (folder.size() < 320) {
        folder += L"\\" + std::wstring(60, L'f');
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr)) << GetLastError();
    }
    const std::wstring target = folder + L"\\listing.txt";
    // The first round creates the target, the second replaces it.
    for (const std::string& content : {std::string("first"), std::string("second")}) {
        ReplaceFileWriter writer;
        // The path goes in without the long-path prefix, so the writer has to cope with the length
        // itself.
        ASSERT_TRUE(writer.Open(target.c_str())) << writer.LastError();
        ASSERT_TRUE(writer.Write(content.data(), content.size()));
        ASSERT_TRUE(writer.Commit()) << writer.LastError();
        EXPECT_EQ(ReadRawFile(L"\\\\?\\" + target), content);
    }
    EXPECT_EQ(NamesIn(L"\\\\?\\" + folder), std::set<std::wstring>{L"listing.txt"});
}

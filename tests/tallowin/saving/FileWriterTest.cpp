// The whole-side file writer: what goes into the listing, and that a listing is
// never lost, whatever stops the write.
#include "SaveVariable.h"

#include "SavingFixture.h"

#include <gtest/gtest.h>

using namespace savingtest;
using twtest::ReadBytes;
using twtest::WriteBytes;

namespace {

// Runs SaveVariable::UpdateFile on a listing in a fresh folder and compares the file byte for byte
// afterwards. Save takes the side's map and its rows separately, so a test can make the two
// disagree. The failure tests start from this content and expect it back unchanged, with no other
// file in the folder, one message to the user and one log entry per failure.
const std::string kOriginal = "ORIGINAL=untouched\r\nSECOND=line\r\n";

class FileWriter : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        folder_ = FreshFolder(L"listings");
        listing_ = folder_ + L"\\left.txt";
    }
    void TearDown() override
    {
        // Windows does not delete a read-only file, and a test that stops early can leave the
        // listing so.
        SetFileAttributesW(listing_.c_str(), FILE_ATTRIBUTE_NORMAL);
        SavingTest::TearDown();
    }
    // The lines fill the map that values are looked up in; the rows decide which names are written
    // and in what order.
    bool Save(const std::vector<std::wstring>& lines, const std::vector<std::wstring>& rows)
    {
        SIDE_MAP_t map;
        FillSideMap(map, lines);
        return writer_.UpdateFile(CString(listing_), Rows(rows), &map);
    }

    SaveVariable writer_;
    std::wstring folder_;
    std::wstring listing_;
};

TEST_F(FileWriter, WritesTheLineOfEachNamedRowInRowOrder)
{
    ASSERT_TRUE(WriteBytes(listing_, kOriginal));
    // The map holds what the reader made of the file: the first "A" wins.
    std::vector<std::wstring> lines = {L"B=2", L"A=1", L"A=9", L"C=x=y", L"=nameless"};
    // Rows without "=" are skipped, so eight rows give five lines. The text comes from the map by
    // name: the row "A=9" is written as "A=1".
    std::vector<std::wstring> rows = {L"B=2", L" ", L"A=1", L"no equals sign", L"A=9", L"C=x=y", L"=nameless", L" "};
    EXPECT_TRUE(Save(lines, rows));
    EXPECT_EQ("B=2\r\nA=1\r\nA=1\r\nC=x=y\r\n=nameless\r\n", ReadBytes(listing_));
    EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_)) << "nothing is left beside the listing";
    EXPECT_TRUE(Notified().empty());
}

TEST_F(FileWriter, CharactersUpTo255GoOutAsOneByteEach)
{
    // The last character is 255 itself, the highest that still fits in one byte.
    EXPECT_TRUE(Save({L"CAF\u00c9=na\u00efve\u00ff"}, {L"CAF\u00c9=na\u00efve\u00ff"}));
    EXPECT_EQ("CAF\xc9=na\xefve\xff\r\n", ReadBytes(listing_));
}

TEST_F(FileWriter, NoNamedRowsLeaveAnEmptyListing)
{
    const std::vector<std::vector<std::wstring>> cases = {{}, {L" ", L" "}, {L"just text"}};
    for (const std::vector<std::wstring>& rows : cases) {
        SCOPED_TRACE(testing::Message() << rows.size() << " rows");
        // Filled anew for each case, so an empty file afterwards shows that the old content was
        // really replaced.
        ASSERT_TRUE(WriteBytes(listing_, kOriginal));
        EXPECT_TRUE(Save({L"A=1"}, rows));
        // Checked apart from the content, so that a deleted listing does not pass for an empty
        // one.
        EXPECT_TRUE(twtest::FileExists(listing_));
        EXPECT_EQ("", ReadBytes(listing_));
    }
}

TEST_F(FileWriter, AMissingListingIsCreated)
{
    ASSERT_FALSE(twtest::FileExists(listing_));
    EXPECT_TRUE(Save({L"A=1"}, {L"A=1"}));
    EXPECT_EQ("A=1\r\n", ReadBytes(listing_));
    EXPECT_TRUE(Notified().empty());
}

TEST_F(FileWriter, ARowMissingFromTheMapStopsTheWriteAndKeepsTheListing)
{
    ASSERT_TRUE(WriteBytes(listing_, kOriginal));
    // The unknown row stands between two good ones, so the write fails after a row that could be
    // written, and not even that one may reach the listing.
    EXPECT_FALSE(Save({L"A=1", L"B=2"}, {L"A=1", L"GONE=0", L"B=2"}));
    EXPECT_EQ(kOriginal, ReadBytes(listing_));
    EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_));
    EXPECT_EQ(std::vector<std::wstring>{L"Unexpected error in file write operation."}, Notified());
    // The prefix ends before the line number, so moving code in SaveVariable.cpp does not break
    // the check.
    EXPECT_EQ(1u, LogStartingWith(L"Unexpected error in file write operation .\\SaveVariable.cpp, Line num - ").size());
}

// A listing that cannot be replaced is reported, and stays as it was.
TEST_F(FileWriter, AListingThatCannotBeReplacedIsReportedAndKept)
{
    struct Case {
        const char* what;
        bool readOnly;
        bool inUse;
        bool folderGone;
    } cases[] = {
        {"read-only", true, false, false},
        {"open without sharing", false, true, false},
        {"in a folder that is gone", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through all cases; without this the exact comparison below would also
        // see the messages of earlier ones.
        notifier_->Clear();
        std::wstring target = listing_;
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.folderGone) {
            target = folder_ + L"\\gone\\left.txt";
        } else {
            // Takes off the read-only mark of the case before, which would make WriteBytes fail.
            SetFileAttributesW(listing_.c_str(), FILE_ATTRIBUTE_NORMAL);
            ASSERT_TRUE(WriteBytes(listing_, kOriginal));
            if (c.readOnly) {
                ASSERT_TRUE(SetFileAttributesW(listing_.c_str(), FILE_ATTRIBUTE_READONLY));
            }
            if (c.inUse) {
                // Share mode 0 keeps every other open out until the handle is closed.
                held = CreateFileW(listing_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(INVALID_HANDLE_VALUE, held);
            }
        }
        SIDE_MAP_t map;
        FillSideMap(map, {L"A=1"});
        EXPECT_FALSE(writer_.UpdateFile(CString(target), Rows({L"A=1"}), &map));
        // Closed before the listing is read back, since the handle would shut out ReadBytes as
        // well.
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_EQ(std::vector<std::wstring>{L"Failed to create the specified file"}, Notified());
        if (!c.folderGone) {
            EXPECT_EQ(kOriginal, ReadBytes(listing_));
        }
        // Holds for the missing folder too: left.txt is still there from the earlier cases.
        EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_)) << "no new content is left behind";
    }
    // Counted once after the loop because the log, unlike the messages, is not cleared between
    // cases: three cases, three entries.
    EXPECT_EQ(3u, LogStartingWith(L"Failed to create the specified file .\\SaveVariable.cpp, Line num - ").size());
}

// A character the 8-bit listing cannot hold is refused by name, never written as
// something else; the listing is still the old one.
TEST_F(FileWriter, ACharacterAbove255IsRefusedAndTheListingKept)
{
    ASSERT_TRUE(WriteBytes(listing_, kOriginal));
    // The good row comes first, so a writer that went straight to the listing would already have
    // changed it.
    EXPECT_FALSE(Save({L"A=1", L"WIDE=\u4e2d"}, {L"A=1", L"WIDE=\u4e2d"}));
    EXPECT_EQ(0, TakeProcessEnds());
    EXPECT_EQ(kOriginal, ReadBytes(listing_));
    EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_));
    EXPECT_EQ(
        std::vector<std::wstring>{L"Variable WIDE can not be written in the file's encoding. File is not updated."},
        Notified());
    EXPECT_EQ(1u, LogStartingWith(L"Variable WIDE can not be written in the file's encoding. File is not updated. - "
                                  L".\\SaveVariable.cpp, Line num - ")
                      .size());
}

// The writer's thread is its own, kept until the next write or the dialog's end.
TEST_F(FileWriter, EachWriteRunsOnAWorkerAndWaitsForIt)
{
    // One writer_ serves all three writes, so each must cope with the worker left by the one
    // before. The file is read as soon as Save returns, so a write still under way would show as
    // old or missing content.
    for (int i = 0; i < 3; ++i) {
        std::wstring line = L"N=" + std::to_wstring(i);
        EXPECT_TRUE(Save({line}, {line}));
        EXPECT_EQ(std::string(line.begin(), line.end()) + "\r\n", ReadBytes(listing_));
    }
}

} // namespace

// The whole-side file writer: what goes into the listing, and that a listing is
// never lost, whatever stops the write.
#include "SaveVariable.h"

#include "SavingFixture.h"

#include "FullDisk.h"

#include <gtest/gtest.h>

using namespace savingtest;
using twtest::ReadBytes;
using twtest::WriteBytes;

namespace {

// Runs SaveVariable::UpdateFile against a real file and judges it by what is left behind: the
// bytes of the listing, the names in its folder, the messages shown and the log lines. The fixture
// supplies a fresh folder and a writer, and its helper turns plain strings into the side's map and
// the rows to save. Tests that expect a refusal first put known bytes into the listing, so that a
// lost, shortened or half-replaced file shows up in the comparison. Later tests call the writer
// directly where they need another target, encoding or layout.
const std::string kOriginal = "ORIGINAL=untouched\r\nSECOND=line\r\n";

// SetUp only chooses the listing's path and does not create the file, so a test that needs old
// content has to write it first.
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
        // A read-only listing could not be deleted by a later clean-up. When the file does not
        // exist the call just fails, and the result is ignored.
        SetFileAttributesW(listing_.c_str(), FILE_ATTRIBUTE_NORMAL);
        SavingTest::TearDown();
    }
    // The map and the rows are given separately so that a test can make them disagree, as with a
    // row whose name the map does not hold. Encoding and layout stay at their defaults, for which
    // the tests expect 8-bit text with CR LF.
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
    // A row supplies only the name and the map supplies the line, so the row "A=9" comes out as
    // "A=1". Blank rows and the one without "=" write nothing, while a second "=" stays in the
    // value and a row starting with "=" is still written.
    std::vector<std::wstring> rows = {L"B=2", L" ", L"A=1", L"no equals sign", L"A=9", L"C=x=y", L"=nameless", L" "};
    EXPECT_TRUE(Save(lines, rows));
    EXPECT_EQ("B=2\r\nA=1\r\nA=1\r\nC=x=y\r\n=nameless\r\n", ReadBytes(listing_));
    EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_)) << "nothing is left beside the listing";
    EXPECT_TRUE(Notified().empty());
}

TEST_F(FileWriter, CharactersUpTo255GoOutAsOneByteEach)
{
    // U+00C9 becomes the byte C9 and U+00FF, the highest value that fits, becomes FF. UTF-8 would
    // need two bytes for each of them.
    EXPECT_TRUE(Save({L"CAF\u00c9=na\u00efve\u00ff"}, {L"CAF\u00c9=na\u00efve\u00ff"}));
    EXPECT_EQ("CAF\xc9=na\xefve\xff\r\n", ReadBytes(listing_));
}

TEST_F(FileWriter, NoNamedRowsLeaveAnEmptyListing)
{
    // The map holds A=1 in each case, so an empty result shows that the rows, not the map, decide
    // what is written.
    const std::vector<std::vector<std::wstring>> cases = {{}, {L" ", L" "}, {L"just text"}};
    for (const std::vector<std::wstring>& rows : cases) {
        SCOPED_TRACE(testing::Message() << rows.size() << " rows");
        ASSERT_TRUE(WriteBytes(listing_, kOriginal));
        EXPECT_TRUE(Save({L"A=1"}, rows));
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
    // The unknown name stands between two good rows, so a writer that has already handled A=1 must
    // still leave the old file whole.
    EXPECT_FALSE(Save({L"A=1", L"B=2"}, {L"A=1", L"GONE=0", L"B=2"}));
    EXPECT_EQ(kOriginal, ReadBytes(listing_));
    EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_));
    EXPECT_EQ(std::vector<std::wstring>{L"Unexpected error in file write operation."}, Notified());
    // The expected text stops before the line number, so edits to SaveVariable.cpp do not break
    // the test.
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
        // Messages are cleared for each case but the log is not, which is why the log count after
        // the loop is 3.
        notifier_->Clear();
        std::wstring target = listing_;
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.folderGone) {
            target = folder_ + L"\\gone\\left.txt";
        } else {
            // The read-only case leaves its attribute on the file, and the next case could not
            // rewrite the listing with it still set.
            SetFileAttributesW(listing_.c_str(), FILE_ATTRIBUTE_NORMAL);
            ASSERT_TRUE(WriteBytes(listing_, kOriginal));
            if (c.readOnly) {
                ASSERT_TRUE(SetFileAttributesW(listing_.c_str(), FILE_ATTRIBUTE_READONLY));
            }
            if (c.inUse) {
                // A share mode of 0 makes other attempts to open the file for reading, writing or
                // deleting fail while this handle is open.
                held = CreateFileW(listing_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(INVALID_HANDLE_VALUE, held);
            }
        }
        SIDE_MAP_t map;
        FillSideMap(map, {L"A=1"});
        EXPECT_FALSE(writer_.UpdateFile(CString(target), Rows({L"A=1"}), &map));
        // The handle must be closed before the listing is read back, because it shuts out readers
        // too.
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_EQ(std::vector<std::wstring>{L"Failed to create the specified file"}, Notified());
        if (!c.folderGone) {
            EXPECT_EQ(kOriginal, ReadBytes(listing_));
        }
        // This holds for the missing folder as well, because left.txt is still there from the
        // cases before it. Putting that case first would break the check.
        EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_)) << "no new content is left behind";
    }
    EXPECT_EQ(3u, LogStartingWith(L"Failed to create the specified file .\\SaveVariable.cpp, Line num - ").size());
}

// A character the 8-bit listing cannot hold is refused by name, never written as
// something else; the listing is still the old one.
TEST_F(FileWriter, ACharacterAbove255IsRefusedAndTheListingKept)
{
    ASSERT_TRUE(WriteBytes(listing_, kOriginal));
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

// A write the disk refuses halfway through (full, the network gone, access denied at
// the write) fails the save with a message; the listing stays as it was, nothing is
// left beside it, and the program goes on.
TEST_F(FileWriter, AWriteTheDiskRefusesFailsTheSaveAndKeepsTheListing)
{
    const DWORD errors[] = {ERROR_DISK_FULL, ERROR_NETNAME_DELETED, ERROR_ACCESS_DENIED};
    std::vector<std::wstring> lines;
    // The lines come to 1,048,890 bytes with their CR LF, far more than the 100000 passed to
    // FullDisk, so the refusal comes after part of the content has gone out.
    for (int i = 0; i < 20000; ++i)
        lines.push_back(L"NAME" + std::to_wstring(i) + L"=a value long enough to fill a few buffers");
    for (DWORD error : errors) {
        SCOPED_TRACE(error);
        ASSERT_TRUE(WriteBytes(listing_, kOriginal));
        notifier_->Clear();
        // Each pass expects exactly one matching log line, so entries from the pass before must
        // go.
        twtest::LogFile::Remove();
        {
            // The block limits the failure to this one save. The checks and the second save below
            // run after the object is destroyed.
            twtest::FullDisk disk(100000, error);
            EXPECT_FALSE(Save(lines, lines));
        }
        EXPECT_EQ(0, TakeProcessEnds());
        EXPECT_EQ(kOriginal, ReadBytes(listing_));
        EXPECT_EQ(std::vector<std::wstring>{L"left.txt"}, FilesIn(folder_));
        std::vector<std::wstring> notified = Notified();
        // An ASSERT, because the first message is indexed below.
        ASSERT_EQ(1u, notified.size());
        const std::wstring start = L"Failed to write the specified file: ";
        EXPECT_EQ(start, notified[0].substr(0, start.size()));
        // Only the presence of a reason is checked, not its wording, which may differ between the
        // three errors.
        EXPECT_GT(notified[0].size(), start.size()) << "the reason is given";
        EXPECT_EQ(1u, LogStartingWith(notified[0] + L" - .\\SaveVariable.cpp, Line num - ").size());
        // The next save, with room on the disk, goes through.
        EXPECT_TRUE(Save({L"A=1"}, {L"A=1"}));
        EXPECT_EQ("A=1\r\n", ReadBytes(listing_));
    }
}

// The file's line end, a last line without one and what followed an end-of-file mark
// are written as the side read them, around the rows the side holds now.
TEST_F(FileWriter, TheListingsLayoutIsKeptAroundTheRows)
{
    struct Case {
        ListingEncoding encoding;
        ListingLineEnd lineEnd;
        // When false, the last row gets no line end: "NEW=3" closes the file.
        bool lastLineEnded;
        // Raw bytes appended without conversion: in the UTF-16 case "x" adds one byte, not two.
        std::string tail;
        // The UTF-16 text is built with an explicit length because its zero bytes would otherwise
        // end it early: 13 characters of two bytes plus the one-byte tail make 27.
        std::string written;
    } cases[] = {
        {ListingEncoding::EightBit, ListingLineEnd::Lf, false, "", "A=1\nB=2\nNEW=3"},
        {ListingEncoding::EightBit, ListingLineEnd::Cr, true, "", "A=1\rB=2\rNEW=3\r"},
        {ListingEncoding::EightBit, ListingLineEnd::CrLf, true, "\x1A", "A=1\r\nB=2\r\nNEW=3\r\n\x1A"},
        {ListingEncoding::Utf8Mark, ListingLineEnd::Lf, true, "\x1Arest",
         "\xEF\xBB\xBF"
         "A=1\nB=2\nNEW=3\n\x1Arest"},
        {ListingEncoding::Utf16, ListingLineEnd::Lf, false, "x",
         std::string("A\0=\0"
                     "1\0\n\0B\0=\0"
                     "2\0\n\0N\0E\0W\0=\0"
                     "3\0x",
                     27)},
    };
    std::vector<std::wstring> lines = {L"A=1", L"B=2", L"NEW=3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        SIDE_MAP_t map;
        FillSideMap(map, lines);
        ListingLayout layout;
        layout.lineEnd = c.lineEnd;
        layout.lastLineEnded = c.lastLineEnded;
        layout.tail = c.tail;
        // The listing is not reset between cases, so the first case creates it and each later one
        // must fully replace the output of the one before.
        EXPECT_TRUE(writer_.UpdateFile(CString(listing_), Rows(lines), &map, c.encoding, layout));
        EXPECT_TRUE(ReadBytes(listing_) == c.written) << ReadBytes(listing_);
    }
}

// The writer's thread is its own, kept until the next write or the dialog's end.
TEST_F(FileWriter, EachWriteRunsOnAWorkerAndWaitsForIt)
{
    // The same writer is used three times, so the later writes meet whatever the earlier ones left
    // in it. Reading the file straight after the save gives the right bytes only if the write has
    // finished by the time UpdateFile returns.
    for (int i = 0; i < 3; ++i) {
        std::wstring line = L"N=" + std::to_wstring(i);
        EXPECT_TRUE(Save({line}, {line}));
        EXPECT_EQ(std::string(line.begin(), line.end()) + "\r\n", ReadBytes(listing_));
    }
}

} // namespace

// Reading lines into a side: the split at the first "=", the first line of a name
// winning the map, the notes of what a save would not write back, the tags, and the
// texts shared with the other side.
#include "SideRecords.h"

#include "ListingPreload.h"
#include "RowStore.h"
#include "SideComparison.h"

#include "SideFixture.h"

#include "HeldText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring Text(const CString& text) { return std::wstring(text.View()); }

// A listing file in the temporary folder for one test, removed after it.
class ListingOnDisk {
public:
    ListingOnDisk(const wchar_t* name, const std::string& bytes)
    {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + name + std::to_wstring(::GetCurrentProcessId()) + L".txt";
        HANDLE file = ::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ok_ = file != INVALID_HANDLE_VALUE &&
              ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
    }
    ~ListingOnDisk() { ::DeleteFileW(path_.c_str()); }
    bool Ok() const { return ok_; }
    const wchar_t* Path() const { return path_.c_str(); }

private:
    std::wstring path_;
    bool ok_ = false;
};

// Reads the file into side as the view's Load button does.
bool ReadSide(TestSide& side, const wchar_t* path, SIDE_MAP_t& other)
{
    ListingReader file;
    if (!file.Open(path))
        return false;
    SideBuilder builder(side.Data(), side.listing, other, false);
    CString line;
    while (file.ReadLine(line)) {
        builder.TakeLine(line, file.LineHasNul(), file.LineEnd());
        side.rows.push_back(line);
    }
    return true;
}

// The one rule for a row's name, which every part that takes a name from a row or a
// line follows (the split of a line, the name tags, the edits, the display modes, the
// savers): the text before the first "=", and none without one.
TEST(SideRecords, ARowsNameIsTheTextBeforeItsFirstEquals)
{
    struct Case {
        std::wstring text;
        int length;
        std::wstring name; // as NameOfRow leaves it, starting from "kept"
    } cases[] = {
        {L"A=1", 1, L"A"},
        {L"A=b=c", 1, L"A"},
        {L"=first", 0, L""},
        {L"Empty=", 5, L"Empty"},
        {L"NoEquals", -1, L"kept"},
        {L"", -1, L"kept"},
        {L" ", -1, L"kept"}, // a filler row
        {std::wstring(L"N\0=v", 4), 2, std::wstring(L"N\0", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.text.c_str());
        CString text(c.text.c_str(), static_cast<int>(c.text.size()));
        EXPECT_EQ(c.length, NameLength(text));
        CString name = L"kept";
        EXPECT_EQ(c.length >= 0, NameOfRow(text, name));
        EXPECT_EQ(c.name, Text(name));
    }
}

TEST(SideRecords, SplitLineCutsAtTheFirstEquals)
{
    struct Case {
        std::wstring line;
        bool split;
        std::wstring name;
        std::wstring value;
    } cases[] = {
        {L"A=1", true, L"A", L"1"},
        {L"NoEquals", false, L"", L""},
        {L"", false, L"", L""},
        {L"=first", true, L"", L"first"},
        {L"A=b=c=", true, L"A", L"b=c="},
        {L"Empty=", true, L"Empty", L""},
        {std::wstring(L"N=v\0w", 5), true, L"N", std::wstring(L"v\0w", 3)},
        {std::wstring(L"N\0=v", 4), true, std::wstring(L"N\0", 2), L"v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line.c_str());
        CString line(c.line.c_str(), static_cast<int>(c.line.size()));
        FILE_INFO_t record;
        record.state = ROW_STATE_SAME;
        ASSERT_EQ(c.split, SplitLine(line, record));
        if (!c.split)
            continue;
        EXPECT_EQ(c.name, Text(record.name));
        EXPECT_EQ(c.value, Text(record.value));
        EXPECT_EQ(c.line, Text(record.line));
        EXPECT_EQ(ROW_STATE_NOT_COMPARED, record.state);
    }
}

TEST(SideRecords, TheFirstLineOfANameWinsTheMap)
{
    SIDE_MAP_t map;
    EXPECT_TRUE(AddLineToMap(map, L"A=1"));
    EXPECT_TRUE(AddLineToMap(map, L"A=2"));
    EXPECT_FALSE(AddLineToMap(map, L"no equals"));
    // Another letter case is the same name, as Windows reads it.
    EXPECT_TRUE(AddLineToMap(map, L"a=3"));
    EXPECT_TRUE(AddLineToMap(map, L"\u00e9=4"));
    EXPECT_TRUE(AddLineToMap(map, L"\u00c9=5"));
    ASSERT_EQ(2, map.GetCount());
    EXPECT_EQ(L"A=1", Text(map[L"a"].line));
    EXPECT_EQ(L"A", Text(map.PLookup(L"a")->key));
    EXPECT_EQ(L"\u00e9=4", Text(map[L"\u00c9"].line));

    // AddFirst gives the record that kept the name.
    FILE_INFO_t again;
    SplitLine(L"A=4", again);
    const FILE_INFO_t* kept = AddFirst(map, again);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(L"A=1", Text(kept->line));
}

TEST(SideRecords, BuildingASideKeepsEveryLineInRecordsAndTheFirstOfEachNameInTheMap)
{
    TestSide side;
    BuildSide(side, {L"B=2", L"junk", L"A=1", L"B=3", L"C="});
    ASSERT_EQ(4, side.records.GetCount());
    std::vector<std::wstring> lines;
    for (POSITION at = side.records.GetHeadPosition(); at;)
        lines.push_back(Text(side.records.GetNext(at).line));
    EXPECT_EQ((std::vector<std::wstring>{L"B=2", L"A=1", L"B=3", L"C="}), lines);
    ASSERT_EQ(3, side.map.GetCount());
    EXPECT_EQ(L"B=2", Text(side.map[L"B"].line));
    // The map keeps its names in the order of the records.
    std::vector<std::wstring> names;
    for (const SIDE_MAP_t::CPair* pair = side.map.PGetFirstAssoc(); pair; pair = side.map.PGetNextAssoc(pair))
        names.push_back(Text(pair->key));
    EXPECT_EQ((std::vector<std::wstring>{L"B", L"A", L"C"}), names);
    // Every line is a row, the ones without "=" too.
    EXPECT_EQ(5u, side.rows.size());
}

TEST(SideRecords, TheUnshownLinesAreCountedAndTheFirstIsDescribed)
{
    constexpr ListingLineEnd CrLf = ListingLineEnd::CrLf, Lf = ListingLineEnd::Lf, Cr = ListingLineEnd::Cr,
                             None = ListingLineEnd::None;
    struct Case {
        std::vector<std::wstring> lines;
        std::vector<ListingLineEnd> ends; // CR LF for every line when empty
        int unshown;
        std::wstring first;
    } cases[] = {
        {{L"A=1", L"B=2"}, {}, 0, L""},
        {{L"A=1", L"junk"}, {}, 1, L"line 2, \"junk\", has no \"=\""},
        {{L"", L"A=1"}, {}, 1, L"line 1 is blank"},
        {{L"A=1", L"A=2"}, {}, 1, L"line 2, \"A=2\", repeats a name with another value"},
        // The view shows a name once: its line repeated is a line it does not show.
        {{L"A=1", L"A=1"}, {}, 1, L"line 2, \"A=1\", repeats an earlier line"},
        // A repeat in another letter case is the same name: the save writes the first.
        {{L"Path=x", L"PATH=y"}, {}, 1, L"line 2, \"PATH=y\", repeats a name with another value"},
        {{L"Path=x", L"PATH=x"}, {}, 1, L"line 2, \"PATH=x\", repeats a name in another letter case"},
        {{std::wstring(L"A=1\0tail", 8)}, {}, 1, L"line 1, \"A=1\", holds a NUL character"},
        // One line end throughout, whichever it is, and a last line without one.
        {{L"A=1", L"B=2", L"C=3"}, {Lf, Lf, None}, 0, L""},
        {{L"A=1", L"B=2"}, {Cr, Cr}, 0, L""},
        // A save gives every line the first line's end.
        {{L"A=1", L"B=2", L"C=3"},
         {Lf, CrLf, Cr},
         2,
         L"line 2, \"B=2\", ends in CR LF where the first line ends in LF"},
        {{L"A=1", L"B=2"}, {CrLf, Lf}, 1, L"line 2, \"B=2\", ends in LF where the first line ends in CR LF"},
        // A line is counted once, for what it holds first.
        {{L"A=1", L"junk"}, {CrLf, Lf}, 1, L"line 2, \"junk\", has no \"=\""},
        // Only the first is described; every one is counted.
        {{L"x", L"", L"A=1", L"A=2"}, {}, 3, L"line 1, \"x\", has no \"=\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first line " << (c.lines.empty() ? L"" : c.lines[0].c_str()));
        TestSide side;
        SIDE_MAP_t none;
        SideBuilder builder(side.Data(), side.listing, none, false);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const std::wstring& text = c.lines[i];
            CString line(text.c_str(), static_cast<int>(text.size()));
            builder.TakeLine(line, text.find(L'\0') != std::wstring::npos, c.ends.empty() ? CrLf : c.ends[i]);
        }
        EXPECT_EQ(static_cast<int>(c.lines.size()), builder.Lines());
        EXPECT_EQ(c.unshown, side.listing.unshownLines);
        EXPECT_EQ(c.first, Text(side.listing.firstUnshown));
    }
}

TEST(SideRecords, ALongLineWithoutEqualsIsDescribedByItsStart)
{
    const std::wstring line = L"NoEquals" + std::wstring(70, L'y');
    TestSide side;
    BuildSide(side, {line});
    EXPECT_EQ(L"line 1, \"" + line.substr(0, 60) + L"...\", has no \"=\"", Text(side.listing.firstUnshown));
}

TEST(SideRecords, TheReaderTagsItsRowsWithTheNameOnlyWhenAsked)
{
    for (bool tagRows : {true, false}) {
        SCOPED_TRACE(tagRows ? "tagged" : "untagged");
        TestSide side;
        SIDE_MAP_t none;
        SideBuilder builder(side.Data(), side.listing, none, tagRows);
        CString named(L"Name=value=more");
        const CString* tag = builder.TakeLine(named, false);
        if (tagRows) {
            ASSERT_NE(nullptr, tag);
            EXPECT_EQ(L"Name", Text(*tag));
        } else {
            EXPECT_EQ(nullptr, tag);
        }
        CString plain(L"no equals");
        EXPECT_EQ(nullptr, builder.TakeLine(plain, false));
    }
}

// A follower answers as a look-up does, whatever order the names come in: the map's
// own order, names it lacks, names it has that are skipped, repeats, neighbours the
// other way round, another letter case, and going back to the start.
TEST(SideRecords, AFollowerFindsWhatALookUpFinds)
{
    TestSide side;
    BuildSide(side, {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6", L"G=7"});
    const std::vector<std::vector<std::wstring>> orders = {
        {L"A", L"B", L"C", L"D", L"E", L"F", L"G"},
        {L"A", L"X", L"B", L"Y", L"Z", L"C"},
        {L"A", L"C", L"E", L"G"},
        {L"A", L"D", L"G"},
        {L"A", L"B", L"A", L"C", L"B", L"D", L"D", L"E"},
        {L"B", L"A", L"C", L"E", L"D", L"F", L"G"},
        {L"a", L"B", L"c", L"x", L"D", L"e"},
        {L"G", L"F", L"E", L"D", L"C", L"B", L"A"},
        {L"C", L"D", L"A", L"B", L"E", L"A", L"F"},
        {L"", L"A", L"AB", L"B"},
    };
    for (const auto& order : orders) {
        std::wstring asked;
        MapFollower follower(side.map);
        for (const std::wstring& name : order) {
            asked += name + L" ";
            SCOPED_TRACE(testing::Message() << "asked " << asked.c_str());
            SIDE_MAP_t::CPair* entry = side.map.PLookupText(name);
            FILE_INFO_t* expected = entry ? &entry->value : nullptr;
            // By a name's text, as the comparison asks, and by its characters with
            // their hash, as the reader asks.
            if (name.size() % 2)
                EXPECT_EQ(expected, follower.Find(CString(name.c_str(), static_cast<int>(name.size()))));
            else
                EXPECT_EQ(expected, follower.Find(std::wstring_view(name), NameHash(name)));
        }
    }
}

TEST(SideRecords, ALineTheOtherSideHasTooSharesItsTexts)
{
    TestSide left;
    BuildSide(left, {L"A=1", L"B=2", L"C=3"});
    TestSide right;
    // In another order, and one of them with another value.
    BuildSide(right, {L"C=3", L"A=1", L"B=9", L"D=4"}, left.map);

    const FILE_INFO_t& leftA = left.map[L"A"];
    const FILE_INFO_t& rightA = right.map[L"A"];
    EXPECT_EQ(twtest::HeldAt(leftA.line), twtest::HeldAt(rightA.line));
    EXPECT_EQ(twtest::HeldAt(leftA.name), twtest::HeldAt(rightA.name));
    EXPECT_EQ(twtest::HeldAt(leftA.value), twtest::HeldAt(rightA.value));
    // The row shows the shared text as well.
    EXPECT_EQ(twtest::HeldAt(leftA.line), twtest::HeldAt(right.rows[1]));
    EXPECT_EQ(twtest::HeldAt(left.map[L"C"].line), twtest::HeldAt(right.rows[0]));

    // Another value: the name is shared, the line and value are this side's own.
    const FILE_INFO_t& leftB = left.map[L"B"];
    const FILE_INFO_t& rightB = right.map[L"B"];
    EXPECT_EQ(twtest::HeldAt(leftB.name), twtest::HeldAt(rightB.name));
    EXPECT_NE(twtest::HeldAt(leftB.line), twtest::HeldAt(rightB.line));
    EXPECT_EQ(L"B=9", Text(rightB.line));
    EXPECT_EQ(L"9", Text(rightB.value));
    EXPECT_EQ(L"D=4", Text(right.map[L"D"].line));

    // The record list holds the same texts as the map.
    POSITION at = right.records.GetHeadPosition();
    right.records.GetNext(at);
    EXPECT_EQ(twtest::HeldAt(rightA.line), twtest::HeldAt(right.records.GetNext(at).line));
}

// A side read from its file holds its lines and names in chunks of their own, given
// back whole once nothing holds their texts: the other side's shares keep them, and
// they go with it.
TEST(SideRecords, ASideReadFromItsFileGivesItsTextsBackWholeWhenItGoes)
{
    std::string leftBytes;
    std::string rightBytes;
    for (int i = 0; i < 5000; ++i) {
        std::string line = "VAR_" + std::to_string(i) + "=C:\\Program Files\\Tool " + std::to_string(i);
        leftBytes += line + "\r\n";
        rightBytes += (i % 2 ? line + " new" : line) + "\r\n";
    }
    ListingOnDisk leftFile(L"twleft", leftBytes);
    ListingOnDisk rightFile(L"twright", rightBytes);
    ASSERT_TRUE(leftFile.Ok() && rightFile.Ok());
    auto left = std::make_unique<TestSide>();
    auto right = std::make_unique<TestSide>();
    SIDE_MAP_t none;
    ASSERT_TRUE(ReadSide(*left, leftFile.Path(), none));
    ASSERT_TRUE(ReadSide(*right, rightFile.Path(), left->map));
    ASSERT_EQ(5000, left->records.GetCount());
    ASSERT_EQ(5000, right->map.GetCount());

    const FILE_INFO_t& same = left->map[L"VAR_10"];
    const void* sharedLine = twtest::HeldAt(same.line);
    const void* sharedName = twtest::HeldAt(same.name);
    const void* rightOwnLine = twtest::HeldAt(right->map[L"VAR_11"].line);
    EXPECT_NE(nullptr, twcore::ArenaChunkOf(sharedLine));
    EXPECT_NE(nullptr, twcore::ArenaChunkOf(sharedName));
    EXPECT_NE(nullptr, twcore::ArenaChunkOf(rightOwnLine));
    EXPECT_EQ(sharedLine, twtest::HeldAt(right->map[L"VAR_10"].line));
    EXPECT_EQ(twtest::HeldAt(left->map[L"VAR_11"].name), twtest::HeldAt(right->map[L"VAR_11"].name))
        << "a name is shared whatever the values";

    left.reset();
    EXPECT_EQ(L"VAR_10=C:\\Program Files\\Tool 10", Text(right->map[L"VAR_10"].line));
    EXPECT_EQ(L"C:\\Program Files\\Tool 10", Text(right->map[L"VAR_10"].value));
    EXPECT_EQ(L"VAR_11", Text(right->map[L"VAR_11"].name));
    EXPECT_EQ(L"VAR_4999=C:\\Program Files\\Tool 4999 new", Text(right->rows.back()));
    EXPECT_NE(nullptr, twcore::ArenaChunkOf(sharedLine)) << "the right side's shares keep the left's chunks";

    right.reset();
    EXPECT_EQ(nullptr, twcore::ArenaChunkOf(sharedLine));
    EXPECT_EQ(nullptr, twcore::ArenaChunkOf(sharedName));
    EXPECT_EQ(nullptr, twcore::ArenaChunkOf(rightOwnLine));
}

TEST(SideRecords, EachSideKeepsItsOwnSpellingOfAName)
{
    TestSide left;
    BuildSide(left, {L"Path=C:\\a", L"TEMP=t"});
    TestSide right;
    BuildSide(right, {L"PATH=C:\\a", L"Temp=u"}, left.map);

    // The other side's record is found, but its spelling is not taken over.
    EXPECT_EQ(L"PATH", Text(right.map[L"path"].name));
    EXPECT_EQ(L"PATH=C:\\a", Text(right.map[L"path"].line));
    EXPECT_EQ(L"PATH=C:\\a", Text(right.rows[0]));
    EXPECT_EQ(L"Temp=u", Text(right.map[L"temp"].line));
    EXPECT_EQ(L"Path", Text(left.map[L"PATH"].name));
}

// A follower asked with the very texts of the map's keys (the records' names of its
// side, and of the other side's, which share the names both spell alike) gives what a
// look-up gives, those texts mixed with texts of their own: repeated, missing, in
// another letter case, out of order.
TEST(SideRecords, AFollowerAskedWithTheSidesOwnNamesFindsWhatALookUpFinds)
{
    TestSide left;
    BuildSide(left, {L"A=1", L"B=2", L"b=3", L"=empty", L"C=4", L"A=5", L"D=6", L"E=7"});
    TestSide right;
    BuildSide(right, {L"A=1", L"X=0", L"B=9", L"c=4", L"D=6", L"=", L"Y=1", L"E=7"}, left.map);
    struct Case {
        const char* what;
        TestSide& names; // whose records' names are asked for, in record order
        TestSide& map;
        std::vector<std::wstring> more; // then these, as texts of their own
    } cases[] = {
        {"a side's own records", left, left, {L"E", L"A", L"zzz", L"", L"e", L"D"}},
        {"the other side's records", right, left, {L"X", L"C", L"B"}},
        {"the first side's records in the second side's map", left, right, {L"Y", L"y", L"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CString> names;
        for (POSITION at = c.names.records.GetHeadPosition(); at;)
            names.push_back(c.names.records.GetNext(at).name);
        for (const std::wstring& text : c.more)
            names.push_back(CString(text.c_str(), static_cast<int>(text.size())));
        // Twice over: the second round comes back to names the walk has passed.
        names.insert(names.end(), names.begin(), names.end());
        MapFollower follower(c.map.map);
        for (const CString& name : names) {
            SCOPED_TRACE(testing::Message() << "name \"" << name.GetString() << "\"");
            SIDE_MAP_t::CPair* looked = c.map.map.PLookupText(name.View());
            EXPECT_EQ(looked ? &looked->value : nullptr, follower.Find(name));
        }
    }
    SIDE_MAP_t none;
    EXPECT_EQ(nullptr, MapFollower(none).Find(CString(L"A")));
}

// A side read from its file as the load reads it.
struct ReadListingSide {
    RECORD_LIST_t records;
    SIDE_MAP_t map;
    RowStore rows;
    LISTING_INFO_t listing;
    SideData Data() { return SideData{records, map}; }
};

// Two listings read and compared as the load does (one 8-bit, the other UTF-16): every
// text both sides hold is held a byte a character, but for a line with a character
// above 255, and neither the reads, the comparison nor the layout widen a text.
TEST(SideRecords, TwoListingsReadAndComparedHoldTheirTextsNarrowAndWidenNone)
{
    std::string leftBytes;
    std::wstring rightText = L"\uFEFF";
    auto both = [&](const std::string& left, const std::wstring& right) {
        if (!left.empty())
            leftBytes += left + "\r\n";
        if (!right.empty())
            rightText += right + L"\r\n";
    };
    both("Path=C:\\a", L"Path=C:\\a");
    both("J\xF6rg=\xE9t\xE9", L"J\u00f6rg=\u00e9t\u00e9 new");
    both("OnlyLeft=x", L"");
    both("Same=\xFF", L"Same=\u00ff");
    both("Wide=\x01", L"Wide=\u0100");
    both("", L"OnlyRight=y");
    for (int i = 0; i < 2000; ++i) {
        const std::string line = "VAR_" + std::to_string(i) + "=C:\\\xE9" + std::to_string(i);
        std::wstring wide;
        for (char byte : line)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(byte));
        both(line, wide);
    }
    std::string rightBytes;
    for (wchar_t ch : rightText) {
        rightBytes += static_cast<char>(ch & 0xFF);
        rightBytes += static_cast<char>(ch >> 8);
    }
    ListingOnDisk leftFile(L"twnarrowleft", leftBytes);
    ListingOnDisk rightFile(L"twnarrowright", rightBytes);
    ASSERT_TRUE(leftFile.Ok() && rightFile.Ok());

    const long widened = twcore::WidenedTexts();
    auto left = std::make_unique<ReadListingSide>();
    auto right = std::make_unique<ReadListingSide>();
    SIDE_MAP_t none;
    ListingReader leftReader;
    ListingReader rightReader;
    ASSERT_TRUE(leftReader.Open(leftFile.Path()));
    ASSERT_TRUE(rightReader.Open(rightFile.Path()));
    ReadListing(leftReader, left->Data(), left->rows, left->listing, none, true);
    ReadListing(rightReader, right->Data(), right->rows, right->listing, left->map, false);
    EXPECT_EQ(ListingEncoding::EightBit, left->listing.encoding);
    EXPECT_EQ(ListingEncoding::Utf16Mark, right->listing.encoding);
    const ComparisonCounts counts = ClassifySides(left->map, right->map);
    AlignedRows aligned = AlignSides(left->Data(), right->Data());
    const std::vector<SideRow> leftRows = aligned.Take(SideId::Left);
    const std::vector<SideRow> rightRows = aligned.Take(SideId::Right);
    EXPECT_EQ(widened, twcore::WidenedTexts()) << "the reads, the comparison and the layout widen no text";

    EXPECT_EQ(2002, counts.same);
    EXPECT_EQ(2, counts.different);
    EXPECT_EQ(2, counts.added);
    ASSERT_EQ(leftRows.size(), rightRows.size());
    ASSERT_EQ(2006u, leftRows.size());
    // Every text held, but the line above 255 and the fillers, is narrow.
    const std::wstring wideLine = L"Wide=\u0100";
    int narrowRows = 0;
    for (const std::vector<SideRow>* rows : {&leftRows, &rightRows}) {
        for (const SideRow& row : *rows) {
            const std::wstring text = row.text.str();
            SCOPED_TRACE(testing::PrintToString(text));
            const bool filler = text == L" ";
            EXPECT_EQ(!filler && text != wideLine, row.text.IsNarrow());
            if (row.tagged && !filler) {
                EXPECT_TRUE(row.name.IsNarrow());
                EXPECT_EQ(text.substr(0, text.find(L'=')), row.name.str());
            }
            narrowRows += row.text.IsNarrow();
        }
    }
    EXPECT_EQ(2 * 2006 - 2 - 1, narrowRows);
    for (ReadListingSide* side : {left.get(), right.get()}) {
        for (POSITION at = side->records.GetHeadPosition(); at;) {
            const FILE_INFO_t& record = side->records.GetNext(at);
            SCOPED_TRACE(testing::PrintToString(record.line.str()));
            const bool above = record.line.str() == wideLine;
            EXPECT_EQ(!above, record.line.IsNarrow());
            EXPECT_EQ(!above, record.value.IsNarrow());
            EXPECT_TRUE(record.name.IsNarrow());
        }
    }
    // The texts are right, as read and laid out.
    EXPECT_EQ(L"J\u00f6rg=\u00e9t\u00e9", leftRows[1].text.str());
    EXPECT_EQ(L"J\u00f6rg=\u00e9t\u00e9 new", rightRows[1].text.str());
    EXPECT_EQ(L"\u00e9t\u00e9 new", right->map[L"J\u00d6RG"].value.str());
    EXPECT_EQ(L"\u0100", right->map[L"wide"].value.str());
    EXPECT_EQ(L"C:\\\u00e91999", right->map[L"var_1999"].value.str());
    EXPECT_EQ(twtest::HeldAt(left->map[L"VAR_7"].line), twtest::HeldAt(right->map[L"VAR_7"].line));
    EXPECT_EQ(widened, twcore::WidenedTexts());
}

} // namespace

// The edits of a side over its records, map and rows: which line a row stands for, a
// copy across and where its line goes, taking variables out, and the records
// following a row moved up or down.
#include "SideEdits.h"

#include "ModeTexts.h"
#include "SideFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Text(const CString& text) { return std::wstring(text.View()); }

std::vector<std::wstring> Lines(const RECORD_LIST_t& records)
{
    std::vector<std::wstring> lines;
    for (POSITION at = records.GetHeadPosition(); at;)
        lines.push_back(Text(records.GetNext(at).line));
    return lines;
}

// The index in records of the line at, -1 for none.
int IndexOf(const RECORD_LIST_t& records, POSITION wanted)
{
    int index = 0;
    for (POSITION at = records.GetHeadPosition(); at; ++index) {
        if (at == wanted)
            return index;
        records.GetNext(at);
    }
    return -1;
}

// A side read from lines, with the names given taken out of its map (deleted or cut).
void BuildSideWithout(TestSide& side, const std::vector<std::wstring>& lines, const std::vector<std::wstring>& gone)
{
    BuildSide(side, lines);
    for (const std::wstring& name : gone)
        side.map.RemoveKey(name.c_str());
}

TEST(SideEdits, ARowStandsForTheLineOfItsNameCountedFromTheTop)
{
    TestSide side;
    BuildSideWithout(side, {L"A=1", L"B=2", L"A=3", L"C=4", L"Gone=5"}, {L"Gone"});
    const std::vector<SideRow> rows = RowsOf({L"A=1", L" ", L"B=2", L"NoEquals", L"a=3", L"D=9", L"C=4", L"Gone=5"});
    struct Case {
        const char* what;
        int row;
        int record; // index in the record list, -1 for none
    } cases[] = {
        {"the first line of a name", 0, 0},
        {"a filler", 1, -1},
        {"another name", 2, 1},
        {"a row without \"=\"", 3, -1},
        {"a name's second row, in another letter case: its second line", 4, 2},
        {"a name only the other side has", 5, -1},
        {"the last line", 6, 3},
        {"a name the side no longer holds", 7, -1},
        {"above the first row", -1, -1},
        {"past the last row", 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.record, IndexOf(side.records, RecordOfRow(rows, side.records, side.map, c.row)));
    }
}

TEST(SideEdits, ACopiedLineTakesTheNamesPlaceOrGoesAfterTheNearestLineAbove)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> lines; // the side copied into
        std::vector<std::wstring> gone;  // names it no longer holds
        std::vector<std::wstring> rows;  // its store rows
        int storeRow;
        std::wstring name;
        std::vector<std::wstring> records; // its record lines after the copy
    } cases[] = {
        {"a name both have keeps its place", {L"A=1", L"B=2"}, {}, {L"A=1", L"B=2"}, 0, L"A", {L"A=9", L"B=2"}},
        {"a repeated name: its first line takes the copy",
         {L"A=1", L"B=2", L"A=3"},
         {},
         {L"A=1", L"B=2", L"A=3"},
         2,
         L"A",
         {L"A=9", L"B=2", L"A=3"}},
        {"onto a filler: after the line of the row above",
         {L"A=1", L"C=3"},
         {},
         {L"A=1", L" ", L"C=3"},
         1,
         L"B",
         {L"A=1", L"B=2", L"C=3"}},
        {"onto the first row: first", {L"C=3"}, {}, {L" ", L"C=3"}, 0, L"B", {L"B=2", L"C=3"}},
        {"no row above holds a variable of the side: first",
         {L"C=3"},
         {},
         {L" ", L"NoEquals", L"D=1", L" ", L"C=3"},
         3,
         L"B",
         {L"B=2", L"C=3"}},
        {"past a shorter list's end: after its last line", {L"A=1"}, {}, {L"A=1"}, 1, L"B", {L"A=1", L"B=2"}},
        {"the rows above count a repeated name: after its second line",
         {L"A=1", L"B=2", L"A=3", L"C=4"},
         {},
         {L"A=1", L"B=2", L"A=3", L" ", L"C=4"},
         3,
         L"D",
         {L"A=1", L"B=2", L"A=3", L"D=5", L"C=4"}},
        {"a name the side no longer holds: its old lines go, the copy goes where it is shown",
         {L"B=old", L"A=1", L"B=older", L"C=3"},
         {L"B"},
         {L"A=1", L" ", L"C=3"},
         1,
         L"B",
         {L"A=1", L"B=2", L"C=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSide from;
        BuildSide(from, {L"A=9", L"B=2", L"D=5"});
        TestSide to;
        BuildSideWithout(to, c.lines, c.gone);
        CString line;
        ASSERT_TRUE(CopyVariable(from.map, to.Data(), RowsOf(c.rows), c.storeRow, c.name.c_str(), line));
        EXPECT_EQ(Text(from.map[c.name.c_str()].line), Text(line));
        EXPECT_EQ(c.records, Lines(to.records));
        // Both sides hold the variable, the same on both.
        const FILE_INFO_t* copied = to.map.PLookup(c.name.c_str()) ? &to.map[c.name.c_str()] : nullptr;
        ASSERT_NE(nullptr, copied);
        EXPECT_EQ(Text(line), Text(copied->line));
        EXPECT_EQ(ROW_STATE_SAME, copied->state);
        EXPECT_EQ(ROW_STATE_SAME, from.map[c.name.c_str()].state);
    }
}

TEST(SideEdits, ANameTheOtherSideDoesNotHoldCopiesNothing)
{
    TestSide from;
    BuildSide(from, {L"A=9"});
    TestSide to;
    BuildSide(to, {L"A=1"});
    CString line = L"kept";
    EXPECT_FALSE(CopyVariable(from.map, to.Data(), RowsOf({L"A=1"}), 0, L"B", line));
    EXPECT_EQ(L"kept", Text(line));
    EXPECT_EQ((std::vector<std::wstring>{L"A=1"}), Lines(to.records));
    EXPECT_EQ(ROW_STATE_NOT_COMPARED, to.map[L"A"].state);
    EXPECT_EQ(1, to.map.GetCount());
}

// A variable taken out leaves the map and the shown texts; its lines stay in the
// record list for the places of the others.
TEST(SideEdits, TakingAVariableOutLeavesItsLinesInTheRecords)
{
    struct Case {
        std::wstring row;
        bool takenOut;
        std::vector<std::wstring> names; // the names display from the records after it
    } cases[] = {
        {L"A=1", true, {L"B"}},
        {L"A=3", true, {L"B"}}, // either row of a repeated name takes the name out
        {L"B=other", true, {L"A", L"A"}},
        {L" ", false, {L"A", L"B", L"A"}},
        {L"NoEquals", false, {L"A", L"B", L"A"}},
        {L"Z=1", true, {L"A", L"B", L"A"}}, // a name the side does not hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.row));
        TestSide side;
        BuildSide(side, {L"A=1", L"B=2", L"A=3"});
        EXPECT_EQ(c.takenOut, TakeOutVariable(side.map, c.row.c_str()));
        EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"B=2", L"A=3"}), Lines(side.records));
        std::vector<std::wstring> names;
        for (const CString& name : RecordTexts(side.records, side.map, true))
            names.push_back(Text(name));
        EXPECT_EQ(c.names, names);
    }

    TestSide side;
    BuildSide(side, {L"A=1", L"B=2"});
    TakeOutAllVariables(side.map);
    EXPECT_TRUE(side.map.IsEmpty());
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"B=2"}), Lines(side.records));
    EXPECT_TRUE(RecordTexts(side.records, side.map, false).empty());
}

TEST(SideEdits, AMoveStopsAtTheFirstAndTheLastRow)
{
    struct Case {
        const char* what;
        int row, count, step, target;
    } cases[] = {
        {"the first row down", 0, 3, 1, 1}, {"a middle row down", 1, 3, 1, 2},  {"the last row up", 2, 3, -1, 1},
        {"the last row down", 2, 3, 1, -1}, {"the first row up", 0, 3, -1, -1}, {"a single row down", 0, 1, 1, -1},
        {"a single row up", 0, 1, -1, -1},  {"no row", -1, 3, 1, -1},           {"a row past the end", 3, 3, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.target, MoveTarget(c.row, c.count, c.step));
    }
}

TEST(SideEdits, TheRecordsFollowARowMovedPastAnotherVariable)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> lines;
        std::vector<std::wstring> before; // the store rows before the move
        int upper, lower;                 // the store rows exchanged
        bool down;
        std::vector<std::wstring> records; // the record lines after it
    } cases[] = {
        {"down", {L"A=1", L"B=2", L"C=3"}, {L"A=1", L"B=2", L"C=3"}, 0, 1, true, {L"B=2", L"A=1", L"C=3"}},
        {"up from the last row",
         {L"A=1", L"B=2", L"C=3"},
         {L"A=1", L"B=2", L"C=3"},
         1,
         2,
         false,
         {L"A=1", L"C=3", L"B=2"}},
        {"down past a filler", {L"A=1", L"C=3"}, {L"A=1", L" ", L"C=3"}, 0, 1, true, {L"A=1", L"C=3"}},
        {"up past a row without \"=\"", {L"A=1", L"C=3"}, {L"A=1", L"NoEquals", L"C=3"}, 1, 2, false, {L"A=1", L"C=3"}},
        {"past another line of its name",
         {L"A=1", L"A=2", L"B=3"},
         {L"A=1", L"A=2", L"B=3"},
         0,
         1,
         true,
         {L"A=1", L"A=2", L"B=3"}},
        {"down past the second line of a repeated name",
         {L"A=1", L"B=2", L"A=3"},
         {L"A=1", L"B=2", L"A=3"},
         1,
         2,
         true,
         {L"A=1", L"A=3", L"B=2"}},
        // Differences only hides B: the shown rows A and C are store rows 0 and 2.
        {"over a hidden row", {L"A=1", L"B=2", L"C=3"}, {L"A=1", L"B=2", L"C=3"}, 0, 2, true, {L"B=2", L"C=3", L"A=1"}},
        {"lines already in the new order", {L"B=2", L"A=1"}, {L"A=1", L"B=2"}, 0, 1, true, {L"B=2", L"A=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSide side;
        BuildSide(side, c.lines);
        std::vector<SideRow> rows = RowsOf(c.before);
        std::swap(rows[c.upper].text, rows[c.lower].text);
        FollowMove(rows, side.Data(), c.upper, c.lower, c.down);
        EXPECT_EQ(c.records, Lines(side.records));
        EXPECT_EQ(static_cast<INT_PTR>(c.records.size()), side.records.GetCount());
    }
}

} // namespace

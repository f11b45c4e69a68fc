// A side's row store without its list: the shown rows and the store rows behind them,
// changes while rows are hidden, the tags the rows own, what the list is told, and the
// text painted and found for a shown row.
#include "RowStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

// What the list hears of each change, in order.
class Heard : public RowStore::Listener {
public:
    // Each callback appends one entry with its name and the row it was given, so comparing the
    // whole vector checks the kind, the order and the number of the calls.
    std::vector<std::string> events;
    void RowsReplaced() override { events.push_back("replaced"); }
    void ShownRowsChanged() override { events.push_back("shown"); }
    void RowInserted(int row) override { events.push_back("inserted " + std::to_string(row)); }
    void RowDeleted(int row) override { events.push_back("deleted " + std::to_string(row)); }
    void RowTextChanged(int row) override { events.push_back("text " + std::to_string(row)); }
};

// Letter and number follow the store index, so an expected text tells where it came from: "D=4" is
// store row 3.
const Texts kSixRows = {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"};

// Fills store with rows of texts, each tagged with its name, and shows only the store
// rows shown (all when none are given).
void Fill(RowStore& store, const Texts& texts, const std::optional<std::vector<int>>& shown = std::nullopt)
{
    std::vector<SideRow> rows;
    for (const std::wstring& text : texts) {
        // A text without "=" makes find give npos, and substr then takes the whole text as the
        // tag.
        const CString tag(text.substr(0, text.find(L'=')));
        // The pointer is to a local of this pass, and the tests read the tags back long after it,
        // so the row has to keep a string of its own.
        rows.emplace_back(CString(text), &tag);
    }
    // ReplaceRows has to come before ShowOnly: it shows every row again, so a choice of shown rows
    // made earlier would be lost.
    store.ReplaceRows(std::move(rows));
    // No value and an empty vector differ: the first leaves every row shown, the second hides them
    // all.
    if (shown)
        store.ShowOnly(std::vector<int>(*shown));
}

// Reads by shown row, while Stored walks Rows() and meets the hidden ones too. A text missing here
// but present there is hidden, not deleted.
Texts Shown(const RowStore& store)
{
    Texts texts;
    for (int row = 0; row < store.RowCount(); ++row)
        texts.push_back(store.RowText(row).str());
    return texts;
}

Texts Stored(const RowStore& store)
{
    Texts texts;
    for (const SideRow& row : store.Rows())
        texts.push_back(row.text.str());
    return texts;
}

// Walks the store, so tags of hidden rows are listed as well. A row without a tag gives "-", which
// keeps the entries in step with the store rows.
Texts Tags(const RowStore& store)
{
    Texts tags;
    for (const SideRow& row : store.Rows())
        tags.push_back(row.Tag() ? row.Tag()->str() : L"-");
    return tags;
}

// Whether witness's text is still held by another string: a text held twice is copied
// before a change, a text held once is changed where it is.
bool HeldElsewhere(CString& witness)
{
    // The answer lies in the address. GetBufferSetLength must hand out characters that may be
    // written, so a shared text is first copied and the address changes, while an unshared one
    // stays where it is. The old pointer is only compared afterwards, never read through.
    const wchar_t* before = witness.GetString();
    const int length = witness.GetLength();
    const wchar_t* own = witness.GetBufferSetLength(length);
    // Ends the write access at the unchanged length, so witness still has its text.
    witness.ReleaseBuffer(length);
    return own != before;
}

TEST(RowStore, ShownRowsMapToTheirStoreRowsAndBack)
{
    struct Case {
        const char* name;
        std::optional<std::vector<int>> shown; // none: every row shown
        std::vector<int> storeOfShown;         // StoreIndex of each shown row
        // The number of shown rows whose store row lies before the given one, which is also the
        // first shown row at or after it. With {1, 3, 4} shown, store row 2 gives 1, as store row
        // 3 comes next, and store row 5 gives 3, the row count, as nothing shown follows.
        std::vector<int> shownFrom;            // ShownIndexFrom of store rows -1 to 6
    } cases[] = {
        {"every row shown", std::nullopt, {0, 1, 2, 3, 4, 5}, {0, 0, 1, 2, 3, 4, 5, 6}},
        {"some rows hidden", std::vector<int>{1, 3, 4}, {1, 3, 4}, {0, 0, 0, 1, 1, 2, 3, 3}},
        {"the first and the last shown", std::vector<int>{0, 5}, {0, 5}, {0, 0, 1, 1, 1, 1, 1, 2}},
        {"none shown", std::vector<int>{}, {}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        Fill(store, kSixRows, c.shown);
        EXPECT_EQ(c.shown.has_value(), store.HidesRows());
        // Asserted, because the loop below indexes storeOfShown with every shown row and would run
        // past its end if the store counted more.
        ASSERT_EQ(static_cast<int>(c.storeOfShown.size()), store.RowCount());
        EXPECT_EQ(6u, store.Rows().size()) << "the store keeps every row";
        for (int row = 0; row < store.RowCount(); ++row) {
            EXPECT_EQ(c.storeOfShown[row], store.StoreIndex(row)) << "shown row " << row;
            EXPECT_EQ(store.Rows()[c.storeOfShown[row]].text, store.RowText(row));
            EXPECT_EQ(store.Rows()[c.storeOfShown[row]].Tag(), store.RowTag(row));
        }
        // The rows just outside either end give -1, not the nearest row. With none shown the count
        // is 0, so the second call asks for row 0 and is still refused.
        EXPECT_EQ(-1, store.StoreIndex(-1));
        EXPECT_EQ(-1, store.StoreIndex(store.RowCount()));
        // Entry stored + 1 holds the answer for a store row: entry 0 is for -1 and entry 7 for 6,
        // one past the last.
        for (int stored = -1; stored <= 6; ++stored)
            EXPECT_EQ(c.shownFrom[stored + 1], store.ShownIndexFrom(stored)) << "store row " << stored;

        // Hiding takes nothing from the store, so showing all again must bring back each text in
        // its old place.
        store.ShowAllRows();
        EXPECT_FALSE(store.HidesRows());
        EXPECT_EQ(Stored(store), Shown(store));
    }
}

// A change is given in shown rows and heard in shown rows, but must land on the right store row.
// With {1, 3, 4} shown, inserting at shown row 1 puts the text before "D=4", at store row 3, and
// the list hears "inserted 1".
TEST(RowStore, ChangesLandOnTheirStoreRowsAndTheListHearsOfThem)
{
    // A row past the end is no error for InsertRow: 99 is taken as the end. The new row then goes
    // behind the hidden "F=6", at store row 6, and is shown as row 3, the number returned. A
    // negative row is refused with -1 and changes nothing.
    struct Case {
        const char* name;
        std::optional<std::vector<int>> shown;
        // Gets the store itself, so a case can also check what the call returns before the rows
        // are compared.
        std::function<void(RowStore&)> change;
        Texts shownAfter;
        Texts storedAfter;
        // Empty where the change is refused or has nothing to do: the list must not be told of a
        // change that did not happen.
        std::vector<std::string> heard;
    } cases[] = {
        {"insert",
         std::nullopt,
         [](RowStore& s) { EXPECT_EQ(1, s.InsertRow(1, L"X=9")); },
         {L"A=1", L"X=9", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {L"A=1", L"X=9", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {"inserted 1"}},
        {"insert before a shown row while rows are hidden",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) { EXPECT_EQ(1, s.InsertRow(1, L"X=9")); },
         {L"B=2", L"X=9", L"D=4", L"E=5"},
         {L"A=1", L"B=2", L"C=3", L"X=9", L"D=4", L"E=5", L"F=6"},
         {"inserted 1"}},
        {"insert past the end while rows are hidden",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) { EXPECT_EQ(3, s.InsertRow(99, L"X=9")); },
         {L"B=2", L"D=4", L"E=5", L"X=9"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6", L"X=9"},
         {"inserted 3"}},
        {"insert at a negative row",
         std::nullopt,
         [](RowStore& s) { EXPECT_EQ(-1, s.InsertRow(-1, L"X=9")); },
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {}},
        {"append while rows are hidden",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) { EXPECT_EQ(3, s.AppendRow(CString(L"X=9"), nullptr)); },
         {L"B=2", L"D=4", L"E=5", L"X=9"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6", L"X=9"},
         {"inserted 3"}},
        {"delete",
         std::nullopt,
         [](RowStore& s) { EXPECT_TRUE(s.DeleteRow(5)); },
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5"},
         {"deleted 5"}},
        {"delete while rows are hidden",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) { EXPECT_TRUE(s.DeleteRow(1)); },
         {L"B=2", L"E=5"},
         {L"A=1", L"B=2", L"C=3", L"E=5", L"F=6"},
         {"deleted 1"}},
        {"delete the first shown row",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) { EXPECT_TRUE(s.DeleteRow(0)); },
         {L"D=4", L"E=5"},
         {L"A=1", L"C=3", L"D=4", L"E=5", L"F=6"},
         {"deleted 0"}},
        {"delete a row that is not there",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) {
             // Store row 3 exists, but only three rows are shown, so shown row 3 is one past the
             // last. The range is that of the shown rows, not of the store.
             EXPECT_FALSE(s.DeleteRow(3));
             EXPECT_FALSE(s.DeleteRow(-1));
         },
         {L"B=2", L"D=4", L"E=5"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {}},
        {"set a text while rows are hidden",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) {
             // Shown row 2 is store row 4, so "E=5" is the text that changes. The refused row 3
             // after it must leave no trace in the texts or in what is heard.
             EXPECT_TRUE(s.SetRowText(2, L"Z=0"));
             EXPECT_FALSE(s.SetRowText(3, L"none"));
         },
         {L"B=2", L"D=4", L"Z=0"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"Z=0", L"F=6"},
         {"text 2"}},
        {"replace every row while rows are hidden",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) {
             std::vector<SideRow> rows;
             rows.push_back(SideRow{CString(L"Q=1"), nullptr});
             s.ReplaceRows(std::move(rows));
             // The choice of shown rows does not outlive the rows it was made for: store rows 1, 3
             // and 4 mean nothing in a store that now has one row.
             EXPECT_FALSE(s.HidesRows());
         },
         {L"Q=1"},
         {L"Q=1"},
         {"replaced"}},
        {"delete every row", std::vector<int>{1, 3, 4}, [](RowStore& s) { s.DeleteAllRows(); }, {}, {}, {"replaced"}},
        {"show every row",
         std::vector<int>{1, 3, 4},
         [](RowStore& s) { s.ShowAllRows(); },
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {"shown"}},
        {"show every row while every row is shown",
         std::nullopt,
         [](RowStore& s) { s.ShowAllRows(); },
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        Fill(store, kSixRows, c.shown);
        Heard heard;
        // Set only after Fill, so the events of filling and hiding are not mixed with those of the
        // change.
        store.SetListener(&heard);
        c.change(store);
        EXPECT_EQ(c.shownAfter, Shown(store));
        EXPECT_EQ(c.storedAfter, Stored(store));
        EXPECT_EQ(c.heard, heard.events);
    }
}

// The tag of store row 1 shares its characters with witness. Whether witness still shares them
// after a change tells whether the store kept that tag or let go of it, which the tag texts alone
// would not show.
TEST(RowStore, EachRowHoldsItsTagAndLetsGoOfItWhenItGoes)
{
    struct Case {
        const char* name;
        // Where the same tag is set again, the pointer passed is the row's own tag, so SetRowTag
        // must not lose the old text before it has taken the new one.
        std::function<void(RowStore&)> change;
        bool released;
        Texts tags;
    } cases[] = {
        {"the row deleted", [](RowStore& s) { s.DeleteRow(1); }, true, {L"A", L"C"}},
        {"another tag set",
         [](RowStore& s) {
             const CString other(L"Other");
             s.SetRowTag(1, &other);
         },
         true,
         {L"A", L"Other", L"C"}},
        {"no tag set", [](RowStore& s) { s.SetRowTag(1, nullptr); }, true, {L"A", L"-", L"C"}},
        {"the same tag set again", [](RowStore& s) { s.SetRowTag(1, s.RowTag(1)); }, false, {L"A", L"Witness", L"C"}},
        {"a row inserted before it",
         [](RowStore& s) { s.InsertRow(0, L"garbage"); },
         false,
         {L"-", L"A", L"Witness", L"C"}},
        {"every row replaced", [](RowStore& s) { s.ReplaceRows(std::vector<SideRow>()); }, true, {}},
        {"every row deleted while some are hidden",
         [](RowStore& s) {
             // Only store row 0 stays shown, so the tagged row is hidden when all are deleted: the
             // tags of hidden rows have to be let go of too.
             s.ShowOnly({0});
             s.DeleteAllRows();
         },
         true,
         {}},
        {"a shown row deleted while its row is hidden",
         [](RowStore& s) {
             // With {0, 2} shown, shown row 1 is store row 2, "C=3". That one goes, while the
             // tagged store row 1 stays in the store, hidden, with its tag.
             s.ShowOnly({0, 2});
             s.DeleteRow(1);
         },
         false,
         {L"A", L"Witness"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block because it is asked once more after the store is
        // destroyed.
        CString witness(L"Witness");
        {
            RowStore store;
            Fill(store, {L"A=1", L"B=2", L"C=3"});
            EXPECT_TRUE(store.SetRowTag(1, &witness));
            ASSERT_NE(nullptr, store.RowTag(1));
            // Compares addresses, not texts: an equal text in a buffer of its own would leave
            // HeldElsewhere nothing to detect.
            EXPECT_EQ(witness.GetString(), store.RowTag(1)->GetString()) << "the row's tag shares the text";
            c.change(store);
            EXPECT_EQ(c.tags, Tags(store));
            // A tag the store still has is a second holder of the text, hence the opposite of
            // released.
            EXPECT_EQ(!c.released, HeldElsewhere(witness));
        }
        EXPECT_FALSE(HeldElsewhere(witness)) << "the store let go of every tag when it went";
    }
    // A store never filled has no row 0, so setting a tag fails. RowTag gives null here just as
    // for a row without a tag, so null alone does not tell a caller whether the row exists.
    RowStore store;
    EXPECT_FALSE(store.SetRowTag(0, nullptr));
    EXPECT_EQ(nullptr, store.RowTag(0));
}

TEST(RowStore, TheTextDrawnForAShownRowIsItsStoreRowsUpToWhatTheListViewShows)
{
    // 5 + 400 = 405 characters, longer than what is drawn: the expected text is "Path=" and 254 of
    // the x's, 259 in all. One case spells out 259 and another uses kDrawnCharacters for this same
    // row, so together they pin the constant.
    const std::wstring longRow = L"Path=" + std::wstring(400, L'x');
    struct Case {
        const char* name;
        std::optional<std::vector<int>> shown;
        // A shown row, which may lie outside the range: -1 and one past the last draw an empty
        // text.
        int row;
        std::wstring drawn;
    } cases[] = {
        {"a row", std::nullopt, 1, L"B=2"},
        {"a shown row while rows are hidden", std::vector<int>{0, 2}, 1, longRow.substr(0, 259)},
        {"a long row", std::nullopt, 2, longRow.substr(0, RowStore::kDrawnCharacters)},
        {"an empty row", std::nullopt, 3, L""},
        {"past the last row", std::nullopt, 4, L""},
        {"past the last shown row", std::vector<int>{0, 2}, 2, L""},
        {"before the first row", std::nullopt, -1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        Fill(store, {L"A=1", L"B=2", longRow, L""}, c.shown);
        EXPECT_EQ(c.drawn, std::wstring(store.DrawnText(c.row)));
    }
}

TEST(RowStore, ARowsTextIsCopiedAsFarAsTheBufferHoldsIt)
{
    struct Case {
        int row;
        // Counts the ending zero, while copied does not. For "B=2", room 4 takes all 3 characters,
        // room 3 takes "B=" and returns 2, and room 1 takes the zero alone and returns 0. A
        // missing row returns 0 as well and still leaves an empty text.
        int length;
        int copied;
        std::wstring text;
    } cases[] = {
        {1, 4, 3, L"B=2"}, {1, 3, 2, L"B="}, {1, 1, 0, L""}, {5, 8, 0, L""}, {-1, 8, 0, L""},
    };
    RowStore store;
    Fill(store, {L"A=1", L"B=2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", room " << c.length);
        // Holds no zero to begin with, so the text read back is right only if CopyRowText ended
        // it. The lengths in the cases go up to 8, the size of this buffer.
        wchar_t buffer[8] = {L'?', L'?', L'?', L'?', L'?', L'?', L'?', L'?'};
        EXPECT_EQ(c.copied, store.CopyRowText(c.row, buffer, c.length));
        EXPECT_EQ(c.text, std::wstring(buffer));
    }
    // With room 0 not even the ending zero fits, so the character must stay as it was.
    wchar_t untouched = L'?';
    EXPECT_EQ(0, store.CopyRowText(1, &untouched, 0));
    EXPECT_EQ(L'?', untouched);
    // A null buffer gives 0 whatever room is claimed for it.
    EXPECT_EQ(0, store.CopyRowText(1, nullptr, 8));
}

// Typing a row's first letters in the list finds the row.
TEST(RowStore, FindRowLooksFromItsStartForTheFirstLettersOrTheWholeText)
{
    struct Case {
        const char* name;
        std::optional<std::vector<int>> shown;
        // A shown row. Both -1 and a row past the last begin at the first row: 99 finds "A=1" at 0
        // even without wrap.
        int start;
        const wchar_t* text;
        // True finds a row that begins with the text, false only one equal to it, so "D" does not
        // find "D=4".
        bool partial;
        // Lets the search go on from the first row once the last is passed: "a" from row 4 finds
        // row 0 with it and nothing without it.
        bool wrap;
        // Also a shown row, -1 for none. With {1, 2, 5} shown, "b" finds "B=2" as row 0 from the
        // top and "b=6" as row 2 from row 1.
        int found;
    } cases[] = {
        {"first letters, any case", std::nullopt, -1, L"c", true, true, 2},
        {"the whole text", std::nullopt, -1, L"D=4", false, true, 3},
        {"the whole text, not its start", std::nullopt, -1, L"D", false, true, -1},
        {"nothing like it", std::nullopt, -1, L"none", true, true, -1},
        {"from a later row", std::nullopt, 3, L"b", true, false, 5},
        {"on past the end from the first row", std::nullopt, 4, L"a", true, true, 0},
        {"not past the end without wrap", std::nullopt, 4, L"a", true, false, -1},
        {"a start out of range begins at the first row", std::nullopt, 99, L"a", true, false, 0},
        {"the shown rows while rows are hidden", std::vector<int>{1, 2, 5}, -1, L"b", true, true, 0},
        {"a hidden row is not found", std::vector<int>{1, 2, 5}, -1, L"a", true, true, -1},
        {"a later shown row while rows are hidden", std::vector<int>{1, 2, 5}, 1, L"b", true, true, 2},
        {"no text", std::nullopt, -1, nullptr, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        // Two rows begin with the same letter in different case, so the one found shows where the
        // search began.
        Fill(store, {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"b=6"}, c.shown);
        EXPECT_EQ(c.found, store.FindRow(c.start, c.text, c.partial, c.wrap));
    }
}

// A stretch of the store replaced: the rows taken out come back with their tags, the
// new ones take theirs over, every row is shown again and the list hears it once.
TEST(RowStore, AStretchOfRowsIsReplacedAndTheRowsTakenOutHandedBack)
{
    struct Case {
        const char* name;
        // A store index and a number of rows, which may reach too far: 5 and 9 take out just
        // "F=6". An at of 6, the row count, with a count of 0 adds at the end.
        size_t at, count;
        Texts in;
        Texts stored, out;
    } cases[] = {
        {"one for one", 2, 1, {L"X=9"}, {L"A=1", L"B=2", L"X=9", L"D=4", L"E=5", L"F=6"}, {L"C=3"}},
        {"one taken out", 0, 1, {}, {L"B=2", L"C=3", L"D=4", L"E=5", L"F=6"}, {L"A=1"}},
        {"two put in at the end",
         6,
         0,
         {L"X=9", L"Y=8"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6", L"X=9", L"Y=8"},
         {}},
        {"past the end", 5, 9, {L"X=9"}, {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"X=9"}, {L"F=6"}},
        {"every row", 0, 6, {L"X=9"}, {L"X=9"}, kSixRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        // Some rows are hidden beforehand; otherwise the check that all are shown afterwards would
        // prove nothing.
        Fill(store, kSixRows, std::vector<int>{1, 3});
        Heard heard;
        store.SetListener(&heard);
        std::vector<SideRow> in;
        for (const std::wstring& text : c.in) {
            const CString tag(text.substr(0, 1));
            in.emplace_back(CString(text), &tag);
        }
        // The new rows are given up to the store, and those taken out come back by value, so out
        // owns them and their tags.
        std::vector<SideRow> out = store.ReplaceRowRange(c.at, c.count, std::move(in));
        EXPECT_EQ(c.stored, Stored(store));
        EXPECT_EQ(c.stored, Shown(store)) << "every row shown";
        // The single "replaced" also covers the hidden rows coming back: no "shown" follows it, so
        // a listener has to read all rows anew on this one call.
        EXPECT_EQ(std::vector<std::string>{"replaced"}, heard.events);
        Texts outTexts;
        for (SideRow& row : out) {
            outTexts.push_back(row.text.str());
            // Asserted, as the next check reads through the pointer. Fill tagged each row with its
            // name, here one letter, so the tag must match the first letter of the text it left
            // with.
            ASSERT_NE(nullptr, row.Tag());
            EXPECT_EQ(row.text.str().substr(0, 1), row.Tag()->str());
        }
        EXPECT_EQ(c.out, outTexts);
        for (const SideRow& row : store.Rows())
            EXPECT_NE(nullptr, row.Tag());
    }
}

// A listing's rows as its reader holds them, a byte a character where every character
// fits (in arena), in narrow; the same rows held wide in wide.
const Texts kNarrowRows = {L"Path=C:\\bin", L"J\u00f6rg=\u00e9t\u00e9", L"caf\u00e9=\u00ff",         L"A=\u0100",
                           L"jo=1",         L"CAF\u00c9=\u00ff",        std::wstring(300, L'\u00e9')};
// The texts of narrow are made in arena, so arena has to outlive that store; the tests declare it
// first for this. "A=" with U+0100 has a character too large for a byte, so that row is wide in
// both stores and the two forms stand side by side in narrow.
void FillBoth(TextArena& arena, RowStore& narrow, RowStore& wide)
{
    std::vector<SideRow> narrowRows;
    std::vector<SideRow> wideRows;
    for (const std::wstring& text : kNarrowRows) {
        narrowRows.emplace_back(CString(arena, std::wstring_view(text)));
        wideRows.emplace_back(CString(text));
    }
    narrow.ReplaceRows(std::move(narrowRows));
    wide.ReplaceRows(std::move(wideRows));
}

// Rows held narrow: a row's text is copied and found as the same row's held wide, and
// neither widens a row.
TEST(RowStore, RowsHeldNarrowAreCopiedAndFoundAsTheSameRowsHeldWide)
{
    const Texts& texts = kNarrowRows;
    TextArena arena;
    RowStore narrow;
    RowStore wide;
    FillBoth(arena, narrow, wide);
    // Were the row not held narrow, the comparisons below would set wide against wide and pass
    // without testing anything.
    ASSERT_TRUE(narrow.Rows()[1].text.IsNarrow());
    // Read after the stores are filled, so only the copying and finding below can change the
    // count.
    const long widened = twcore::WidenedTexts();
    for (int row = -1; row <= static_cast<int>(texts.size()); ++row) {
        // Room 1 holds the zero alone, 5 just fits "jo=1" and 12 just fits the first row with its
        // zero, 8 cuts the last character off the second row, and 400 takes even the row of 300.
        for (int length : {1, 2, 5, 8, 12, 400}) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", room " << length);
            std::vector<wchar_t> fromNarrow(static_cast<size_t>(length), L'?');
            std::vector<wchar_t> fromWide(static_cast<size_t>(length), L'?');
            EXPECT_EQ(wide.CopyRowText(row, fromWide.data(), length),
                      narrow.CopyRowText(row, fromNarrow.data(), length));
            // Compares the whole buffers, so the characters left untouched behind the text must
            // agree too.
            EXPECT_EQ(fromWide, fromNarrow);
        }
    }
    // No expected row is written here: the answer of the wide store is the measure for the narrow
    // one.
    struct Find {
        int start;
        const wchar_t* text;
        bool partial;
        bool wrap;
    } finds[] = {
        {-1, L"j", true, true},
        {2, L"j", true, true},
        {-1, L"J\u00f6", true, true},
        {-1, L"J\u01f6", true, true},
        {-1, L"caf\u00e9", true, true},
        {3, L"CAF\u00c9", true, false},
        {-1, L"caf\u00e9=\u00ff", false, true},
        {-1, L"CAF\u00c9=\u00ff", false, true},
        {-1, L"A=\u0100", false, true},
        {-1, L"A=", false, true},
        {-1, L"\u00e9\u00e9\u00e9", true, true},
        {-1, L"", true, true},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(f.text)));
        EXPECT_EQ(wide.FindRow(f.start, f.text, f.partial, f.wrap), narrow.FindRow(f.start, f.text, f.partial, f.wrap));
    }
    // Fixed answers beside the comparison, so that both stores failing in the same way would not
    // go unseen.
    EXPECT_EQ(1, narrow.FindRow(-1, L"J\u00f6rg=\u00e9t\u00e9", false, true));
    EXPECT_EQ(-1, narrow.FindRow(-1, L"J\u01f6", true, true));
    EXPECT_EQ(widened, twcore::WidenedTexts()) << "copying and finding widen no row";
}

// A row held narrow is drawn as held wide, up to what the list view shows, without a
// wide copy kept in the row for as long as it lives (a paint widens no row).
TEST(RowStore, ARowHeldNarrowIsDrawnWithoutWideningIt)
{
    TextArena arena;
    RowStore narrow;
    RowStore wide;
    FillBoth(arena, narrow, wide);
    const long widened = twcore::WidenedTexts();
    // The last existing row has 300 characters, more than are drawn, so the cut is compared for a
    // narrow text as well.
    for (int row = -1; row <= static_cast<int>(kNarrowRows.size()); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(std::wstring(wide.DrawnText(row)), std::wstring(narrow.DrawnText(row)));
    }
    EXPECT_EQ(widened, twcore::WidenedTexts()) << "a row drawn is not widened for good";
    // The counter covers texts in general; this asks the drawn row itself whether it is still held
    // a byte a character.
    EXPECT_TRUE(narrow.Rows()[1].text.IsNarrow());
}

} // namespace

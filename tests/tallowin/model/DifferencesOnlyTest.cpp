// Differences only: which row pairs are the same and hidden from both lists, for the
// rows of a comparison (tagged) and for the rows of a display mode or a filter (not).
#include "DifferencesOnly.h"

#include "SideComparison.h"
#include "SideFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two compared sides, and rows over them whose tags this owns.
class Compared {
public:
    // The sides cover each state a variable can have: A is the same, B has two values, Path is the
    // same under two spellings, C is on the left alone and D on the right alone. Both maps must be
    // filled before they are classified, since that compares one with the other.
    Compared()
    {
        BuildSide(left, {L"A=1", L"B=2", L"Path=x", L"C=3"});
        BuildSide(right, {L"A=1", L"B=9", L"PATH=x", L"D=4"});
        ClassifySides(left.map, right.map);
    }
    // A row of text, tagged with its name as a comparison's rows are, or not.
    SideRow Row(const wchar_t* text, bool tagged)
    {
        SideRow row{CString(text)};
        if (tagged) {
            // A filler's single space has no "=", so it gets no tag even when tags are asked for,
            // just as in a comparison's rows.
            std::optional<CString> tag = RowNameTag(row.text);
            row.SetTag(tag ? &*tag : nullptr);
        }
        return row;
    }
    // One flag serves the whole list, because a list comes either from a comparison, with tags, or
    // from a display mode or filter, without.
    std::vector<SideRow> Rows(const std::vector<const wchar_t*>& texts, bool tagged)
    {
        std::vector<SideRow> rows;
        for (const wchar_t* text : texts)
            rows.push_back(Row(text, tagged));
        return rows;
    }

    TestSide left;
    TestSide right;
};

// Equal texts are not enough: the untagged pair B=2 and B=2 is not the same, because the maps say
// that B differs. Names are matched without regard to case, so "A" and "a" are one name, while "x"
// and "X" in the values display are two values.
TEST(DifferencesOnly, APairIsTheSameWhenItShowsOneTextOfNoVariableThatDiffers)
{
    struct Case {
        const char* what;
        const wchar_t* left;
        const wchar_t* right;
        bool tagged;
        bool namesShown;
        bool same;
    } cases[] = {
        {"one line on both sides", L"A=1", L"A=1", true, false, true},
        {"a variable that differs", L"B=2", L"B=9", true, false, false},
        {"one variable spelt in two ways, found the same", L"Path=x", L"PATH=x", true, false, true},
        {"a variable opposite a filler", L"C=3", L" ", true, false, false},
        {"two fillers", L" ", L" ", false, false, true},
        {"a filter's rows of a variable the same on both", L"A=1", L"A=1", false, false, true},
        {"a filter's rows of one text of a variable that differs", L"B=2", L"B=2", false, false, false},
        {"names display: a name the same on both, in two letter cases", L"A", L"a", false, true, true},
        {"names display: a name that differs", L"B", L"b", false, true, false},
        {"names display: two names", L"A", L"B", false, true, false},
        {"names display: a name one side holds", L"C", L"C", false, true, true},
        {"values display: two letter cases differ", L"x", L"X", false, false, false},
        {"values display: one value", L"1", L"1", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Compared sides;
        // The last argument tells whether a row's text is a bare name. Without it a row "B" could
        // not be told from a value that happens to read "B".
        EXPECT_EQ(c.same, SamePair(sides.left.map, sides.right.map, sides.Row(c.left, c.tagged),
                                   sides.Row(c.right, c.tagged), c.namesShown));
    }
}

TEST(DifferencesOnly, BothListsShowEveryPairButTheSameOnesAndTheRowsWithoutAPartner)
{
    struct Case {
        const char* what;
        std::vector<const wchar_t*> left;
        std::vector<const wchar_t*> right;
        bool tagged;
        bool namesShown;
        // These are row numbers in the full lists, in rising order. In the first case rows 0 (A)
        // and 2 (Path) are the same and hidden, which leaves 1, 3 and 4 on both sides; the fillers
        // at 3 and 4 stay so that the lists keep lining up.
        std::vector<int> leftShown;
        std::vector<int> rightShown;
    } cases[] = {
        {"a comparison's rows",
         {L"A=1", L"B=2", L"Path=x", L"C=3", L" "},
         {L"A=1", L"B=9", L"PATH=x", L" ", L"D=4"},
         true,
         false,
         {1, 3, 4},
         {1, 3, 4}},
        {"a comparison's rows in another order than the maps'",
         {L" ", L"C=3", L"Path=x", L"B=2", L"A=1"},
         {L"D=4", L" ", L"PATH=x", L"B=9", L"A=1"},
         true,
         false,
         {0, 1, 3},
         {0, 1, 3}},
        {"the names display in another order than the maps'",
         {L"C", L"Path", L" ", L"B", L"A"},
         {L" ", L"PATH", L"D", L"B", L"A"},
         false,
         true,
         {0, 2, 3},
         {0, 2, 3}},
        {"the names display",
         {L"A", L"B", L"Path", L"C", L" "},
         {L"A", L"B", L"PATH", L" ", L"D"},
         false,
         true,
         {1, 3, 4},
         {1, 3, 4}},
        {"a longer left list after a filter", {L"A=1", L"A=1", L"A=1"}, {L"A=1"}, false, false, {1, 2}, {}},
        {"a side alone", {}, {L"A=1", L"B=9"}, true, false, {}, {0, 1}},
        {"nothing", {}, {}, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Compared sides;
        // Rows are paired by their position in the two lists, not by the order of the maps. Where
        // one list is longer, its extra rows have no partner and are shown: three rows A=1 against
        // one hide row 0 and show 1 and 2 on the left, with nothing on the right.
        ShownPairs shown = DifferingPairs(sides.Rows(c.left, c.tagged), sides.Rows(c.right, c.tagged), sides.left.map,
                                          sides.right.map, c.namesShown);
        EXPECT_EQ(c.leftShown, shown.left);
        EXPECT_EQ(c.rightShown, shown.right);
    }
}

} // namespace

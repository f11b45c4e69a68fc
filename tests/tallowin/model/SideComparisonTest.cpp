// The classification: each name's state on its side, and the counts the status shows.
#include "SideComparison.h"

#include "SideFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using States = std::map<std::wstring, int>;

States StatesOf(SIDE_MAP_t& map)
{
    States states;
    for (const SIDE_MAP_t::CPair* pair = map.PGetFirstAssoc(); pair; pair = map.PGetNextAssoc(pair))
        states[std::wstring(pair->key.View())] = pair->value.state;
    return states;
}

const int S = ROW_STATE_SAME;
const int D = ROW_STATE_DIFFERENT;
const int N = ROW_STATE_NEW;

TEST(SideComparison, CountsAndStatesOfBothSides)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> left;
        std::vector<std::wstring> right;
        int same, different, added;
        States leftStates, rightStates;
    } cases[] = {
        {"equal", {L"A=1", L"B=2"}, {L"A=1", L"B=2"}, 2, 0, 0, {{L"A", S}, {L"B", S}}, {{L"A", S}, {L"B", S}}},
        {"one of each",
         {L"A=1", L"B=2", L"C=3"},
         {L"A=1", L"B=9", L"D=4"},
         1,
         1,
         2,
         {{L"A", S}, {L"B", D}, {L"C", N}},
         {{L"A", S}, {L"B", D}, {L"D", N}}},
        // The larger map is walked; the smaller one's own names are new all the same.
        {"right larger", {L"B=2"}, {L"A=1", L"B=2", L"C=3"}, 1, 0, 2, {{L"B", S}}, {{L"A", N}, {L"B", S}, {L"C", N}}},
        {"reordered", {L"A=1", L"B=2"}, {L"B=2", L"A=0"}, 1, 1, 0, {{L"A", D}, {L"B", S}}, {{L"A", D}, {L"B", S}}},
        // Names match as Windows matches them, ignoring letter case; the values decide.
        {"letter case, same value", {L"Path=x"}, {L"PATH=x"}, 1, 0, 0, {{L"Path", S}}, {{L"PATH", S}}},
        {"letter case, other value", {L"Path=x"}, {L"PATH=y"}, 0, 1, 0, {{L"Path", D}}, {{L"PATH", D}}},
        {"letter case, value's case", {L"Path=x"}, {L"PATH=X"}, 0, 1, 0, {{L"Path", D}}, {{L"PATH", D}}},
        {"beyond ASCII",
         {L"\u00e9t\u00e9=1", L"\u03c3=2"},
         {L"\u00c9T\u00c9=1", L"\u03a3=3"},
         1,
         1,
         0,
         {{L"\u00e9t\u00e9", S}, {L"\u03c3", D}},
         {{L"\u00c9T\u00c9", S}, {L"\u03a3", D}}},
        {"sharp s is no SS", {L"STRA\u00dfE=1"}, {L"STRASSE=1"}, 0, 0, 2, {{L"STRA\u00dfE", N}}, {{L"STRASSE", N}}},
        // A repeat in another letter case is the same name: its first line is compared.
        {"repeated in another case", {L"Path=1", L"PATH=2"}, {L"path=1"}, 1, 0, 0, {{L"Path", S}}, {{L"path", S}}},
        // The map holds a repeated name's first line, and only that is compared.
        {"repeated", {L"A=1", L"A=2"}, {L"A=1"}, 1, 0, 0, {{L"A", S}}, {{L"A", S}}},
        {"empty side", {}, {L"A=1", L"B=2"}, 0, 0, 2, {}, {{L"A", N}, {L"B", N}}},
        {"both empty", {}, {}, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSide left;
        TestSide right;
        BuildSide(left, c.left);
        BuildSide(right, c.right);
        ComparisonCounts counts = ClassifySides(left.map, right.map);
        EXPECT_EQ(c.same, counts.same);
        EXPECT_EQ(c.different, counts.different);
        EXPECT_EQ(c.added, counts.added);
        EXPECT_EQ(c.leftStates, StatesOf(left.map));
        EXPECT_EQ(c.rightStates, StatesOf(right.map));
    }
}

TEST(SideComparison, StatesAreSetAnewAfterANameIsTakenAway)
{
    // A deleted variable: its partner on the other side is new now, on either side.
    for (bool fromLeft : {true, false}) {
        SCOPED_TRACE(fromLeft ? "from the left" : "from the right");
        TestSide left;
        TestSide right;
        BuildSide(left, {L"A=1", L"B=2", L"C=3"});
        BuildSide(right, {L"A=1", L"B=2"});
        ClassifySides(left.map, right.map);
        (fromLeft ? left : right).map.RemoveKey(L"B");
        ComparisonCounts counts = ClassifySides(left.map, right.map);
        EXPECT_EQ(1, counts.same);
        EXPECT_EQ(0, counts.different);
        EXPECT_EQ(2, counts.added);
        SIDE_MAP_t& kept = fromLeft ? right.map : left.map;
        EXPECT_EQ(N, kept[L"B"].state);
    }
}

} // namespace

// What the names display and the values display show: from the rows, and from the
// record lists when one display switches to the other.
#include "ModeTexts.h"

#include "SideFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(const std::vector<CString>& texts)
{
    std::vector<std::wstring> out;
    for (const CString& text : texts)
        out.push_back(std::wstring(text.View()));
    return out;
}

TEST(ModeTexts, ARowShowsItsNameAndARowWithoutEqualsItsWholeText)
{
    EXPECT_EQ((std::vector<std::wstring>{L"A", L" ", L"NoEquals", L"", L"B", L"a"}),
              Texts(RowNames(RowsOf({L"A=1", L" ", L"NoEquals", L"=v", L"B=x=y", L"a=2"}))));
    EXPECT_TRUE(RowNames({}).empty());
}

TEST(ModeTexts, ARowShowsTheValueItsSideHoldsForItsName)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> rows;
        bool inStep;
        std::vector<std::wstring> values;
    } cases[] = {
        {"values by name, fillers kept", {L"A=1", L" ", L"B=x=y", L"E="}, true, {L"1", L" ", L"x=y", L""}},
        // The map holds the first line of a name: a repeated name shows its value.
        {"a repeated name", {L"A=1", L"A=other"}, true, {L"1", L"1"}},
        {"a name in another letter case", {L"a=1"}, true, {L"1"}},
        // A row naming no variable of the side is out of step with the map.
        {"a name the side does not hold", {L"A=1", L"Z=9"}, false, {L"1"}},
        // A row without "=" is looked up by its whole text.
        {"a row without \"=\" that names a variable", {L"Plain", L"A=1"}, true, {L"p", L"1"}},
        {"a row without \"=\" that names nothing", {L"NoEquals", L"A=1"}, true, {L"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSide side;
        BuildSide(side, {L"A=1", L"B=x=y", L"E=", L"Plain=p", L"A=2"});
        std::vector<CString> values;
        EXPECT_EQ(c.inStep, RowValues(RowsOf(c.rows), side.map, values));
        EXPECT_EQ(c.values, Texts(values));
    }
}

TEST(ModeTexts, SwitchingDisplaysShowsTheRecordsInFileOrderOfTheNamesHeld)
{
    TestSide side;
    BuildSide(side, {L"B=2", L"junk", L"A=1", L"B=3", L"C="});
    EXPECT_EQ((std::vector<std::wstring>{L"B", L"A", L"B", L"C"}), Texts(RecordTexts(side.records, side.map, true)));
    EXPECT_EQ((std::vector<std::wstring>{L"2", L"1", L"3", L""}), Texts(RecordTexts(side.records, side.map, false)));
    // A name taken out (deleted, cut) keeps its lines in the records, unshown.
    side.map.RemoveKey(L"B");
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"C"}), Texts(RecordTexts(side.records, side.map, true)));
    EXPECT_EQ((std::vector<std::wstring>{L"1", L""}), Texts(RecordTexts(side.records, side.map, false)));
}

} // namespace

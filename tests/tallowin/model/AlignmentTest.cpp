// The rows of a comparison: from the lines of the two sides to the rows of the two
// lists, each row tagged with its name and each filler untagged.
#include "Alignment.h"

#include "HeapCount.h"
#include "RowStore.h"

#include "SideComparison.h"
#include "SideFixture.h"

#include "HeldText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::wstring>;

const wchar_t F[] = L" "; // a filler row

// The rows' texts; each row's tag checked against its text on the way.
Lines Texts(const std::vector<SideRow>& rows)
{
    Lines texts;
    for (const SideRow& row : rows) {
        std::wstring text(row.text.View());
        texts.push_back(text);
        size_t equals = text.find(L'=');
        if (text == F || equals == std::wstring::npos) {
            EXPECT_EQ(nullptr, row.Tag()) << "row " << text.c_str();
        } else if (!row.Tag()) {
            ADD_FAILURE() << "row " << text.c_str() << " has no tag";
        } else {
            EXPECT_EQ(text.substr(0, equals), std::wstring(row.Tag()->View())) << "row " << text.c_str();
        }
    }
    return texts;
}

TEST(Alignment, LinesOfTheTwoSidesBecomeRowsSideBySide)
{
    struct Case {
        const char* what;
        Lines left, right;
        Lines leftRows, rightRows;
        SideId driving;
    } cases[] = {
        {"equal", {L"A=1", L"B=2"}, {L"A=1", L"B=2"}, {L"A=1", L"B=2"}, {L"A=1", L"B=2"}, SideId::Left},
        {"other values", {L"A=1", L"B=2"}, {L"A=1", L"B=3"}, {L"A=1", L"B=2"}, {L"A=1", L"B=3"}, SideId::Left},
        {"left only at the start",
         {L"X=0", L"A=1", L"B=2"},
         {L"A=1", L"B=2"},
         {L"X=0", L"A=1", L"B=2"},
         {F, L"A=1", L"B=2"},
         SideId::Left},
        {"right only at the start",
         {L"A=1", L"B=2"},
         {L"X=0", L"A=1", L"B=2"},
         {F, L"A=1", L"B=2"},
         {L"X=0", L"A=1", L"B=2"},
         SideId::Right},
        {"left only at the end",
         {L"A=1", L"B=2", L"E=5"},
         {L"A=1", L"B=2"},
         {L"A=1", L"B=2", L"E=5"},
         {L"A=1", L"B=2", F},
         SideId::Left},
        // The smaller side's own names go in at their index among its records.
        {"both sides' own names in the middle",
         {L"A=1", L"B=2", L"C=3", L"D=4"},
         {L"A=1", L"X=9", L"C=3"},
         {L"A=1", F, L"B=2", L"C=3", L"D=4"},
         {L"A=1", L"X=9", F, L"C=3", F},
         SideId::Left},
        {"the larger right side drives",
         {L"A=1", L"Z=26", L"B=2"},
         {L"A=1", L"B=2", L"C=3", L"D=4"},
         {L"A=1", L"Z=26", L"B=2", F, F},
         {L"A=1", F, L"B=2", L"C=3", L"D=4"},
         SideId::Right},
        {"one own name each at the end, equal sizes",
         {L"A=1", L"B=2"},
         {L"A=1", L"Y=5"},
         {L"A=1", F, L"B=2"},
         {L"A=1", L"Y=5", F},
         SideId::Left},
        // The other side follows the driving side's order.
        {"reordered",
         {L"A=1", L"B=2", L"C=3"},
         {L"C=3", L"A=1", L"B=2"},
         {L"A=1", L"B=2", L"C=3"},
         {L"A=1", L"B=2", L"C=3"},
         SideId::Left},
        // Each line of a repeated name is a row showing the name's first line.
        {"repeated name",
         {L"A=1", L"A=2", L"B=2"},
         {L"A=1", L"B=2"},
         {L"A=1", L"A=1", L"B=2"},
         {L"A=1", L"A=1", L"B=2"},
         SideId::Left},
        // One variable spelt in two ways is one row; each side shows its own line.
        {"letter case",
         {L"Path=C:\\a", L"temp=t", L"Only=1"},
         {L"PATH=C:\\a", L"Only=1", L"TEMP=u"},
         {L"Path=C:\\a", L"temp=t", L"Only=1"},
         {L"PATH=C:\\a", L"TEMP=u", L"Only=1"},
         SideId::Left},
        {"repeated in another case",
         {L"Path=1", L"PATH=2", L"B=2"},
         {L"path=1", L"B=2"},
         {L"Path=1", L"Path=1", L"B=2"},
         {L"path=1", L"path=1", L"B=2"},
         SideId::Left},
        // Lines without "=" have no record, so no row.
        {"lines without equals", {L"junk", L"A=1"}, {L"A=1", L""}, {L"A=1"}, {L"A=1"}, SideId::Left},
        {"empty right side", {L"A=1"}, {}, {L"A=1"}, {F}, SideId::Left},
        {"empty left side", {}, {L"A=1", L"B=2"}, {F, F}, {L"A=1", L"B=2"}, SideId::Right},
        {"both empty", {}, {}, {}, {}, SideId::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (SideId first : {SideId::Left, SideId::Right}) {
            TestSide left;
            TestSide right;
            BuildSide(left, c.left);
            BuildSide(right, c.right, left.map);
            ClassifySides(left.map, right.map);
            AlignedRows aligned = AlignSides(left.Data(), right.Data());
            EXPECT_EQ(c.driving, aligned.Driving());
            // Either side's rows may be taken first; each is taken once.
            std::vector<SideRow> firstRows = aligned.Take(first);
            std::vector<SideRow> secondRows = aligned.Take(Other(first));
            EXPECT_TRUE(aligned.Take(first).empty());
            const std::vector<SideRow>& leftRows = first == SideId::Left ? firstRows : secondRows;
            const std::vector<SideRow>& rightRows = first == SideId::Left ? secondRows : firstRows;
            EXPECT_EQ(c.leftRows, Texts(leftRows));
            EXPECT_EQ(c.rightRows, Texts(rightRows));
        }
    }
}

TEST(Alignment, RowsShareTheRecordsTextsAndNames)
{
    TestSide left;
    TestSide right;
    BuildSide(left, {L"A=1", L"B=2"});
    BuildSide(right, {L"A=1", L"B=3", L"C=4"}, left.map);
    ClassifySides(left.map, right.map);
    AlignedRows aligned = AlignSides(left.Data(), right.Data());
    std::vector<SideRow> rows = aligned.Take(SideId::Left);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(twtest::HeldAt(left.map[L"A"].line), twtest::HeldAt(rows[0].text));
    EXPECT_EQ(twtest::HeldAt(left.map[L"B"].line), twtest::HeldAt(rows[1].text));
    ASSERT_NE(nullptr, rows[0].Tag());
    // Read as held: asked for its wide characters, the tag would widen a text of its own.
    EXPECT_EQ(L"A", rows[0].Tag()->str());
    EXPECT_EQ(twtest::HeldAt(left.map[L"A"].name), twtest::HeldAt(*rows[0].Tag()));
    EXPECT_EQ(nullptr, rows[2].Tag());
}

// A row holds its tag itself: laying out, handing over and letting go of a listing's
// rows takes a few blocks for the lists of rows, none for a row.
TEST(Alignment, RowsTakeNoBlockOfTheirOwn)
{
    std::vector<std::wstring> leftLines, rightLines;
    for (int i = 0; i < 500; ++i) {
        const std::wstring name = L"V" + std::to_wstring(i);
        if (i % 9 != 4)
            leftLines.push_back(name + L"=" + std::to_wstring(i));
        if (i % 11 != 6)
            rightLines.push_back(name + L"=" + std::to_wstring(i % 5 == 0 ? -i : i));
    }
    leftLines.push_back(L"=empty name");
    rightLines.push_back(L"=empty name");
    TestSide left;
    TestSide right;
    BuildSide(left, leftLines);
    BuildSide(right, rightLines, left.map);
    ClassifySides(left.map, right.map);
    RowStore stores[2];
    heapcount::Span span;
    {
        AlignedRows aligned = AlignSides(left.Data(), right.Data());
        for (SideId side : {aligned.Driving(), Other(aligned.Driving())})
            stores[IndexOf(side)].ReplaceRows(aligned.Take(side));
    }
    const size_t rows = stores[0].Rows().size();
    ASSERT_GT(rows, 450u);
    EXPECT_LT(span.Taken(), 16u) << "blocks taken for " << rows << " rows a side";
    ASSERT_NE(nullptr, stores[0].RowTag(static_cast<int>(rows) - 1));
    EXPECT_TRUE(stores[0].RowTag(static_cast<int>(rows) - 1)->IsEmpty()) << "\"=x\" has the empty name as its tag";
    heapcount::Span release;
    for (RowStore& store : stores)
        store.DeleteAllRows();
    EXPECT_LT(release.Given(), 4u) << "blocks given back for " << rows << " rows a side";
}

TEST(Alignment, ARowsNameTagIsTheTextBeforeItsFirstEquals)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* tag; // null: no tag
    } cases[] = {
        {L"A=1", L"A"}, {L"A=b=c", L"A"}, {L"=x", L""}, {L" ", nullptr}, {L"no equals", nullptr}, {L"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
        std::optional<CString> tag = RowNameTag(c.text);
        if (!c.tag) {
            EXPECT_FALSE(tag.has_value());
            continue;
        }
        ASSERT_TRUE(tag.has_value());
        EXPECT_EQ(std::wstring(c.tag), std::wstring(tag->View()));
    }
}

// A listing's rows are held a byte a character: a row's tag is taken from the row as it
// is held, the row left as it was.
TEST(Alignment, ARowHeldNarrowGivesItsNameTagWithoutBeingWidened)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* tag; // null: no tag
    } cases[] = {
        {L"J\u00f6rg=\u00e9", L"J\u00f6rg"}, {L"A=b=c", L"A"}, {L"=x", L""}, {L" ", nullptr}, {L"no equals", nullptr},
        {L"caf\u00e9=", L"caf\u00e9"},
    };
    TextArena arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const CString row(arena, std::wstring_view(c.text));
        ASSERT_TRUE(row.IsNarrow());
        const long widened = twcore::WidenedTexts();
        std::optional<CString> tag = RowNameTag(row);
        EXPECT_EQ(widened, twcore::WidenedTexts()) << "the row is not widened";
        EXPECT_TRUE(row.IsNarrow());
        ASSERT_EQ(c.tag != nullptr, tag.has_value());
        if (c.tag)
            EXPECT_EQ(std::wstring(c.tag), tag->str());
    }
}

} // namespace

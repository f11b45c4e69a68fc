// A list that shows only some rows of its store: the control and the item calls count
// and index the rows shown, the store keeps every row, and a change through the item
// calls lands on the right row of the store.
#include "ViewFixture.h"

#include <functional>

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

class PartlyShownList : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadLeftBytes("A=1\r\nB=2\r\nC=3\r\nD=4\r\nE=5\r\nF=6\r\n"));
        Left().Store().ShowOnly({1, 3, 4}); // B, D and E
    }
};

TEST_F(PartlyShownList, TheControlShowsTheRowsGivenAndTheStoreKeepsEveryRow)
{
    EXPECT_TRUE(Left().Store().HidesRows());
    EXPECT_EQ(3, Left().Store().RowCount());
    EXPECT_EQ((Texts{L"B=2", L"D=4", L"E=5"}), twtest::ShownRows(Left()));
    EXPECT_EQ(6u, Rows(Left()).size());
    EXPECT_EQ(L"D", Left().Store().RowTag(1)->str());
    EXPECT_EQ(3, Left().Store().StoreIndex(1));
    EXPECT_EQ(-1, Left().Store().StoreIndex(3));
    // A hidden row goes to the next row shown.
    EXPECT_EQ(1, Left().Store().ShownIndexFrom(2));
    EXPECT_EQ(3, Left().Store().ShownIndexFrom(5));

    Left().Store().ShowAllRows();
    EXPECT_FALSE(Left().Store().HidesRows());
    EXPECT_EQ(Rows(Left()), twtest::ShownRows(Left()));
}

TEST_F(PartlyShownList, ChangesThroughTheItemCallsLandOnTheirRowsOfTheStore)
{
    struct Case {
        const char* name;
        std::function<void(ListCtrlEx&)> change;
        Texts shown;
        Texts store;
    } cases[] = {
        {"insert before a shown row",
         [](ListCtrlEx& l) { l.Store().InsertRow(1, L"X=9"); },
         {L"B=2", L"X=9", L"D=4", L"E=5"},
         {L"A=1", L"B=2", L"C=3", L"X=9", L"D=4", L"E=5", L"F=6"}},
        {"insert past the end",
         [](ListCtrlEx& l) { l.Store().InsertRow(99, L"X=9"); },
         {L"B=2", L"D=4", L"E=5", L"X=9"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6", L"X=9"}},
        {"append",
         [](ListCtrlEx& l) { l.Store().AppendRow(CString(L"X=9"), nullptr); },
         {L"B=2", L"D=4", L"E=5", L"X=9"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"E=5", L"F=6", L"X=9"}},
        {"delete",
         [](ListCtrlEx& l) { l.Store().DeleteRow(1); },
         {L"B=2", L"E=5"},
         {L"A=1", L"B=2", L"C=3", L"E=5", L"F=6"}},
        {"delete the first",
         [](ListCtrlEx& l) { l.Store().DeleteRow(0); },
         {L"D=4", L"E=5"},
         {L"A=1", L"C=3", L"D=4", L"E=5", L"F=6"}},
        {"set a text",
         [](ListCtrlEx& l) { l.Store().SetRowText(2, L"Z=0"); },
         {L"B=2", L"D=4", L"Z=0"},
         {L"A=1", L"B=2", L"C=3", L"D=4", L"Z=0", L"F=6"}},
        {"replace every row",
         [](ListCtrlEx& l) {
             std::vector<ListCtrlEx::Row> rows;
             rows.push_back(ListCtrlEx::Row{CString(L"Q=1"), nullptr});
             l.Store().ReplaceRows(std::move(rows));
         },
         {L"Q=1"},
         {L"Q=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadLeftBytes("A=1\r\nB=2\r\nC=3\r\nD=4\r\nE=5\r\nF=6\r\n"));
        Left().Store().ShowOnly({1, 3, 4});
        c.change(Left());
        EXPECT_EQ(c.shown, twtest::ShownRows(Left()));
        EXPECT_EQ(c.store, Rows(Left()));
        // The item calls read what the control shows.
        Texts read;
        for (int item = 0; item < Left().Store().RowCount(); ++item)
            read.push_back(Left().Store().RowText(item).str());
        EXPECT_EQ(c.shown, read);
    }
}

TEST_F(PartlyShownList, ATagSetOnAShownRowBelongsToItsRowOfTheStore)
{
    const CString tag(L"NEW");
    Left().Store().SetRowTag(2, &tag);
    EXPECT_EQ((Texts{L"A", L"B", L"C", L"D", L"NEW", L"F"}), Tags(Left()));
    EXPECT_EQ(L"NEW", Left().Store().RowTag(2)->str());
}

} // namespace

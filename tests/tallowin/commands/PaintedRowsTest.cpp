// What the two lists paint, row by row, in every way of showing rows that hides or
// reorders them: the text drawn for each row on screen is the row the list shows at
// that position, both as the drawing takes it and as the painted pixels show it.
#include "CommandsFixture.h"

#include "ListingGenerator.h"
#include "PaintedRows.h"
#include "resource.h"

#include <functional>
#include <string>
#include <vector>

using namespace cmdtest;

namespace {

using Texts = std::vector<std::wstring>;

std::wstring ExampleListing(const wchar_t* name)
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path = module;
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"examples\\" + name;
}

class PaintedRowsTest : public CommandsTest {
protected:
    void LoadExamples()
    {
        LoadLeftPath(ExampleListing(L"left.txt"));
        LoadRightPath(ExampleListing(L"right.txt"));
        ASSERT_GT(Rows(Left()).size(), 40u) << "the example listings were not read";
        ClearReports();
    }
    // Each list paints, for every row on screen, the row that it shows there.
    void ExpectPaintedAsShown()
    {
        for (ListCtrlEx* list : {&Left(), &Right()}) {
            SCOPED_TRACE(list == &Left() ? "left" : "right");
            PumpPending();
            const Texts shown = ShownRows(*list);
            Texts onScreen;
            for (int row : twtest::VisibleRows(*list))
                onScreen.push_back(shown[row].substr(0, 259));
            EXPECT_FALSE(onScreen.empty() && !shown.empty()) << "no row on screen";
            EXPECT_EQ(onScreen, twtest::DrawnRows(*list));
            EXPECT_EQ("", twtest::PaintedRowsDiffer(*list, shown));
        }
    }
    // Differences only hides rows; the pairs of whole lines shown differ (the names
    // of a variable whose lines differ are shown alike).
    void ExpectDifferencesOnlyShown()
    {
        const Texts left = ShownRows(Left());
        const Texts right = ShownRows(Right());
        ASSERT_EQ(left.size(), right.size());
        ASSERT_FALSE(left.empty());
        EXPECT_LT(left.size(), Rows(Left()).size());
        if (view->m_bKeyOnly || view->m_bValueOnly)
            return;
        size_t same = 0;
        for (size_t row = 0; row < left.size(); ++row)
            same += left[row] == right[row] ? 1 : 0;
        EXPECT_EQ(0u, same) << "pairs of one line shown";
    }
};

TEST_F(PaintedRowsTest, TheExampleListingsPaintTheRowsShownInEveryMode)
{
    struct Case {
        const char* name;
        std::function<void()> steps; // after the examples are loaded
        bool differencesOnly;
    } cases[] = {
        {"every row", [] {}, false},
        {"differences only", [this] { Command(ID_VIEW_DIFFERENCES_ONLY); }, true},
        {"names only", [this] { Command(ID_TOOL_KEY_ONLY); }, false},
        {"values only", [this] { Command(ID_OPTION_LIST_VALUE); }, false},
        {"names, differences only",
         [this] {
             Command(ID_VIEW_DIFFERENCES_ONLY);
             Command(ID_TOOL_KEY_ONLY);
         },
         true},
        {"values, differences only",
         [this] {
             Command(ID_VIEW_DIFFERENCES_ONLY);
             Command(ID_OPTION_LIST_VALUE);
         },
         true},
        {"a filter",
         [this] {
             frame->GetFilterBar().SetDlgItemText(IDC_FILTER_TEXT, L"OS=Windows_NT");
             Command(IDC_FILTER_SEARCH);
         },
         false},
        {"a delete, differences only",
         [this] {
             Command(ID_VIEW_DIFFERENCES_ONLY);
             ClickRow(Left(), 1);
             AnswerSide(0);
             Command(ID_EDIT_DELETE_SELECTED);
         },
         true},
        {"a cut, differences only",
         [this] {
             Command(ID_VIEW_DIFFERENCES_ONLY);
             ClickRow(Right(), 2);
             AnswerSide(1);
             Command(ID_TOOL_CUT);
         },
         true},
        {"a move, differences only",
         [this] {
             Command(ID_VIEW_DIFFERENCES_ONLY);
             ClickRow(Left(), 0);
             Command(ID_TOOL_MOVE_DOWN);
         },
         true},
        {"a copy across, differences only",
         [this] {
             Command(ID_VIEW_DIFFERENCES_ONLY);
             ClickRow(Left(), 1);
             Command(ID_EDIT_COPY_TO_RIGHT);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetEditsGo();
        ASSERT_NO_FATAL_FAILURE(LoadExamples());
        c.steps();
        if (c.differencesOnly)
            ExpectDifferencesOnlyShown();
        ExpectPaintedAsShown();
        // A load goes back to whole lines; differences only stays until turned off.
        if (view->m_bDifferencesOnly)
            Command(ID_VIEW_DIFFERENCES_ONLY);
    }
}

TEST_F(PaintedRowsTest, AGeneratedLargeListingPaintsTheRowsShownAtItsTopAndDeepDown)
{
    bench::GeneratedListings listings = bench::GenerateListings(100000, 19);
    LoadLeft(listings.left);
    LoadRight(listings.right);
    ClearReports();
    for (UINT mode : {0u, static_cast<UINT>(ID_TOOL_KEY_ONLY)}) {
        SCOPED_TRACE(mode ? "names" : "lines");
        if (mode)
            Command(mode);
        Command(ID_VIEW_DIFFERENCES_ONLY);
        ExpectDifferencesOnlyShown();
        ExpectPaintedAsShown();
        const int deep = Left().Store().RowCount() / 2;
        ListCtrlEx::ShowTopRowInBoth(Left(), Right(), deep);
        ASSERT_EQ(deep, Left().GetTopIndex());
        ExpectPaintedAsShown();
        Command(ID_VIEW_DIFFERENCES_ONLY);
    }
}

} // namespace

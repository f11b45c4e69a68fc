// Copy to Clipboard (57634), Empty Clipboard (32795) and Select All (32800), with the
// real clipboard read back as CF_UNICODETEXT.
#include "CommandsFixture.h"

#include "StockIds.h"
#include "resource.h"

using namespace cmdtest;

namespace {

// The source file that the expected log lines must name.
const wchar_t kFile[] = L"TallowinViewClipboard.cpp";
using Texts = std::vector<std::wstring>;
using RowList = std::vector<int>;

class ClipboardTest : public CommandsTest {
protected:
    // Compared rows: A=1|A=2, filler|R=7, N=5|filler.
    void LoadPair()
    {
        LoadLeft("A=1\r\nN=5\r\n");
        LoadRight("A=2\r\nR=7\r\n");
        // The tests below rely on these positions: row 1 is the left filler facing R, and row 2 is
        // N facing the right filler.
        ASSERT_EQ((Texts{L"A=1", L" ", L"N=5"}), Rows(Left()));
        ClearReports();
    }
};

TEST_F(ClipboardTest, CopyPutsTheRowAsShownOnTheClipboard)
{
    LoadPair();
    // A known text goes in first, so a copy that did nothing would be noticed.
    PutOnClipboard(L"before");
    ClickRow(Right(), 0);
    // Queued before the command, because Command does not return until the Select Side dialog is
    // over.
    AnswerSide(1);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(L"A=2", ClipboardText());
    EXPECT_EQ((Texts{L"A=2", L"R=7", L" "}), Rows(Right())) << "the lists stay";
    EXPECT_EQ((RowList{0}), SelectedRows(Right()));
    // A filler row gives a single space.
    ClickRow(Left(), 1);
    AnswerSide(0);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(L" ", ClipboardText());
    ExpectReported({}, {}, kFile);
}

TEST_F(ClipboardTest, CopyAndEmptyWithTheClipboardHeldElsewhereDoNothingSilently)
{
    LoadPair();
    PutOnClipboard(L"kept");
    ClickRow(Left(), 0);
    {
        // Holds the clipboard for this block only; it has to be released before the text can be
        // read back.
        ClipboardHolder other;
        // One answer serves both commands: copying asks for a side, emptying does not.
        AnswerSide(0);
        Command(ID_EDIT_COPY);
        Command(ID_FILE_EMPTY_CLIPBOARD);
    }
    EXPECT_EQ(L"kept", ClipboardText());
    ExpectReported({}, {}, kFile);
}

TEST_F(ClipboardTest, EmptyClipboardEmptiesIt)
{
    PutOnClipboard(L"something");
    Command(ID_FILE_EMPTY_CLIPBOARD);
    EXPECT_EQ(L"<none>", ClipboardText());
}

// side picks the loading as well as the answer: 0 loads both lists and answers left, 1 loads the
// left only and answers right, where nothing is loaded. A before of 0 sends no command.
struct CopyRefusal {
    const char* name;
    int side;
    UINT before;
    bool click;
    const wchar_t* text;
};

class CopyToClipboardRefusals : public ClipboardTest, public testing::WithParamInterface<CopyRefusal> {};

TEST_P(CopyToClipboardRefusals, ReportTwiceAndLeaveTheClipboard)
{
    const CopyRefusal& c = GetParam();
    if (c.side == 0)
        LoadPair();
    else
        LoadLeft("A=1\r\n");
    if (c.before)
        Command(c.before);
    if (c.click)
        ClickRow(Left(), 0);
    PutOnClipboard(L"kept");
    // Comes after the preparing commands, so that only the copy's own reports are counted.
    ClearReports();
    AnswerSide(c.side);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(L"kept", ClipboardText());
    // A refusal is reported twice, first the cause and then the general failure, to the notifier
    // and to the log alike.
    ExpectReported({c.text, L"Failed to copy selected item."},
                   {std::wstring(c.text) + L" %s, Line num - %d", L"Failed to copy selected item. %s, Line num - %d"},
                   kFile);
}

// SeveralRows leaves out the click, as a plain click would reduce the selection to one row.
INSTANTIATE_TEST_SUITE_P(
    ClipboardTest, CopyToClipboardRefusals,
    testing::Values(CopyRefusal{"NamesOnly", 0, ID_TOOL_KEY_ONLY, true,
                                L"Can not perform copy operation in key state or only key val state"},
                    CopyRefusal{"ValuesOnly", 0, ID_TOOL_VALUE_ONLY, true,
                                L"Can not perform copy operation in key state or only key val state"},
                    CopyRefusal{"EmptyList", 1, 0, false, L"Empty list control"},
                    CopyRefusal{"SeveralRows", 0, ID_EDIT_SELECT_ALL, false,
                                L"Can not copy more than one selected item"},
                    CopyRefusal{"NoneSelected", 0, 0, false, L"No item selected."}),
    [](const testing::TestParamInfo<CopyRefusal>& info) { return std::string(info.param.name); });

TEST_F(ClipboardTest, SelectAllSelectsEveryVariableRowOfBothLists)
{
    LoadPair();
    Command(ID_EDIT_SELECT_ALL);
    // Fillers are left out: row 1 on the left, row 2 on the right.
    EXPECT_EQ((RowList{0, 2}), SelectedRows(Left()));
    EXPECT_EQ((RowList{0, 1}), SelectedRows(Right()));
    // A plain click makes the other list single-selection again, with that row alone.
    ClickRow(Left(), 2);
    // Row 2 is a filler on the right, yet it is selected as the counterpart of the clicked row.
    EXPECT_EQ((RowList{2}), SelectedRows(Right()));
    EXPECT_TRUE(Right().GetStyle() & LVS_SINGLESEL);
    EXPECT_FALSE(Left().GetStyle() & LVS_SINGLESEL) << "the clicked list keeps its multiple selection";
    ExpectReported({}, {}, kFile);
}

TEST_F(ClipboardTest, SelectAllWithOneSideLoadedSelectsNothing)
{
    LoadLeft("A=1\r\nB=2\r\n");
    ClearReports();
    // The right list has nothing loaded, and that is enough to refuse the selection on the left
    // too.
    Command(ID_EDIT_SELECT_ALL);
    EXPECT_TRUE(SelectedRows(Left()).empty());
    ExpectReported({L"Empty list controll."}, {L"Empty list controll. %s, Line num - %d"}, kFile);
}

} // namespace

// Edits not saved yet are not lost without a word: closing the window, a new
// document, another listing loaded into the edited side, Refresh and Swap first ask
// "The left side has changes that are not saved. Save them?"; Yes saves the side,
// No goes on, Cancel keeps everything as it was.
#include "CommandsFixture.h"

#include "StockIds.h"
#include "resource.h"

#include <functional>

using namespace cmdtest;

namespace {

const wchar_t kLeftQuestion[] = L"The left side has changes that are not saved. Save them?";
const wchar_t kRightQuestion[] = L"The right side has changes that are not saved. Save them?";

class UnsavedEdits : public CommandsTest {
protected:
    // Both sides loaded; the left one loses B by Delete.
    void LoadAndEditLeft()
    {
        leftPath_ = LoadLeft("A=1\r\nB=2\r\n");
        rightPath_ = LoadRight("A=1\r\nC=3\r\n");
        DeleteRow(Left(), L"B=2", 0);
        ASSERT_EQ(-1, RowOf(Rows(Left()), L"B=2"));
        edited_ = Rows(Left());
    }
    void DeleteRow(ListCtrlEx& list, const wchar_t* text, int side)
    {
        int row = RowOf(Rows(list), text);
        ASSERT_GE(row, 0);
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        AnswerSide(side);
        Command(ID_EDIT_DELETE_SELECTED);
    }
    static int RowOf(const std::vector<std::wstring>& rows, const std::wstring& text)
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == text)
                return static_cast<int>(i);
        }
        return -1;
    }
    size_t Questions(const wchar_t* text) const
    {
        size_t count = 0;
        for (const auto& box : host.MessageBoxes())
            count += box.text == text ? 1 : 0;
        return count;
    }

    // The ways a side's edits could be lost, each as the user takes it.
    struct Way {
        const char* what;
        std::function<void()> take;
        bool readsLeftAgain; // the left side shows a file afterwards when the way goes on
    };
    std::vector<Way> Ways()
    {
        return {
            {"another listing", [this] { LoadLeft("X=9\r\n"); }, true},
            {"refresh",
             [this] {
                 AnswerSide(0);
                 Command(ID_OPTION_REFRESH);
             },
             true},
            {"swap", [this] { Command(ID_OPTION_SWAP); }, true},
            // A new document keeps the lists' rows, but it starts the work anew.
            {"new document", [this] { Command(ID_FILE_NEW); }, false},
        };
    }

    std::wstring leftPath_, rightPath_;
    std::vector<std::wstring> edited_;
};

TEST_F(UnsavedEdits, CancelKeepsTheEditsAndNoGoesOnForEveryWayOfLosingThem)
{
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.what);
        ASSERT_NO_FATAL_FAILURE(LoadAndEditLeft());
        size_t asked = Questions(kLeftQuestion);
        host.OnMessageBox(IDCANCEL);
        way.take();
        EXPECT_EQ(asked + 1, Questions(kLeftQuestion));
        EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), host.MessageBoxes().back().type & MB_TYPEMASK);
        EXPECT_EQ(edited_, Rows(Left())) << "Cancel keeps the edits";
        EXPECT_EQ(edited_, ShownRows(Left()));

        host.OnMessageBox(IDNO);
        way.take();
        EXPECT_EQ(asked + 2, Questions(kLeftQuestion));
        if (way.readsLeftAgain)
            EXPECT_NE(edited_, Rows(Left())) << "No goes on";
        EXPECT_EQ("A=1\r\nB=2\r\n", twtest::ReadBytes(leftPath_)) << "nothing was saved";

        // Nothing left to lose: no question.
        size_t boxes = host.MessageBoxes().size();
        if (way.readsLeftAgain) {
            way.take();
            EXPECT_EQ(boxes, host.MessageBoxes().size());
        }
    }
}

TEST_F(UnsavedEdits, YesSavesTheSideFirstAndACancelledSaveKeepsTheEdits)
{
    ASSERT_NO_FATAL_FAILURE(LoadAndEditLeft());
    // Yes, and the save itself cancelled: the edits stay, the refresh does not run.
    AnswerSide(0);
    host.OnMessageBox(IDYES);
    host.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& d) {
        ScriptedModalHost::Press(d, IDC_SAVE_CANCEL);
        ScriptedModalHost::Press(d, IDOK);
    });
    Command(ID_OPTION_REFRESH);
    EXPECT_EQ(edited_, Rows(Left()));
    EXPECT_EQ("A=1\r\nB=2\r\n", twtest::ReadBytes(leftPath_));

    // Yes, and the file updated: the refresh then reads what was saved.
    AnswerSide(0);
    host.OnMessageBox(IDYES);
    host.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& d) {
        ScriptedModalHost::Press(d, IDC_SAVE_UPDATE_FILE);
        ScriptedModalHost::Press(d, IDOK);
    });
    Command(ID_OPTION_REFRESH);
    EXPECT_EQ("A=1\r\n", twtest::ReadBytes(leftPath_));
    EXPECT_EQ(edited_, Rows(Left()));
    EXPECT_EQ(2u, Questions(kLeftQuestion));
}

TEST_F(UnsavedEdits, ClosingTheWindowAsksForEachEditedSideAndCancelKeepsItOpen)
{
    ASSERT_NO_FATAL_FAILURE(LoadAndEditLeft());
    DeleteRow(Right(), L"C=3", 1);
    std::vector<std::wstring> right = Rows(Right());
    host.OnMessageBox(IDNO);
    host.OnMessageBox(IDCANCEL);
    frame->SendMessage(WM_CLOSE);
    PumpPending();
    EXPECT_TRUE(::IsWindow(frame->m_hWnd)) << "Cancel keeps the window";
    EXPECT_EQ(1u, Questions(kLeftQuestion));
    EXPECT_EQ(1u, Questions(kRightQuestion));
    EXPECT_EQ(right, Rows(Right()));

    // Saved sides close without a question.
    SaveLeftToFile();
    SaveRightToFile();
    EXPECT_EQ("A=1\r\n", twtest::ReadBytes(rightPath_));
    size_t boxes = host.MessageBoxes().size();
    HWND window = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    PumpPending();
    EXPECT_EQ(boxes, host.MessageBoxes().size());
    EXPECT_FALSE(::IsWindow(window));
    frame = nullptr;
    view = nullptr;
}

} // namespace

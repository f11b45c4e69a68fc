// In-place editing of list cells by double-click, in the Path editor's list.
#include "BaseListCtrl.h"
#include "EditEx.h"
#include "PathEditor.h"

#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace savingtest;

namespace {

// Drives cell editing in the Path editor's list with window messages sent straight to the
// controls, in place of a user's mouse and keyboard. SetUp stores a user PATH of three entries,
// the middle one very long, before the dialog is shown. Each test hands its steps to Open, which
// runs them while the modal dialog is up and then closes it, so the checks work on live windows.
class InPlaceEditing : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        // Has to be made before WriteRaw, or the only PATH it could see would be the test's own.
        savedUser_.reset(new SavedValue(EnvironmentScope::User, L"PATH"));
        WriteRaw(EnvironmentScope::User, L"PATH", L"C:\\first;" + longEntry_ + L";C:\\third", REG_SZ);
    }
    void TearDown() override
    {
        savedUser_.reset();
        SavingTest::TearDown();
    }
    void Open(std::function<void(BaseListCtrl&)> step)
    {
        host_.OnDialog(IDD_PATH_EDITOR, [&, step](CDialog& d) {
            step(editor_.GetPathList());
            // Ends DoModal. A failed ASSERT in the step returns from the step alone, so this close
            // is still sent.
            d.SendMessage(WM_CLOSE);
        });
        editor_.DoModal();
    }
    static POINT CellMiddle(BaseListCtrl& list, int row)
    {
        RECT cell{};
        list.GetSubItemRect(row, 0, LVIR_LABEL, cell);
        // Only y is a true middle; x lies 5 pixels into the label, so a wide column does not
        // matter.
        return POINT{cell.left + 5, (cell.top + cell.bottom) / 2};
    }
    static void DoubleClick(BaseListCtrl& list, POINT point)
    {
        list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    static void Type(EditEx* editor, const std::wstring& text)
    {
        // The characters replace the old entry because the editor opens with its whole text
        // selected.
        for (wchar_t ch : text)
            editor->SendMessage(WM_CHAR, ch, 1);
    }

    // 303 characters with the drive prefix, more than the 260 of MAX_PATH.
    const std::wstring longEntry_ = L"C:\\" + std::wstring(300, L's');
    PathEditor editor_;
    std::unique_ptr<SavedValue> savedUser_;
};

TEST_F(InPlaceEditing, DoubleClickOpensAnEditorOverTheCellWithItsWholeTextSelected)
{
    Open([&](BaseListCtrl& list) {
        DoubleClick(list, CellMiddle(list, 1));
        EditEx* editor = list.GetEditor();
        ASSERT_NE(nullptr, editor);
        EXPECT_EQ(1, list.GetEditedItem());
        EXPECT_EQ(0, list.GetEditedSubItem());
        EXPECT_TRUE(editor->IsWindowVisible());
        EXPECT_EQ(editor->m_hWnd, GetFocus());
        EXPECT_EQ(100, editor->GetDlgCtrlID());

        RECT cell{}, placed{};
        list.GetSubItemRect(1, 0, LVIR_LABEL, cell);
        editor->GetWindowRect(&placed);
        list.ScreenToClient(&placed);
        EXPECT_EQ(cell.left, placed.left);
        EXPECT_EQ(cell.top, placed.top);
        // The editor is 50 pixels wider than the column: a column of 200 gives 250.
        EXPECT_EQ(list.GetColumnWidth(0) + 50, placed.right - placed.left);

        EXPECT_EQ(longEntry_, editor->GetWindowText().str()) << "a long entry is loaded whole";
        int start = -1, end = -1;
        editor->GetSel(start, end);
        EXPECT_EQ(0, start);
        EXPECT_EQ(static_cast<int>(longEntry_.size()), end);
    });
}

TEST_F(InPlaceEditing, LosingTheFocusWritesTheTextIntoTheCellAndHidesTheEditor)
{
    Open([&](BaseListCtrl& list) {
        DoubleClick(list, CellMiddle(list, 2));
        EditEx* editor = list.GetEditor();
        ASSERT_NE(nullptr, editor);
        Type(editor, L"D:\\replaced");
        // Moving the focus is the whole commit; no Enter is sent.
        list.SetFocus();
        EXPECT_EQ((std::vector<std::wstring>{L"C:\\first", longEntry_, L"D:\\replaced"}),
                  probe::ReadListViewRows(list.m_hWnd));
        EXPECT_FALSE(editor->IsWindowVisible());
        EXPECT_FALSE(editor->IsWindowEnabled()) << "the hidden editor takes no input";

        // Below the last row: nothing opens, nothing changes.
        RECT client{};
        list.GetClientRect(&client);
        DoubleClick(list, POINT{5, client.bottom - 3});
        // The editor object outlives the edit, so a non-null GetEditor does not mean that a cell
        // is being edited.
        EXPECT_EQ(editor, list.GetEditor());
        EXPECT_FALSE(editor->IsWindowVisible());
    });
}

TEST_F(InPlaceEditing, ASecondDoubleClickCommitsTheFirstCellThenEditsTheSecond)
{
    Open([&](BaseListCtrl& list) {
        DoubleClick(list, CellMiddle(list, 0));
        ASSERT_NE(nullptr, list.GetEditor());
        Type(list.GetEditor(), L"E:\\one");
        // The focus is not moved by hand here, so this double-click itself has to commit row 0
        // before row 1 is edited.
        DoubleClick(list, CellMiddle(list, 1));
        ASSERT_NE(nullptr, list.GetEditor());
        EXPECT_EQ(1, list.GetEditedItem());
        EXPECT_EQ(std::wstring(L"E:\\one"), probe::ReadListViewRows(list.m_hWnd)[0]);
        Type(list.GetEditor(), L"E:\\two");
        list.SetFocus();
        EXPECT_EQ((std::vector<std::wstring>{L"E:\\one", L"E:\\two", L"C:\\third"}),
                  probe::ReadListViewRows(list.m_hWnd));
    });
}

} // namespace

// The list control wrapper against a real list view: filled, read back, changed.
#include "CListCtrl.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new, empty report-mode list view, so columns, rows and styles never carry over.
// SetUp creates the parent, attaches a wrapper to it and then creates the list with that wrapper
// as parent; TearDown takes them apart in reverse. Fill supplies numbered rows whose texts reveal
// later shifts in position.
class ListCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list view class must be registered before a window of it can be created.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        parent = ::CreateWindowExW(0, L"STATIC", L"lists", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(nullptr, parent);
        parentWnd.Attach(parent);
        ASSERT_TRUE(list.CWnd::Create(WC_LISTVIEWW, L"", WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                                      RECT{0, 0, 300, 200}, &parentWnd, 1000));
        ::ShowWindow(parent, SW_SHOWNA);
    }
    void TearDown() override
    {
        list.DestroyWindow();
        // Detaching first leaves the wrapper without a handle to the window about to be destroyed.
        parentWnd.Detach();
        ::DestroyWindow(parent);
    }
    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            CString text;
            text.Format(L"row %d", i);
            // The index equals i only if the list was empty. A failure here leaves Fill, not the
            // calling test.
            ASSERT_EQ(i, list.InsertItem(i, text));
        }
    }
    HWND parent = nullptr;
    CWnd parentWnd;
    CListCtrl list;
};

TEST_F(ListCtrlTest, ColumnsRowsAndSubItemsReadBack)
{
    EXPECT_EQ(0, list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120));
    EXPECT_EQ(1, list.InsertColumn(1, L"Value", LVCFMT_LEFT, 80));
    EXPECT_EQ(120, list.GetColumnWidth(0));
    EXPECT_TRUE(list.SetColumnWidth(1, 150));
    EXPECT_EQ(150, list.GetColumnWidth(1));

    Fill(3);
    EXPECT_TRUE(list.SetItemText(1, 1, L"second value"));
    // Inserting at 1 pushes "row 1" down to index 2, and its sub-item text must move with it.
    EXPECT_EQ(1, list.InsertItem(1, L"inserted"));

    EXPECT_EQ(4, list.GetItemCount());
    EXPECT_EQ(CString(L"row 0"), list.GetItemText(0, 0));
    EXPECT_EQ(CString(L"inserted"), list.GetItemText(1, 0));
    EXPECT_EQ(CString(L"row 1"), list.GetItemText(2, 0));
    EXPECT_EQ(CString(L"second value"), list.GetItemText(2, 1));
    EXPECT_EQ(CString(), list.GetItemText(3, 1));
}

TEST_F(ListCtrlTest, LongTextComesBackWhole)
{
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
    // 3000 characters with a distinct last one, so a read that stops early is noticed.
    CString longText(std::wstring(2999, L'x') + L"!");
    list.InsertItem(0, longText);
    EXPECT_EQ(longText, list.GetItemText(0, 0));
}

TEST_F(ListCtrlTest, StatesAndDeletion)
{
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
    Fill(5);
    EXPECT_TRUE(list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    // The mask drops the focused bit that was set along with the selection.
    EXPECT_EQ(UINT(LVIS_SELECTED), list.GetItemState(3, LVIS_SELECTED));
    EXPECT_EQ(3, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1u, list.GetSelectedCount());
    // Index -1 applies the change to all items.
    EXPECT_TRUE(list.SetItemState(-1, 0, LVIS_SELECTED));
    EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED));

    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(4, list.GetItemCount());
    EXPECT_EQ(CString(L"row 2"), list.GetItemText(1, 0));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(ListCtrlTest, ExtendedStylesAndScrolling)
{
    DWORD before = list.GetExtendedStyle();
    EXPECT_EQ(before, list.SetExtendedStyle(before | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
    EXPECT_EQ(DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              list.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));

    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
    Fill(100);
    int perPage = ListView_GetCountPerPage(list.m_hWnd);
    ASSERT_GT(perPage, 0);
    // Row 99 must start out of view, or EnsureVisible would have nothing to scroll.
    ASSERT_LT(perPage, 100);
    EXPECT_EQ(0, list.GetTopIndex());
    EXPECT_TRUE(list.EnsureVisible(99, FALSE));
    // Row 99 becomes the last full row: with 10 per page, rows 90 to 99 show and the top is 90.
    EXPECT_EQ(100 - perPage, list.GetTopIndex());
}

TEST_F(ListCtrlTest, OwnerDataListTakesItsRowCount)
{
    CListCtrl owned;
    ASSERT_TRUE(owned.CWnd::Create(WC_LISTVIEWW, L"", WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, RECT{0, 0, 200, 100},
                                   &parentWnd, 1001));
    // An owner-data list stores only the count, so no rows are inserted.
    owned.SetItemCountEx(100000);
    EXPECT_EQ(100000, owned.GetItemCount());
}

} // namespace

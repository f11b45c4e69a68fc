// Compare Entries: the selected variable's two values compared entry by entry (Path,
// PATHEXT and every other list of entries separated by ";"), from the Edit menu or
// the lists' context menu.
#include "TallowinView.h"

#include "CMenu.h"
#include "CWinApp.h"
#include "ExceptionGuard.h"
#include "Report.h"
#include "resource.h"

namespace {

// The Options pop-up of the main menu: what a right click on the frame shows.
const int kOptionsMenu = 5;

int SelectedRow(const ListCtrlEx& list) { return list.m_hWnd ? list.GetNextItem(-1, LVNI_SELECTED) : -1; }

int SelectedCount(const ListCtrlEx& list) { return list.m_hWnd ? static_cast<int>(list.GetSelectedCount()) : 0; }

} // namespace

bool CTallowinView::CompareSelectedEntries()
{
    return TW_GUARDED("CTallowinView::CompareSelectedEntries()")
    {
        // The rows of a display mode name no variable of either side.
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not compare entries in key state or only key val state",
                      "Can not compare entries in key state or only key val state %s, Line num - %d");
            return false;
        }
        if (m_LeftListCtrl.Store().RowCount() == 0 || m_RightListCtrl.Store().RowCount() == 0) {
            TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
            return false;
        }
        if (SelectedCount(m_LeftListCtrl) > 1 || SelectedCount(m_RightListCtrl) > 1) {
            TW_REPORT("Can not compare entries of more than one selected item",
                      "Can not compare entries of more than one selected item %s, Line num - %d");
            return false;
        }
        // The two lists select the same row; either may hold the selection alone.
        int row = SelectedRow(m_LeftListCtrl);
        if (row < 0)
            row = SelectedRow(m_RightListCtrl);
        if (row < 0) {
            TW_REPORT("No item selected.", "No item selected. %s, Line num - %d");
            return false;
        }
        const CString* name = m_LeftListCtrl.Store().RowTag(row);
        if (!name)
            name = m_RightListCtrl.Store().RowTag(row);
        FILE_INFO_t left;
        FILE_INFO_t right;
        if (!name || !m_LeftListCtrl.m_SideMap.Lookup(*name, left) || !m_RightListCtrl.m_SideMap.Lookup(*name, right)) {
            TW_REPORT("Select a variable that is on both sides to compare its entries",
                      "Select a variable that is on both sides to compare its entries %s, Line num - %d");
            return false;
        }
        m_EntryCompareDlg.SetValues(*name, left.value, right.value);
        m_EntryCompareDlg.SetColours(m_LeftListCtrl.m_SameColor, m_LeftListCtrl.m_DiffColor, m_LeftListCtrl.m_NewColor);
        m_EntryCompareDlg.DoModal();
        return true;
    };
}

void CTallowinView::OnEditCompareEntries()
{
    TW_GUARDED("CTallowinView::OnEditCompareEntries()") { CompareSelectedEntries(); };
}

void CTallowinView::OnListContextMenu(HWND list, POINT point)
{
    TW_GUARDED("CTallowinView::OnListContextMenu()")
    {
        CWnd* main = AfxGetMainWnd();
        CMenu* menu = main ? CMenu::FromHandle(::GetMenu(main->m_hWnd)) : nullptr;
        CMenu* options = menu ? menu->GetSubMenu(kOptionsMenu) : nullptr;
        if (!options)
            return;
        // From the keyboard (Shift+F10, the menu key) the menu opens at the selected
        // row, or at the mouse when none is.
        if (point.x == -1 && point.y == -1) {
            ListCtrlEx& from = list == m_RightListCtrl.m_hWnd ? m_RightListCtrl : m_LeftListCtrl;
            RECT cell{};
            int row = SelectedRow(from);
            if (row >= 0 && from.GetItemRect(row, &cell, LVIR_LABEL)) {
                point = POINT{cell.left, cell.bottom};
                ::ClientToScreen(list, &point);
            } else {
                ::GetCursorPos(&point);
            }
        }
        // The frame's menu, with the row's own command below it for as long as it is
        // shown.
        HMENU popup = options->m_hMenu;
        const int count = ::GetMenuItemCount(popup);
        ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(popup, MF_STRING, ID_EDIT_COMPARE_ENTRIES, L"Compare Entries");
        UINT command =
            ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, main->m_hWnd, nullptr);
        while (::GetMenuItemCount(popup) > count)
            ::DeleteMenu(popup, count, MF_BYPOSITION);
        if (command)
            main->PostMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    };
}

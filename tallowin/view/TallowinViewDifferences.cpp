// Differences only: the row pairs that are the same on both sides are hidden from both
// lists at once, so the two stay aligned, and every rebuild of the rows hides them
// again while it is on. The rows stay in the lists' stores: saving a side, the counts
// and every rebuild see them all; navigation, Find and the row commands see the rows
// shown. And the keys that only a list with the focus has: the difference steps on
// Alt+Down and Alt+Up (a path box keeps them for its drop-down), and Delete.
#include "TallowinView.h"

#include "DifferencesOnly.h"
#include "ExceptionGuard.h"
#include "Report.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What a list had selected and focused, by store row, so that it can be given back
// after the rows shown have changed.
struct Marks {
    std::vector<int> selected;
    int focused = -1;
};

Marks MarksOf(const ListCtrlEx& list)
{
    Marks marks;
    if (!list.m_hWnd)
        return marks;
    // Looking for selected rows where there are none costs the control a pass over
    // every row.
    if (list.GetSelectedCount() > 0) {
        for (int item = list.GetNextItem(-1, LVNI_SELECTED); item != -1; item = list.GetNextItem(item, LVNI_SELECTED))
            marks.selected.push_back(list.Store().StoreIndex(item));
    }
    marks.focused = list.Store().StoreIndex(list.GetNextItem(-1, LVNI_FOCUSED));
    return marks;
}

// The shown index of store row, -1 when it is not shown.
int ShownIndexOf(const ListCtrlEx& list, int storeRow)
{
    if (storeRow < 0)
        return -1;
    int item = list.Store().ShownIndexFrom(storeRow);
    return list.Store().StoreIndex(item) == storeRow ? item : -1;
}

void GiveBack(ListCtrlEx& list, const Marks& marks)
{
    if (!list.m_hWnd)
        return;
    for (int storeRow : marks.selected) {
        int item = ShownIndexOf(list, storeRow);
        if (item >= 0)
            list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    int focused = ShownIndexOf(list, marks.focused);
    if (focused >= 0) {
        list.SetItemState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
        list.SetSelectionMark(focused);
    }
}

} // namespace

void CTallowinView::HideSameRows()
{
    TW_GUARDED("CTallowinView::HideSameRows()")
    {
        if (!m_bDifferencesOnly) {
            m_LeftListCtrl.Store().ShowAllRows();
            m_RightListCtrl.Store().ShowAllRows();
            return;
        }
        ShownPairs shown = DifferingPairs(m_LeftListCtrl.Store().Rows(), m_RightListCtrl.Store().Rows(),
                                          m_LeftListCtrl.m_SideMap, m_RightListCtrl.m_SideMap, m_bKeyOnly);
        m_LeftListCtrl.Store().ShowOnly(std::move(shown.left));
        m_RightListCtrl.Store().ShowOnly(std::move(shown.right));
    };
}

bool CTallowinView::ShowDifferencesOnly(bool on)
{
    return TW_GUARDED("CTallowinView::ShowDifferencesOnly()")
    {
        if (on == m_bDifferencesOnly)
            return true;
        // The row on top, the selection and where the difference steps go on from
        // stay with their rows, as far as those are still shown.
        ListCtrlEx& leading = m_LeftListCtrl.Store().RowCount() > 0 ? m_LeftListCtrl : m_RightListCtrl;
        const int topRow = leading.m_hWnd ? leading.Store().StoreIndex(leading.GetTopIndex()) : -1;
        const int before = m_LeftListCtrl.Store().RowCount();
        auto storeOf = [&](int start) {
            return start >= 0 && start < before ? m_LeftListCtrl.Store().StoreIndex(start) : start;
        };
        const int nextRow = storeOf(m_nNextSearchStart);
        const int prevRow = storeOf(m_nPrevSearchStart);
        Marks left = MarksOf(m_LeftListCtrl);
        Marks right = MarksOf(m_RightListCtrl);
        {
            ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);
            m_bDifferencesOnly = on;
            HideSameRows();
            GiveBack(m_LeftListCtrl, left);
            GiveBack(m_RightListCtrl, right);
            // Scrolled while the drawing is held, the lists paint once, afterwards.
            if (topRow >= 0) {
                int top = std::min(leading.Store().ShownIndexFrom(topRow), std::max(leading.Store().RowCount() - 1, 0));
                ListCtrlEx::ShowTopRowInBoth(m_LeftListCtrl, m_RightListCtrl, top);
            }
        }
        const int after = m_LeftListCtrl.Store().RowCount();
        // A start past the last row stays past it; one on a row now hidden moves to
        // the next row shown (forward) or the one above it (backward).
        if (m_nNextSearchStart >= 0)
            m_nNextSearchStart = m_nNextSearchStart >= before ? after : m_LeftListCtrl.Store().ShownIndexFrom(nextRow);
        if (m_nPrevSearchStart >= 0)
            m_nPrevSearchStart =
                m_nPrevSearchStart >= before ? after : m_LeftListCtrl.Store().ShownIndexFrom(prevRow + 1) - 1;
        return true;
    };
}

void CTallowinView::OnDifferencesOnly()
{
    TW_GUARDED("CTallowinView::OnDifferencesOnly()") { ShowDifferencesOnly(!m_bDifferencesOnly); };
}

void CTallowinView::OnUpdateDifferencesOnly(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_bDifferencesOnly ? 1 : 0);
}

// --- the keys of a list

bool CTallowinView::OnListKey(const MSG& msg)
{
    return TW_GUARDED("CTallowinView::OnListKey()")
    {
        const bool left = msg.hwnd == m_LeftListCtrl.m_hWnd;
        if (!left && msg.hwnd != m_RightListCtrl.m_hWnd)
            return false;
        const bool control = ::GetKeyState(VK_CONTROL) < 0;
        const bool shift = ::GetKeyState(VK_SHIFT) < 0;
        const bool alt = (HIWORD(msg.lParam) & KF_ALTDOWN) != 0;
        if (msg.message == WM_SYSKEYDOWN && alt && !control && !shift) {
            if (msg.wParam == VK_DOWN) {
                ShowReady();
                SelectNextDiffItem();
                return true;
            }
            if (msg.wParam == VK_UP) {
                ShowReady();
                SelectPrevDiffItem();
                return true;
            }
            return false;
        }
        // Shift+Delete is Cut's, an accelerator of the frame.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_DELETE && !control && !shift && !alt) {
            ShowReady();
            // The list with the focus is the side: nothing to ask.
            if (!DeleteItem(left ? ID_LEFT_LIST_CTRL : ID_RIGHT_LIST_CTRL))
                TW_REPORT("Failed to delete selected item.",
                          "Failed to delete selected item : File name - %s, Line num - %d");
            return true;
        }
        return false;
    };
}

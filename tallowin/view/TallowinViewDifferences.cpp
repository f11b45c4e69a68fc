// Differences only: the row pairs that are the same on both sides are hidden from both
// lists at once, so the two stay aligned, and every rebuild of the rows hides them
// again while it is on. The rows stay in the lists' stores: saving a side, the counts
// and every rebuild see them all; navigation, Find and the row commands see the rows
// shown. And the keys that only a list with the focus has: the difference steps on
// Alt+Down and Alt+Up (a path box keeps them for its drop-down), and Delete.
#include "TallowinView.h"

#include "ExceptionGuard.h"
#include "Report.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool SameState(const ListCtrlEx& list, const CString& name)
{
    const SIDE_MAP_t::CPair* own = list.m_SideMap.PLookup(name);
    return own && own->value.state == ROW_STATE_SAME;
}

// Two rows are the same pair when they show one text and that text is no variable
// that the comparison found to differ: in the names display, two rows of one name
// are the same only while the variable's lines are. Two tagged rows show whole lines:
// one line on both sides is the same, and so is one variable spelt in two ways whose
// values the comparison found the same. The names display shows names, which match
// ignoring letter case.
bool SamePair(const ListCtrlEx& left, const ListCtrlEx& right, const ListCtrlEx::Row& l, const ListCtrlEx::Row& r,
              bool namesShown)
{
    if (l.tag && r.tag) {
        if (l.text == r.text)
            return true;
        return SameName(l.tag->View(), r.tag->View()) && SameState(left, *l.tag) && SameState(right, *r.tag);
    }
    if (namesShown ? !SameName(l.text.View(), r.text.View()) : l.text != r.text)
        return false;
    if (l.text == FILLER_ROW_TEXT)
        return true;
    // An untagged row without "=" is looked up by its whole text.
    CString parsed = l.text;
    const CString* name = l.tag;
    if (!name) {
        NameOfRow(l.text, parsed);
        name = &parsed;
    }
    const SIDE_MAP_t::CPair* own = left.m_SideMap.PLookup(*name);
    const SIDE_MAP_t::CPair* partner = right.m_SideMap.PLookup(*name);
    if (own && partner)
        return own->value.state == ROW_STATE_SAME && partner->value.state == ROW_STATE_SAME;
    return true;
}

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
        const std::vector<ListCtrlEx::Row>& left = m_LeftListCtrl.Store().Rows();
        const std::vector<ListCtrlEx::Row>& right = m_RightListCtrl.Store().Rows();
        // A row without a partner (the longer list after a filter, or a side alone)
        // is a difference.
        std::vector<int> leftShown;
        std::vector<int> rightShown;
        leftShown.reserve(left.size());
        rightShown.reserve(right.size());
        const size_t pairs = std::max(left.size(), right.size());
        for (size_t k = 0; k < pairs; ++k) {
            bool both = k < left.size() && k < right.size();
            if (both && SamePair(m_LeftListCtrl, m_RightListCtrl, left[k], right[k], m_bKeyOnly))
                continue;
            if (k < left.size())
                leftShown.push_back(static_cast<int>(k));
            if (k < right.size())
                rightShown.push_back(static_cast<int>(k));
        }
        m_LeftListCtrl.Store().ShowOnly(std::move(leftShown));
        m_RightListCtrl.Store().ShowOnly(std::move(rightShown));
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

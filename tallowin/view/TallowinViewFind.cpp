// Looking for variables: the Find dialog selects the rows that contain a text, the
// filter bar keeps only the rows that are a text (ignoring case). Both see the rows as
// shown, so in a display mode they look at names or values.
#include "TallowinView.h"

#include "CWinApp.h"
#include "ErrorNotifier.h"
#include "ExceptionGuard.h"
#include "FindMatch.h"
#include "Report.h"
#include "StockIds.h"
#include "resource.h"

#include <utility>
#include <vector>

namespace {

// The rows as shown: the rows that differences only hides are not searched.
void Snapshot(const ListCtrlEx& list, CStringArray& texts)
{
    texts.RemoveAll();
    const int count = list.Store().RowCount();
    for (int row = 0; row < count; ++row)
        texts.Add(list.Store().RowText(row));
}

BOOL CALLBACK FindFilterBar(HWND child, LPARAM found)
{
    if (::GetDlgCtrlID(child) != AFX_IDW_DIALOGBAR)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The filter bar's edit, somewhere in the application's main window (the bar is a
// band of the rebar).
CWnd* FilterEdit()
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd)
        return nullptr;
    HWND bar = nullptr;
    ::EnumChildWindows(main->m_hWnd, &FindFilterBar, reinterpret_cast<LPARAM>(&bar));
    HWND edit = bar ? ::GetDlgItem(bar, IDC_FILTER_TEXT) : nullptr;
    return edit ? CWnd::FromHandle(edit) : nullptr;
}

} // namespace

void CTallowinView::OnFind()
{
    TW_GUARDED("CTallowinView::OnFind()")
    {
        CStringArray left;
        CStringArray right;
        Snapshot(m_LeftListCtrl, left);
        Snapshot(m_RightListCtrl, right);
        m_FindDlg.SetData(left, right, &m_LeftListCtrl, &m_RightListCtrl);
        m_FindDlg.DoModal();
    };
}

bool CTallowinView::RepeatLastFind()
{
    return TW_GUARDED("CTallowinView::RepeatLastFind()")
    {
        // Nothing to repeat yet: Find asks for a text, as the first search does.
        if (!m_FindDlg.HasLastFind()) {
            OnFind();
            return true;
        }
        CStringArray left;
        CStringArray right;
        Snapshot(m_LeftListCtrl, left);
        Snapshot(m_RightListCtrl, right);
        m_FindDlg.SetData(left, right, &m_LeftListCtrl, &m_RightListCtrl);
        return m_FindDlg.RepeatFind();
    };
}

void CTallowinView::OnSearchFindAgain()
{
    TW_GUARDED("CTallowinView::OnSearchFindAgain()") { RepeatLastFind(); };
}

void CTallowinView::OnSearchMain()
{
    TW_GUARDED("CTallowinView::OnSearchMain()") { OnFind(); };
}

void CTallowinView::OnFilter()
{
    TW_GUARDED("CTallowinView::OnFilter()")
    {
        CWnd* edit = FilterEdit();
        if (!edit)
            return;
        if (!FilterVariable(edit->GetWindowText()))
            edit->SetWindowText(L"");
    };
}

bool CTallowinView::FilterVariable(CString text)
{
    return TW_GUARDED("CTallowinView::FilterVariable()")
    {
        // The filter's refusals are shown only, not logged. It keeps rows of all the
        // rows, hidden or not.
        if (m_LeftListCtrl.Store().Rows().empty()) {
            ErrorNotifier::NotifyError(L"Empty left list controll.");
            return false;
        }
        std::vector<ListCtrlEx::Row> left = RowsEqualTo(m_LeftListCtrl.Store().Rows(), text);
        std::vector<ListCtrlEx::Row> right = RowsEqualTo(m_RightListCtrl.Store().Rows(), text);
        if (left.empty() || right.empty()) {
            ErrorNotifier::NotifyError(L"No item matches");
            return false;
        }
        m_LeftListCtrl.Store().ReplaceRows(std::move(left));
        m_RightListCtrl.Store().ReplaceRows(std::move(right));
        HideSameRows();
        // Rows of their own, as many or not on both sides: both lists show them from
        // the first, as each would keep its own top row as far as its rows reach.
        ListCtrlEx::ShowTopRowInBoth(m_LeftListCtrl, m_RightListCtrl, 0);
        return true;
    };
}

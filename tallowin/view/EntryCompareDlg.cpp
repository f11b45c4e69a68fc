/*
 * Compares two values entry by entry and shows the result as a three-column list whose rows are
 * coloured by state. SetValues and SetColours only set what the next opening uses, so they have to
 * run before the dialog opens; OnInitDialog then fills the list from the stored comparison. Row n
 * of the list is row n of the comparison, and painting relies on this when it asks RowColour for
 * an item's colour.
 */
#include "EntryCompareDlg.h"

#include "Clipboard.h"
#include "ExceptionGuard.h"
#include "ScreenScale.h"
#include "resource.h"

#include <algorithm>

// The list keeps a reference back to this dialog, through which it asks for row colours while
// painting.
EntryCompareDlg::EntryCompareDlg() : CDialog(IDD_ENTRY_COMPARE), m_EntryList(*this) {}

void EntryCompareDlg::SetValues(const CString& name, const CString& left, const CString& right)
{
    m_name = name;
    // The comparison is made here and not at opening, so RowColour and the copy button use the new
    // result at once.
    m_comparison = CompareEntries(left, right);
}

void EntryCompareDlg::SetColours(COLORREF same, COLORREF moved, COLORREF oneSided)
{
    m_sameColour = same;
    m_movedColour = moved;
    m_oneSidedColour = oneSided;
}

COLORREF EntryCompareDlg::RowColour(int row) const
{
    // A row outside the comparison gets the plain colour: with 3 rows, both -1 and 3 end here.
    if (row < 0 || row >= static_cast<int>(m_comparison.rows.size()))
        return m_sameColour;
    switch (m_comparison.rows[row].state) {
    case EntryState::Moved: return m_movedColour;
    case EntryState::LeftOnly:
    case EntryState::RightOnly: return m_oneSidedColour;
    default: return m_sameColour;
    }
}

void EntryCompareDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ENTRY_LIST, m_EntryList);
}

BOOL EntryCompareDlg::OnInitDialog()
{
    return TW_GUARDED("EntryCompareDlg::OnInitDialog()")
    {
        // Goes first because the data exchange ties m_EntryList to its control, and the list calls
        // below need that window.
        CDialog::OnInitDialog();
        SetWindowText(CString(L"Compare Entries - ") + m_name);
        // The dialog is opened again and again; its columns are made once.
        if (Header_GetItemCount(m_EntryList.GetHeaderCtrl()) == 0) {
            const int position = PositionColumnWidth();
            m_EntryList.InsertColumn(0, L"Entry", LVCFMT_LEFT, EntryColumnWidth());
            m_EntryList.InsertColumn(1, L"Left", LVCFMT_RIGHT, position);
            m_EntryList.InsertColumn(2, L"Right", LVCFMT_RIGHT, position);
            m_EntryList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
        }
        GrowWithDialog(IDC_ENTRY_LIST);
        // Rows left from an earlier opening would otherwise stay below the new ones.
        m_EntryList.DeleteAllItems();
        int row = 0;
        for (const EntryRow& entry : m_comparison.rows) {
            int item = m_EntryList.InsertItem(row++, EntryDisplayText(entry.entry));
            CString position;
            // A position of 0 leaves its cell blank: left 2 and right 0 show "2" under Left and
            // nothing under Right.
            if (entry.left) {
                position.Format(L"%d", entry.left);
                m_EntryList.SetItemText(item, 1, position);
            }
            if (entry.right) {
                position.Format(L"%d", entry.right);
                m_EntryList.SetItemText(item, 2, position);
            }
        }
        SetDlgItemText(IDC_ENTRY_COUNTS, EntryCountsText(m_comparison));
        return TRUE;
    };
}

int EntryCompareDlg::PositionColumnWidth() const { return ScaledForScreen(60); }

int EntryCompareDlg::EntryColumnWidth() const
{
    // The entries take what the positions leave of the list's width.
    RECT area{};
    m_EntryList.GetClientRect(&area);
    // Room for a vertical scroll bar is always set aside. Unscaled, a list 500 wide with a 17 wide
    // bar gives 500 - 120 - 17 = 363; one 200 wide gives 63, which the minimum raises to 100.
    int entry = area.right - area.left - 2 * PositionColumnWidth() - ::GetSystemMetrics(SM_CXVSCROLL);
    return std::max(entry, ScaledForScreen(100));
}

LRESULT EntryCompareDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    // The base class has handled the message by now, so any resizing it did to the list counts in
    // the new width. WM_SIZE can also come before the list has its window or its columns, hence
    // the two tests.
    if (message == WM_SIZE && m_EntryList.m_hWnd && Header_GetItemCount(m_EntryList.GetHeaderCtrl()) > 0)
        m_EntryList.SetColumnWidth(0, EntryColumnWidth());
    return result;
}

BOOL EntryCompareDlg::EntryList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // The order of the tests matters: lParam points to an NMHDR for WM_NOTIFY, so the code is read
    // only after the message is known.
    if (message != WM_NOTIFY || !header || header->code != NM_CUSTOMDRAW)
        return CListCtrl::OnChildNotify(message, wParam, lParam, result);
    NMLVCUSTOMDRAW* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // Each answer asks for the next step: the list's prepaint asks for a call per item, and the
    // item's asks for one per subitem, so the colour reaches all three columns.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT:
        draw->clrText = m_owner.RowColour(static_cast<int>(draw->nmcd.dwItemSpec));
        *result = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        draw->clrText = m_owner.RowColour(static_cast<int>(draw->nmcd.dwItemSpec));
        *result = CDRF_DODEFAULT;
        break;
    default: *result = CDRF_DODEFAULT; break;
    }
    return TRUE;
}

BOOL EntryCompareDlg::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<EntryCompareDlg> commands[] = {
        {IDC_ENTRY_COPY, &EntryCompareDlg::OnBnClickedCopy, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

void EntryCompareDlg::OnBnClickedCopy()
{
    // The text is built from the stored comparison, not read back from the list.
    TW_GUARDED("EntryCompareDlg::OnBnClickedCopy()")
    {
        // As Copy to Clipboard: a clipboard another program holds gets nothing.
        WriteClipboardText(EntryComparisonText(m_comparison));
    };
}

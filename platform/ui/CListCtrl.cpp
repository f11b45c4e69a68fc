/*
 * Turns method calls into list view messages, packing arguments into the structures the control
 * expects and casting its replies back. Calls made without a window send nothing and return a
 * neutral value: 0, FALSE, null or an empty string, or -1 from the insert, search, hit-test and
 * selection mark calls. The text overloads build on each other: the short InsertItem forms end in
 * the one taking an LVITEMW, and the CString form of GetItemText loops over the buffer form.
 */
#include "CListCtrl.h"

int CListCtrl::InsertColumn(int column, const wchar_t* heading, int format, int width, int subItem)
{
    TW_ASSERT_WINDOW();
    if (!m_hWnd)
        return -1;
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_TEXT;
    info.fmt = format;
    info.pszText = const_cast<wchar_t*>(heading ? heading : L"");
    // The control reads only the fields named in the mask, so -1 leaves the width or sub-item to
    // the control's default instead of being sent as a value.
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0))) : FALSE;
}

int CListCtrl::GetColumnWidth(int column) const
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, column)) : 0;
}

// Only LVIF_TEXT is set, so the control ignores the zeros passed for state, image and data.
int CListCtrl::InsertItem(int item, const wchar_t* text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(const LVITEMW* item)
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item))) : -1;
}

int CListCtrl::InsertItem(UINT mask, int item, const wchar_t* text, UINT state, UINT stateMask, int image, LPARAM data)
{
    LVITEMW info{};
    info.mask = mask;
    info.iItem = item;
    // The cast only satisfies the structure's non-const field; the control does not write through
    // it on insertion. A null text becomes an empty one.
    info.pszText = const_cast<wchar_t*>(text ? text : L"");
    info.state = state;
    info.stateMask = stateMask;
    info.iImage = image;
    info.lParam = data;
    return InsertItem(&info);
}

BOOL CListCtrl::SetItemText(int item, int subItem, const wchar_t* text)
{
    TW_ASSERT_WINDOW();
    if (!m_hWnd)
        return FALSE;
    LVITEMW info{};
    // The row goes in wParam, so only the sub-item and the text need filling in; sub-item 0 is the
    // row's own label.
    info.iSubItem = subItem;
    info.pszText = const_cast<wchar_t*>(text ? text : L"");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::GetItemText(int item, int subItem, wchar_t* buffer, int length) const
{
    TW_ASSERT_WINDOW();
    if (!m_hWnd || !buffer || length <= 0)
        return 0;
    LVITEMW info{};
    info.iSubItem = subItem;
    info.pszText = buffer;
    info.cchTextMax = length;
    // Leaves an empty string in the buffer should the control write nothing.
    buffer[0] = 0;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&info)));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    CString text;
    TW_ASSERT_WINDOW();
    if (!m_hWnd)
        return text;
    // The control gives no length up front: grow the buffer while the text fills it.
    for (int size = 256;; size *= 2) {
        wchar_t* buffer = text.GetBufferSetLength(size);
        int copied = GetItemText(item, subItem, buffer, size);
        // A result of size - 1 may be an exact fit or a cut text, so only a shorter one is taken
        // as complete. A text of 300 characters first returns 255 of 256, then 300 of 512, and is
        // done. At 16,777,216 characters the growth stops and the text is returned as far as it
        // was read.
        if (copied < size - 1 || size >= (1 << 24)) {
            // Cuts the string from the buffer's size back to the characters actually copied.
            text.ReleaseBuffer(copied);
            return text;
        }
    }
}

int CListCtrl::GetItemCount() const
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<int>(SendMessage(LVM_GETITEMCOUNT)) : 0;
}

BOOL CListCtrl::DeleteItem(int item)
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<BOOL>(SendMessage(LVM_DELETEITEM, item)) : FALSE;
}

BOOL CListCtrl::DeleteAllItems()
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)) : FALSE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    TW_ASSERT_WINDOW();
    // Only the state bits named in mask are returned.
    return m_hWnd ? static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, item, mask)) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    TW_ASSERT_WINDOW();
    if (!m_hWnd)
        return FALSE;
    LVITEMW info{};
    info.state = state;
    // Bits outside the mask keep their value: state 0 with mask LVIS_SELECTED deselects a row and
    // changes nothing else.
    info.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::GetNextItem(int item, int flags) const
{
    TW_ASSERT_WINDOW();
    // The search starts after item, which is itself left out; -1 starts at the beginning. With
    // rows 2 and 5 selected, LVNI_SELECTED and repeated calls give 2, 5 and then -1.
    return m_hWnd ? static_cast<int>(SendMessage(LVM_GETNEXTITEM, item, MAKELPARAM(flags, 0))) : -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)) : 0;
}

int CListCtrl::GetSelectionMark() const
{
    TW_ASSERT_WINDOW();
    // The mark is the row from which a Shift selection extends; it need not be selected itself.
    return m_hWnd ? static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)) : -1;
}

int CListCtrl::SetSelectionMark(int item)
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, item)) : -1;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partialOK)
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, item, partialOK)) : FALSE;
}

int CListCtrl::GetTopIndex() const
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<int>(SendMessage(LVM_GETTOPINDEX)) : 0;
}

void CListCtrl::SetItemCountEx(int count, DWORD flags)
{
    TW_ASSERT_WINDOW();
    if (m_hWnd)
        SendMessage(LVM_SETITEMCOUNT, count, flags);
}

DWORD CListCtrl::SetExtendedStyle(DWORD styles)
{
    TW_ASSERT_WINDOW();
    // A mask of 0 replaces the whole set of extended styles, so to add one, combine it with
    // GetExtendedStyle first.
    return m_hWnd ? static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, styles)) : 0;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    TW_ASSERT_WINDOW();
    return m_hWnd ? static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)) : 0;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const
{
    TW_ASSERT_WINDOW();
    if (!m_hWnd || !rect)
        return FALSE;
    // The left field carries the wanted part of the row (an LVIR_ code) in, and the control
    // overwrites it with the result.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(rect)));
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const
{
    TW_ASSERT_WINDOW();
    // The caller fills in info->pt, in the list's client coordinates; the control writes the row
    // and column found back into info.
    return m_hWnd ? static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info))) : -1;
}

BOOL CListCtrl::Scroll(SIZE size)
{
    TW_ASSERT_WINDOW();
    // The size is a distance relative to the present position, not a target.
    return m_hWnd ? static_cast<BOOL>(SendMessage(LVM_SCROLL, size.cx, size.cy)) : FALSE;
}

BOOL CListCtrl::RedrawItems(int first, int last)
{
    TW_ASSERT_WINDOW();
    // Both ends are included. The rows are only marked for repainting, which happens with the next
    // WM_PAINT.
    return m_hWnd ? static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, first, last)) : FALSE;
}

HWND CListCtrl::GetHeaderCtrl() const
{
    TW_ASSERT_WINDOW();
    // The header is a child of the list and goes with it, so the caller must not destroy it.
    return m_hWnd ? reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)) : nullptr;
}

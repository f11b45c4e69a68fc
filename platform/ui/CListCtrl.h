// CListCtrl: wraps a list view it does not own; each call checks the handle and sends
// one message (named beside it). A class derived from it (a list with custom draw)
// receives its own notifications back through OnChildNotify once it is bound with
// DDX_Control or SubclassWindow.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CListCtrl : public CWnd {
public:
    // LVM_INSERTCOLUMNW; the index of the new column or -1.
    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    // LVM_SETCOLUMNWIDTH (LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER too)
    BOOL SetColumnWidth(int column, int width);
    // LVM_GETCOLUMNWIDTH
    int GetColumnWidth(int column) const;

    // LVM_INSERTITEMW; the index of the new row or -1.
    int InsertItem(int item, const wchar_t* text);
    int InsertItem(const LVITEMW* item);
    int InsertItem(UINT mask, int item, const wchar_t* text, UINT state, UINT stateMask, int image, LPARAM data);
    // LVM_SETITEMTEXTW
    BOOL SetItemText(int item, int subItem, const wchar_t* text);
    // LVM_GETITEMTEXTW (sent again with a larger buffer while the text fills it)
    CString GetItemText(int item, int subItem) const;
    int GetItemText(int item, int subItem, wchar_t* buffer, int length) const;
    // LVM_GETITEMCOUNT
    int GetItemCount() const;
    // LVM_DELETEITEM
    BOOL DeleteItem(int item);
    // LVM_DELETEALLITEMS
    BOOL DeleteAllItems();
    // LVM_GETITEMSTATE
    UINT GetItemState(int item, UINT mask) const;
    // LVM_SETITEMSTATE (item -1: every row)
    BOOL SetItemState(int item, UINT state, UINT mask);
    // LVM_GETNEXTITEM
    int GetNextItem(int item, int flags) const;
    // LVM_GETSELECTEDCOUNT
    UINT GetSelectedCount() const;
    // LVM_GETSELECTIONMARK / LVM_SETSELECTIONMARK
    int GetSelectionMark() const;
    int SetSelectionMark(int item);
    // LVM_ENSUREVISIBLE
    BOOL EnsureVisible(int item, BOOL partialOK);
    // LVM_GETTOPINDEX
    int GetTopIndex() const;
    // LVM_SETITEMCOUNT (the row count of an owner-data list, or room for rows)
    void SetItemCountEx(int count, DWORD flags = LVSICF_NOINVALIDATEALL);
    // LVM_SETEXTENDEDLISTVIEWSTYLE; the previous extended styles.
    DWORD SetExtendedStyle(DWORD styles);
    // LVM_GETEXTENDEDLISTVIEWSTYLE
    DWORD GetExtendedStyle() const;
    // LVM_GETITEMRECT
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    // LVM_SUBITEMHITTEST
    int SubItemHitTest(LVHITTESTINFO* info) const;
    // LVM_SCROLL (pixels; in report view dy is rounded to whole rows)
    BOOL Scroll(SIZE size);
    // LVM_REDRAWITEMS
    BOOL RedrawItems(int first, int last);
    // LVM_GETHEADER
    HWND GetHeaderCtrl() const;
};

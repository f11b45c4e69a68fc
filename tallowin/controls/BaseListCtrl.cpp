#include "BaseListCtrl.h"

#include "EditEx.h"
#include "ExceptionGuard.h"

#include <windowsx.h>

namespace {

const UINT kEditorId = 100;
// The editor reaches past the column so a path longer than it stays visible.
const int kEditorExtraWidth = 50;

} // namespace

BaseListCtrl::~BaseListCtrl() { DropEditor(); }

void BaseListCtrl::DropEditor()
{
    delete m_pEditor;
    m_pEditor = nullptr;
}

LRESULT BaseListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_DESTROY:
        // The editor is a child of the list and goes with it.
        DropEditor();
        return CListCtrl::WindowProc(message, wParam, lParam);
    default: return CListCtrl::WindowProc(message, wParam, lParam);
    }
}

BOOL BaseListCtrl::GetSubItemRect(int item, int subItem, int area, RECT& rect) const
{
    if (!m_hWnd)
        return FALSE;
    if (subItem == 0)
        return GetItemRect(item, &rect, static_cast<UINT>(area));
    rect = RECT{area, subItem, 0, 0};
    return static_cast<BOOL>(
        SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect)));
}

void BaseListCtrl::OnLButtonDblClk(UINT flags, POINT point)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    // The list's own handling selects the row first.
    Default();
    if (hit.iItem < 0)
        return;
    RECT rect{};
    if (!GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_LABEL, rect))
        return;
    rect.right = rect.left + GetColumnWidth(0) + kEditorExtraWidth;
    EditSubItem(hit.iItem, hit.iSubItem, rect);
}

void BaseListCtrl::CommitEdit(const CString& text)
{
    if (m_nEditItem < 0)
        return;
    SetItemText(m_nEditItem, m_nEditSubItem, text);
    if (m_committed)
        m_committed(m_nEditItem, m_nEditSubItem);
}

void BaseListCtrl::EditSubItem(int item, int subItem, const RECT& rect)
{
    TW_GUARDED("BaseListCtrl::EditSubItem()")
    {
        if (m_pEditor) {
            // Taking the focus makes the old editor commit into the cell it was opened on.
            SetFocus();
            DropEditor();
        }
        m_nEditItem = item;
        m_nEditSubItem = subItem;
        m_rcEdit = rect;
        EditEx* editor = new EditEx;
        if (!editor->CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rect,
                              this, kEditorId)) {
            delete editor;
            return;
        }
        m_pEditor = editor;
        editor->ShowWindow(SW_SHOW);
        // The whole text, longer than the editor if need be.
        CString text = GetItemText(item, subItem);
        editor->SetFont(GetFont());
        editor->SetWindowText(text);
        editor->SetSel(0, -1);
        editor->SetFocus();
    };
}

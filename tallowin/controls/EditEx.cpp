#include "EditEx.h"

#include "BaseListCtrl.h"
#include "ExceptionGuard.h"

LRESULT EditEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_GETDLGCODE: {
        // Enter belongs to the editor, not to the dialog's default button.
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            return DLGC_WANTALLKEYS | CEdit::WindowProc(message, wParam, lParam);
        return CEdit::WindowProc(message, wParam, lParam);
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            if (HWND list = ::GetParent(m_hWnd))
                ::SetFocus(list);
            return 0;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    case WM_CHAR:
        // The Enter that committed would otherwise beep.
        if (wParam == L'\r')
            return 0;
        return CEdit::WindowProc(message, wParam, lParam);
    default: return CEdit::WindowProc(message, wParam, lParam);
    }
}

void EditEx::OnKillFocus(HWND newFocus)
{
    TW_GUARDED("EditEx::OnKillFocus()")
    {
        Default();
        CString text = GetWindowText();
        BaseListCtrl* list = dynamic_cast<BaseListCtrl*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
        if (list)
            list->CommitEdit(text);
        // Hidden and disabled, it takes no input until the next edit drops it.
        ShowWindow(SW_HIDE);
        EnableWindow(FALSE);
    };
}

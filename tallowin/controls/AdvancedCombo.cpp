/*
 * When Enter goes down, hands the linked view this box's control id and current text before the
 * base class sees the key.
 */
#include "AdvancedCombo.h"

#include "ExceptionGuard.h"

BOOL AdvancedCombo::PreTranslateMessage(MSG* msg)
{
    TW_GUARDED("AdvancedCombo::PreTranslateMessage()")
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_pView)
            m_pView->LoadFileOnKeyPress(GetDlgCtrlID(), GetWindowText());
    };
    // Enter goes on to the usual processing.
    return CComboBox::PreTranslateMessage(msg);
}

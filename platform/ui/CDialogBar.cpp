/*
 * Makes a bar from a dialog template: Create builds the child dialog, subclasses it, records its
 * size and joins the layout if the parent is a frame. Updating walks the child controls and sends
 * each one with a usable id along the command route through a ControlCmdUI. Of the keyboard
 * messages, only Enter and Tab inside the bar are offered to the dialog manager.
 */
#include "CDialogBar.h"

#include "CFrameWnd.h"

namespace {

// Enables one control of the bar.
class ControlCmdUI : public CCmdUI {
public:
    explicit ControlCmdUI(HWND control) : control_(control) {}
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        // The argument is reduced to TRUE or FALSE before comparing, since any non-zero value
        // means on; the window is touched only for a real change.
        if (::IsWindowEnabled(control_) != (on ? TRUE : FALSE))
            ::EnableWindow(control_, on);
    }
    void SetCheck(int check) override
    {
        m_bCheckChanged = TRUE;
        ::SendMessageW(control_, BM_SETCHECK, check, 0);
    }

private:
    HWND control_;
};

} // namespace

CDialogBar::~CDialogBar()
{
    // The window goes while the object is still whole, so messages sent during destruction still
    // reach this class's overrides.
    if (m_hWnd)
        DestroyWindow();
}

INT_PTR CALLBACK CDialogBar::StaticBarProc(HWND, UINT, WPARAM, LPARAM)
{
    // A bar takes no focus when it is made; everything else runs through WindowProc.
    return FALSE;
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    if (!parent || !parent->m_hWnd || m_hWnd)
        return FALSE;
    HWND hwnd = ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(templateId), parent->m_hWnd,
                                     &CDialogBar::StaticBarProc, 0);
    if (!hwnd)
        return FALSE;
    // Until this succeeds the object does not own the window, so a failure has to destroy it by
    // hand.
    if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    m_ownsWindow = true;
    ::SetWindowLongPtrW(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    // Measured before any layout: a window from top 100 to bottom 128 gives cy 28, which
    // CalcHeight then returns for any width.
    m_sizeDefault = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    ::ShowWindow(hwnd, SW_SHOWNA);
    AttachToFrame(parent, style);
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(child);
        // Static labels usually have the id -1, which can also read back as 0xFFFF; they stand for
        // no command.
        if (id <= 0 || id == 0xFFFF)
            continue;
        ControlCmdUI ui(child);
        ui.m_nID = static_cast<UINT>(id);
        ui.DoUpdate(target, FALSE);
    }
}

BOOL CDialogBar::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP && msg->message != WM_CHAR)
        return FALSE;
    if (msg->wParam != VK_RETURN && msg->wParam != VK_TAB)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

/*
 * Creates dialogs from resource templates, exchanges their data with members and rearranges their
 * items on resize. DoModal passes the dialog to the modal host; CreateModalWindow makes the
 * window, and StaticDialogProc binds it to the object and runs OnInitDialog before creation
 * returns. EndDialog only records the result and wakes the loop or hides the window, so destroying
 * is a separate step in DestroyModalWindow. GrowWithDialog stores the designed layout, and WM_SIZE
 * replays it through ArrangeAnchored.
 */
#include "CDialog.h"

#include <algorithm>

#include "CException.h"
#include "ModalHost.h"
#include "ScreenScale.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

const DLGTEMPLATE* CDialog::FindTemplate(UINT templateId) const
{
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceW(instance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    return loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}

HWND CDialog::CreateFromTemplate(HWND owner)
{
    if (m_hWnd)
        return nullptr;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(m_templateId);
    if (!dialogTemplate)
        return nullptr;
    HWND hwnd = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), dialogTemplate, owner, &CDialog::StaticDialogProc,
                                             reinterpret_cast<LPARAM>(this));
    // Ownership is taken only when WM_INITDIALOG has bound this very window to the object.
    if (hwnd && m_hWnd == hwnd)
        m_ownsWindow = true;
    return hwnd;
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only WM_INITDIALOG is ours here: after it the window is subclassed and every
    // message reaches WindowProc before it gets to the system's dialog procedure, which
    // calls back here for its own default handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* dialog = reinterpret_cast<CDialog*>(lParam);
    if (!dialog || !dialog->SubclassWindow(hwnd))
        return TRUE;
    // m_current holds WM_INITDIALOG only while OnInitDialog runs; the earlier value is put back
    // even after an exception, as both handlers fall through.
    MSG outer = dialog->m_current;
    dialog->m_current = MSG{hwnd, message, wParam, lParam, 0, {}};
    BOOL focus = TRUE;
    // Exceptions end here, because they must not unwind through the system's dialog code that
    // called this procedure.
    try {
        focus = dialog->OnInitDialog();
    } catch (CException* e) {
        e->Delete();
        ::OutputDebugStringW(L"Tallowin platform: exception stopped at OnInitDialog\n");
    } catch (...) {
        ::OutputDebugStringW(L"Tallowin platform: exception stopped at OnInitDialog\n");
    }
    dialog->m_current = outer;
    // A dialog drawn larger than the screen (a large scale on a small screen) opens
    // at the work area's size; one that reaches past it is moved inside.
    FitIntoWorkArea(hwnd);
    return focus;
}

void CDialog::GrowWithDialog(int itemId)
{
    HWND list = ::GetDlgItem(m_hWnd, itemId);
    if (!list)
        return;
    m_anchored.clear();
    // The items stand where the template puts them, in a client area of the
    // template's size, even when the window was made smaller than that (a window is
    // never made larger than the screen).
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT designed{0, 0, 0, 0};
    if (const DLGTEMPLATE* dialogTemplate = FindTemplate(m_templateId)) {
        const WORD* words = reinterpret_cast<const WORD*>(dialogTemplate);
        // An extended template has 0xFFFF in its second word and keeps width and height in words
        // 11 and 12; a plain one keeps them in words 7 and 8. They are dialog units until
        // MapDialogRect turns them into pixels.
        const bool extended = words[1] == 0xFFFF;
        designed.right = static_cast<short>(words[extended ? 11 : 7]);
        designed.bottom = static_cast<short>(words[extended ? 12 : 8]);
        ::MapDialogRect(m_hWnd, &designed);
    }
    // Without a usable template size the current client area counts as the designed one, so dx and
    // dy start at zero.
    if (designed.right <= 0 || designed.bottom <= 0)
        designed = client;
    m_designedClient = SIZE{designed.right, designed.bottom};
    RECT window = designed;
    ::AdjustWindowRectEx(&window, static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)));
    m_designedWindow = SIZE{window.right - window.left, window.bottom - window.top};
    auto rectOf = [this](HWND item) {
        RECT r{};
        ::GetWindowRect(item, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT grows = rectOf(list);
    // With a list at x 10 to 210 the middle is 110. A button below it at 160 to 200 has its centre
    // at 180 and moves right and down; one at 10 to 50 only moves down; a line at 10 to 210 has
    // its centre at 110, not past the middle, so it widens.
    const LONG middle = (grows.left + grows.right) / 2;
    for (HWND item = ::GetWindow(m_hWnd, GW_CHILD); item; item = ::GetWindow(item, GW_HWNDNEXT)) {
        RECT at = rectOf(item);
        Anchored anchored{item, at, item == list, false, false, false};
        if (item != list) {
            anchored.down = at.top >= grows.bottom;
            anchored.right = at.left >= grows.right || (anchored.down && (at.left + at.right) / 2 > middle);
            // A line below the list as wide as it is as wide as the list stays.
            anchored.widens = anchored.down && !anchored.right && at.right >= grows.right;
        }
        if (anchored.grows || anchored.right || anchored.down)
            m_anchored.push_back(anchored);
    }
    ArrangeAnchored(client.right, client.bottom);
}

void CDialog::ArrangeAnchored(int width, int height)
{
    if (m_anchored.empty())
        return;
    // Offsets are measured from the designed size, not the last one, so repeated resizing adds up
    // no error. A 300 by 200 design shown at 340 by 180 gives dx 40 and dy -20: the list gets 40
    // wider and 20 shorter.
    const int dx = width - m_designedClient.cx;
    const int dy = height - m_designedClient.cy;
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(m_anchored.size()));
    for (const Anchored& a : m_anchored) {
        RECT r = a.designed;
        if (a.grows) {
            r.right += dx;
            r.bottom += dy;
        } else {
            if (a.widens)
                r.right += dx;
            if (a.right)
                ::OffsetRect(&r, dx, 0);
            if (a.down)
                ::OffsetRect(&r, 0, dy);
        }
        const int w = std::max<int>(r.right - r.left, 0);
        const int h = std::max<int>(r.bottom - r.top, 0);
        // A failed DeferWindowPos returns null; the check then skips the remaining moves and
        // EndDeferWindowPos.
        if (moves)
            moves = ::DeferWindowPos(moves, a.item, nullptr, r.left, r.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves)
        ::EndDeferWindowPos(moves);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // A minimised window reports a client area of no size, which would collapse the items.
        if (wParam != SIZE_MINIMIZED)
            ArrangeAnchored(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_GETMINMAXINFO: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Made smaller, the list keeps some of its rows and the buttons stay apart.
        if (!m_anchored.empty()) {
            // Half the designed window is the floor, and a larger limit already set wins: a 600 by
            // 400 design allows no less than 300 by 200.
            MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, m_designedWindow.cx / 2);
            limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, m_designedWindow.cy / 2);
        }
        return result;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : AfxGetSafeOwner();
    return GetModalHost().RunDialog(*this, owner);
}

HWND CDialog::CreateModalWindow(HWND owner)
{
    // State is reset before creation because OnInitDialog runs inside it and may call EndDialog;
    // resetting later would lose that result.
    m_modal = true;
    m_modalEnded = FALSE;
    m_modalResult = -1;
    HWND hwnd = CreateFromTemplate(owner);
    if (!hwnd)
        m_modal = false;
    return hwnd;
}

void CDialog::DestroyModalWindow()
{
    m_modal = false;
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    m_modalEnded = TRUE;
    if (m_modal) {
        // Wakes a modal loop waiting in GetMessage.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd) {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    // Pointers to virtual methods call the derived class's override, so replacing OnOK or OnCancel
    // needs no table of its own.
    static const CommandEntry<CDialog> commands[] = {
        {IDOK, &CDialog::OnOK, nullptr},
        {IDCANCEL, &CDialog::OnCancel, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CWnd::OnOwnCmdMsg(id, code, ui);
}

// IsDialogMessageW dispatches what it handles, so TRUE means the message is finished with.
BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Tab, arrow keys, Enter and Escape move and press as in any dialog.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return ::IsDialogMessageW(m_hWnd, msg);
    return FALSE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // An already bound control is skipped, so later exchanges in either direction leave the
    // binding alone.
    if (control.m_hWnd || !dx || !dx->m_pDlgWnd)
        return;
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    if (!dx || !dx->m_pDlgWnd)
        return;
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (!item)
        return;
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = item; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        // The first item's own WS_GROUP must not end its group at once.
        if (button != item && (::GetWindowLongW(button, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls in the group take no index: for radio, label, radio the second radio
        // button is 1.
        if (!(::SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageW(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

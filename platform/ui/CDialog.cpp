/*
 * Builds dialogs from resource templates and runs them through the modal host. CreateModalWindow
 * resets the result and creates the window; during that call WM_INITDIALOG binds the handle to the
 * object and OnInitDialog fills the controls. EndDialog only records the result and wakes the
 * loop, and the window stays until DestroyModalWindow. Data exchange goes through DoDataExchange
 * in both directions, with the direction carried by CDataExchange.
 */
#include "CDialog.h"

#include "CException.h"
#include "ModalHost.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

const DLGTEMPLATE* CDialog::FindTemplate(UINT templateId) const
{
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceW(instance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    if (!resource)
        return nullptr;
    // The locked pointer stays valid while the module is loaded, so nothing is freed here.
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
    // StaticDialogProc has already run inside the creation call, so the handles match only if
    // subclassing succeeded; only then does this object own the window.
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
    MSG outer = dialog->m_current;
    dialog->m_current = MSG{hwnd, message, wParam, lParam, 0, {}};
    // Stays TRUE if OnInitDialog throws, so the system then sets the default focus. The exception
    // is stopped here because it must not pass through the system's calling code.
    BOOL focus = TRUE;
    try {
        focus = dialog->OnInitDialog();
    } catch (CException* e) {
        e->Delete();
        ::OutputDebugStringW(L"Tallowin platform: exception stopped at OnInitDialog\n");
    } catch (...) {
        ::OutputDebugStringW(L"Tallowin platform: exception stopped at OnInitDialog\n");
    }
    dialog->m_current = outer;
    return focus;
}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : AfxGetSafeOwner();
    return GetModalHost().RunDialog(*this, owner);
}

HWND CDialog::CreateModalWindow(HWND owner)
{
    // Reset before creation, because OnInitDialog runs inside it and may already call EndDialog;
    // resetting afterwards would lose that result.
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
    // Cleared before the window goes, so an EndDialog call made during destruction no longer posts
    // to a modal loop.
    m_modal = false;
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

void CDialog::EndDialog(int result)
{
    // Result and flag are stored before the wake-up is posted, so a loop that wakes finds both
    // set.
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
    static const CommandEntry<CDialog> commands[] = {
        {IDOK, &CDialog::OnOK, nullptr},
        {IDCANCEL, &CDialog::OnCancel, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CWnd::OnOwnCmdMsg(id, code, ui);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Tab, arrow keys, Enter and Escape move and press as in any dialog.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return ::IsDialogMessageW(m_hWnd, msg);
    return FALSE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd || !dx || !dx->m_pDlgWnd)
        return;
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

// Walks the siblings from item id to the next group. Controls that are not radio buttons are
// skipped without being counted: with radio A, a label and radio B, saving with B checked gives 1,
// and loading 1 checks B and unchecks A. Loading -1 unchecks both.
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
        // The first button normally carries WS_GROUP itself, so only a later one can end the
        // group.
        if (button != item && (::GetWindowLongW(button, GWL_STYLE) & WS_GROUP))
            break;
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

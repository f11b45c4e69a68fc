#include "CFormView.h"

#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"

CFormView::CFormView(UINT templateId) : m_templateId(templateId) {}

INT_PTR CALLBACK CFormView::StaticFormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only WM_INITDIALOG is ours here: from then on the window is subclassed and every
    // message reaches WindowProc first.
    if (message != WM_INITDIALOG)
        return FALSE;
    CFormView* view = reinterpret_cast<CFormView*>(lParam);
    if (view)
        view->SubclassWindow(hwnd);
    return FALSE;
}

BOOL CFormView::Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, void* context)
{
    if (m_hWnd || !parent || !parent->m_hWnd)
        return FALSE;
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceW(instance, MAKEINTRESOURCEW(m_templateId), RT_DIALOG);
    HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
    const DLGTEMPLATE* dialogTemplate = loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
    if (!dialogTemplate)
        return FALSE;
    HWND hwnd = ::CreateDialogIndirectParamW(instance, dialogTemplate, parent->m_hWnd, &CFormView::StaticFormProc,
                                             reinterpret_cast<LPARAM>(this));
    if (!hwnd)
        return FALSE;
    if (m_hWnd != hwnd) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    m_ownsWindow = true;
    // The template may say otherwise: a form is always a child of its frame.
    DWORD current = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
    DWORD wanted = (current & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD | (style & WS_VISIBLE);
    ::SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    ::SetWindowLongPtrW(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
    ::SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | ((style & WS_VISIBLE) ? SWP_SHOWWINDOW : 0));
    // A dialog's WM_CREATE comes before the form is bound: join the document here.
    auto* creation = static_cast<CCreateContext*>(context);
    if (creation && creation->m_pCurrentDoc)
        creation->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CFormView::PreTranslateMessage(MSG* msg)
{
    // Tab and the arrow keys move between the form's controls as in a dialog. The
    // frame's accelerators come first: the dialog manager would take their keys.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd) {
        CFrameWnd* frame = GetParentFrame();
        if (frame && frame->PreTranslateMessage(msg))
            return TRUE;
        return ::IsDialogMessageW(m_hWnd, msg);
    }
    return FALSE;
}

/*
 * Ties a child window to a document for as long as the view object lives. Create hands the context
 * on to WM_CREATE, where OnCreate adds the view to the document; the destructor takes it out
 * again. Painting goes to OnDraw, and mouse activation makes the view its frame's active one.
 */
#include "CView.h"

#include "CDC.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id, void* context)
{
    if (!className)
        className = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

int CView::OnCreate(LPCREATESTRUCTW createStruct)
{
    auto* context = static_cast<CCreateContext*>(createStruct->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

CFrameWnd* CView::GetParentFrame() const
{
    // The walk starts at the parent and passes over windows that are unbound or bound to an object
    // of another class.
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd; hwnd = ::GetParent(hwnd)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hwnd)))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnUpdate(CView* sender, LPARAM hint)
{
    // InvalidateRect on a null handle would repaint all windows on the desktop, so a view without
    // a window is skipped.
    if (m_hWnd)
        Invalidate(TRUE);
}

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    if (OnOwnCmdMsg(id, code, ui))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        OnDraw(&dc);
        return 0;
    }
    case WM_MOUSEACTIVATE: {
        LRESULT result = Default();
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetActiveView(this, FALSE);
        return result;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// CallWindowProcOf calls this last, once the window is unbound, so a view must be made with new
// and not be touched after its window is gone.
void CView::PostNcDestroy() { delete this; }

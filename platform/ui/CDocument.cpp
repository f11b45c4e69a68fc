/*
 * Holds a document's title, path, modified flag and views, and keeps the view links two-way:
 * adding or removing a view changes the list and the view's back pointer together. A title change
 * is passed on to the frame of each view. Removing the last view may delete the document, so a
 * caller must not use it afterwards without knowing that it survived.
 */
#include "CDocument.h"

#include "CDocTemplate.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "ModalHost.h"

#include <algorithm>

CDocument::~CDocument()
{
    // The views are not owned; their back pointers are cleared so that none is left dangling.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    SetTitle(L"Untitled");
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const wchar_t* path)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    SetPathName(path);
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString question = L"Save changes to " + m_strTitle + L"?";
    // The layer's documents hold nothing to write: only Cancel keeps the frame open.
    return AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION) != IDCANCEL;
}

void CDocument::SetTitle(const wchar_t* title)
{
    m_strTitle = title ? title : L"";
    for (CView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(const wchar_t* path)
{
    m_strPathName = path ? path : L"";
    CString title = m_strPathName;
    // The later separator of either kind wins: in "C:\docs/a.txt" they are at 2 and 7, so the
    // title starts at 8, "a.txt". With neither, both searches give -1 and the whole path is the
    // title.
    int slash = std::max(title.ReverseFind(L'\\'), title.ReverseFind(L'/'));
    if (slash >= 0)
        title = title.Mid(slash + 1);
    SetTitle(title);
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
    // Must stay the last step, since no member may be touched after it.
    if (m_views.empty() && m_bAutoDelete)
        delete this;
}

CView* CDocument::GetView(int index) const { return index >= 0 && index < GetViewCount() ? m_views[index] : nullptr; }

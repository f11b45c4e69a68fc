// CDocument: the data behind the views. It lives while it has views: removing the
// last one deletes it (its template is told first).
#pragma once

#include "CCmdTarget.h"
#include "CString.h"

#include <vector>

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // A new, empty document: DeleteContents, not modified, titled "Untitled".
    virtual BOOL OnNewDocument();
    // A document for path; the layer's documents read nothing.
    virtual BOOL OnOpenDocument(const wchar_t* path);
    virtual void DeleteContents() {}
    // TRUE when the frame may close; asks about unsaved changes when modified.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(class CFrameWnd* frame) { return SaveModified(); }

    void SetTitle(const wchar_t* title);
    const CString& GetTitle() const { return m_strTitle; }
    void SetPathName(const wchar_t* path);
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    CView* GetView(int index) const;

    // Deleted with its last view.
    BOOL m_bAutoDelete = TRUE;

private:
    friend class CDocTemplate;
    friend class CSingleDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
};

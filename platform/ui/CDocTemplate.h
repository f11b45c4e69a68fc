// Document templates: which document, frame and view classes make up a document
// window, and the resource id of the frame's menu, accelerators and icon.
#pragma once

#include "CString.h"

#include <windows.h>

#include <functional>

class CDocument;
class CFrameWnd;
class CView;

using DocumentFactory = std::function<CDocument*()>;
using FrameFactory = std::function<CFrameWnd*()>;
using ViewFactory = std::function<CView*()>;

// What a frame needs while it is created, passed as CREATESTRUCT::lpCreateParams:
// the view to make and the document it shows.
struct CCreateContext {
    ViewFactory m_newView;
    CDocument* m_pCurrentDoc = nullptr;
    class CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CDocTemplate {
public:
    CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // A new document when path is null (else a document for that path), in a frame
    // with its view, initial update done. Null on failure.
    virtual CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) = 0;
    virtual int GetDocumentCount() const = 0;
    virtual CDocument* GetDocument(int index) const = 0;
    virtual void RemoveDocument(CDocument* document) = 0;

    CDocument* CreateNewDocument();
    // The frame of document, loaded from the template's resources. Null on failure.
    CFrameWnd* CreateNewFrame(CDocument* document);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);

protected:
    UINT m_nIDResource;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
};

// One document at a time: a second "new" empties and reuses the document and its
// frame, and the views see their initial update again.
class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) override;
    int GetDocumentCount() const override { return m_pOnlyDoc ? 1 : 0; }
    CDocument* GetDocument(int index) const override { return index == 0 ? m_pOnlyDoc : nullptr; }
    void RemoveDocument(CDocument* document) override;

private:
    CDocument* m_pOnlyDoc = nullptr;
};

/*
 * Assembles document windows from three factories and, in the single-document template, keeps at
 * most one document. A first open creates the document, then the frame with the view factory in
 * its creation context, then loads the contents and last runs the initial update. A later open
 * asks about changes, then reloads the same document in its existing frame. Template and document
 * point at each other, and each clears the other's pointer when it is deleted.
 */
#include "CDocTemplate.h"

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_nIDResource(resourceId), m_newDocument(std::move(document)), m_newFrame(std::move(frame)),
      m_newView(std::move(view))
{
}

CDocTemplate::~CDocTemplate() = default;

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* document = m_newDocument ? m_newDocument() : nullptr;
    if (document)
        document->m_pDocTemplate = this;
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    CFrameWnd* frame = m_newFrame ? m_newFrame() : nullptr;
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_newView = m_newView;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    // A frame that fails after its window existed has deleted itself (PostNcDestroy).
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : CDocTemplate(resourceId, std::move(document), std::move(frame), std::move(view))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        CDocument* document = m_pOnlyDoc;
        // Both links are cut before the delete; otherwise the document's destructor would call
        // RemoveDocument on a template that is itself being destroyed.
        m_pOnlyDoc = nullptr;
        document->m_pDocTemplate = nullptr;
        delete document;
    }
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const wchar_t* path, BOOL makeVisible)
{
    if (m_pOnlyDoc) {
        // One document: empty it and show it again in the frame it has.
        CDocument* document = m_pOnlyDoc;
        // Asked before anything is emptied, so a Cancel leaves the open document as it was.
        if (!document->SaveModified())
            return nullptr;
        BOOL ready = path ? document->OnOpenDocument(path) : document->OnNewDocument();
        if (!ready)
            return nullptr;
        // The frame is reached through the first view; without a view the document is still
        // reloaded, but no initial update runs.
        CView* view = document->GetView(0);
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (frame)
            InitialUpdateFrame(frame, document, makeVisible);
        return document;
    }

    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    // Recorded before the frame is made: if the document is deleted meanwhile, RemoveDocument
    // clears this pointer and the failure branch below can tell.
    m_pOnlyDoc = document;
    // The document lives as long as a view of it: until the frame exists it is ours.
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document);
    // Restored at once, so from here on removing the last view deletes the document again.
    document->m_bAutoDelete = TRUE;
    if (!frame) {
        // Deleted only if it is still the registered document; its destructor then clears
        // m_pOnlyDoc through RemoveDocument.
        if (m_pOnlyDoc == document)
            delete document;
        return nullptr;
    }
    BOOL ready = path ? document->OnOpenDocument(path) : document->OnNewDocument();
    if (!ready) {
        // The document is not deleted here, because it goes when its last view is removed.
        frame->DestroyWindow();
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    // Set before the initial update, so code that runs during it already finds a main window; an
    // existing one is kept.
    if (app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

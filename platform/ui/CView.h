// CView: a child window of the frame that shows its document. Views are made by
// their document template and delete themselves when their window goes. Commands
// offered to a view go to its own table, then to its document.
#pragma once

#include "CWnd.h"

class CDC;
class CDocument;
class CFrameWnd;
struct CCreateContext;

// The style of a view in its frame.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE)

class CView : public CWnd {
public:
    CView() = default;
    ~CView() override;

    // A child window of parent; context (may be null) names the document to join.
    BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* context = nullptr) override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame window around the view (null when there is none).
    CFrameWnd* GetParentFrame() const;

    // Once the document is ready; the frame's initial update calls it for each view.
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews).
    virtual void OnUpdate(CView* sender, LPARAM hint);
    // WM_PAINT.
    virtual void OnDraw(CDC* dc) {}

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCTW createStruct) override;
    void PostNcDestroy() override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

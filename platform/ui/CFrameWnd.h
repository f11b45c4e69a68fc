// CFrameWnd: a document's main window: menu, accelerators, icon and title from one
// resource id, its control bars, and the view in the remaining client area.
//
// Command routing: a command that reaches the frame (menu, accelerator, toolbar, a
// bar's control) is offered to the active view (which offers it to its document),
// then to the frame's own table, then to the application. Update handlers are asked
// along the same route when a pop-up menu opens (WM_INITMENUPOPUP) and, for the bars,
// at idle time (OnIdleUpdateCmdUI); a command that nobody handles is disabled.
#pragma once

#include "CWnd.h"

#include <vector>

class CControlBar;
class CDocument;
class CView;
struct CCreateContext;

// Frame style: the title shows "document - application" (stripped before creation).
#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame from resource resourceId: string (title, first "\n" part),
    // menu, accelerators and icon of that id, each when present.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    CDocument* GetActiveDocument() const;
    // Makes the view of context with the given child id; null on failure.
    CWnd* CreateView(CCreateContext* context, UINT id = 59648);

    // Places the bars and the view (child AFX_IDW_PANE_FIRST): the top bars from the
    // top down, the bottom bars from the bottom up, the view in what is left. A bar
    // held by a rebar is left to the rebar.
    virtual void RecalcLayout(BOOL notify = TRUE);
    void EnableDocking(DWORD edges) { m_dwDockEdges = edges; }
    void DockControlBar(CControlBar* bar);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay = FALSE);
    CControlBar* GetControlBar(UINT id) const;

    // First initial update: sets the active view, runs each view's
    // OnInitialUpdate, shows the frame when makeVisible, sets the title.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void ActivateFrame(int showCommand = -1);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);

    // Update handlers of the bars.
    virtual void OnIdleUpdateCmdUI();

    HACCEL m_hAccelTable = nullptr;
    // Unhandled commands are shown disabled.
    BOOL m_bAutoMenuEnable = TRUE;

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCTW createStruct) override;
    // Makes the client area's windows: by default the view of context.
    virtual BOOL OnCreateClient(LPCREATESTRUCTW createStruct, CCreateContext* context);
    // Pop-up menu opening: the items' update handlers.
    virtual void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu);
    virtual void OnClose();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override;

    void OnViewToolbar();
    void OnViewStatusBar();
    void OnUpdateViewToolbar(CCmdUI* ui);
    void OnUpdateViewStatusBar(CCmdUI* ui);
    void OnUpdateKeyIndicator(CCmdUI* ui);

    CString m_strTitle;
    UINT m_nIDHelp = 0;

private:
    friend class CControlBar;
    void ShowPrompt(UINT id);
    std::vector<CControlBar*> m_bars;
    CView* m_pViewActive = nullptr;
    DWORD m_dwDockEdges = 0;
    BOOL m_addToTitle = FALSE;
    BOOL m_initialUpdateDone = FALSE;
    HICON m_icon = nullptr;
};

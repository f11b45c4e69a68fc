// The comparer's main window: the menu, four toolbars and the filter bar in a rebar
// along the top, the status bar, and the comparison view in a one-pane flat splitter
// filling the rest. Toolbar, menu and filter-bar commands are routed to the view.
#pragma once

#include "CDialogBar.h"
#include "CFrameWnd.h"
#include "CReBar.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "FlatSplitterWnd.h"

#include <map>

class CMainFrame : public CFrameWnd {
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    // The 13 x 13 menu image drawn from icon (a new bitmap the caller owns).
    HBITMAP GetBmp(HICON icon);

    // The bars, for the view (the filter text) and for tests.
    CDialogBar& GetFilterBar() { return m_wndFilterBar; }
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CToolBar& GetToolBar(int index) { return m_wndToolBars[index]; }
    CReBar& GetReBar() { return m_wndReBar; }
    FlatSplitterWnd& GetSplitter() { return m_wndSplitter; }

    // Shows a text of the notifier in the status bar's first pane, until the next one
    // or the next prompt; installed as the notifier's listener while the frame has its
    // window. From another thread the text is posted to the frame.
    static void ShowMessage(const CString& text);

    void OnUpdateFrameTitle(BOOL addToTitle) override;

    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCTW createStruct) override;
    BOOL OnCreateClient(LPCREATESTRUCTW createStruct, CCreateContext* context) override;
    void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu) override;
    void OnContextMenu(HWND window, POINT point);
    // WM_HANDLE_TRANSPARANCY and WM_HANDLE_TOPMOST (TallowinMessages.h).
    LRESULT OnHandleTransparancy(WPARAM wParam, LPARAM lParam);
    LRESULT OnHandleTopMost(WPARAM wParam, LPARAM lParam);

    // View / Toolbar shows and hides the whole rebar: all four toolbars and the
    // filter bar.
    void OnViewReBar();
    void OnUpdateViewReBar(CCmdUI* ui);

private:
    // Puts icon into image (a button index) of the toolbar's image list.
    void SetToolBarIcon(CToolBar& toolBar, int image, UINT icon);

    // Declared in this order: the filter bar, the status bar, the four toolbars, the
    // rebar, the splitter.
    CDialogBar m_wndFilterBar;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBars[4];
    CReBar m_wndReBar;
    FlatSplitterWnd m_wndSplitter;

    // The menu images, made on the first opening and kept, by command.
    std::map<UINT, HBITMAP> m_menuImages;
};

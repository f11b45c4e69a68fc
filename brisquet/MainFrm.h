// CMainFrame: Brisquet's hidden main window. Tallowin finds it by its caption and
// sends each notification text to it as WM_COPYDATA; the frame copies the text and
// posts the copy to the view, which shows it.
#pragma once

#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"

class CMainFrame : public CFrameWnd {
public:
    // WM_COPYDATA: nonzero when the text went to the view, 0 without a view.
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCTW createStruct) override;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};

// CMainFrame: Brisquet's hidden main window. Tallowin finds it by its caption and
// sends each notification text to it as WM_COPYDATA; the frame copies the text into
// the view's queue, and the view shows it.
#pragma once

#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"

class CMainFrame : public CFrameWnd {
public:
    // The largest text accepted, in bytes: 32,768 UTF-16 code units.
    static const DWORD kMaxTextBytes = 64 * 1024;

    // WM_COPYDATA: nonzero when the text went to the view; 0 without a view or for
    // more than kMaxTextBytes.
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCTW createStruct) override;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};

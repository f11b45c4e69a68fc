// CControlBar: a bar along an edge of a frame (toolbar, status bar, rebar, dialog
// bar). The frame lays its bars out in RecalcLayout: top bars from the top down in
// creation order, bottom bars from the bottom up, the view in what is left. Commands and notifications that reach a bar
// (from its buttons or child controls) go on to the frame, which routes them.
#pragma once

#include "CCmdTarget.h"
#include "CWnd.h"

// Bar styles, kept apart from the window style (the low word of the style given to a
// bar's Create; the high word is the window style).
#define CBRS_ALIGN_LEFT 0x0001L
#define CBRS_ALIGN_TOP 0x0002L
#define CBRS_ALIGN_RIGHT 0x0004L
#define CBRS_ALIGN_BOTTOM 0x0008L
#define CBRS_ALIGN_ANY 0x000FL
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_GRIPPER 0x0040L
#define CBRS_SIZE_DYNAMIC 0x0080L
#define CBRS_SIZE_FIXED 0x0100L
#define CBRS_BORDER_ANY 0x0200L
#define CBRS_TOP CBRS_ALIGN_TOP
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM
#define CBRS_ALL 0xFFFFL

class CFrameWnd;

class CControlBar : public CWnd {
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style & CBRS_ALL; }
    // Edges the bar may be docked at (kept; the bars stay where they were created).
    void EnableDocking(DWORD edges) { m_dwDockStyle = edges & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }

    // The bar's height when laid out across width pixels.
    virtual int CalcHeight(int width) const = 0;
    // Refreshes the bar's items from their update handlers along target's route.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Called by the bars' Create once the window exists: joins the frame's layout.
    void AttachToFrame(CWnd* parent, DWORD barStyle);

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
};

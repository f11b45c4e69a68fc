/*
 * Keeps a bar and its frame in step: attaching adds the bar to the frame's list, and the bar
 * leaves that list when its window is destroyed or the object dies, whichever comes first. In
 * between, WM_COMMAND goes to the frame first and gets default handling only when the frame has no
 * window or declines it.
 */
#include "CControlBar.h"

#include "CFrameWnd.h"

#include <algorithm>

CControlBar::~CControlBar()
{
    if (m_pDockSite) {
        auto& bars = m_pDockSite->m_bars;
        bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
        m_pDockSite = nullptr;
    }
}

void CControlBar::AttachToFrame(CWnd* parent, DWORD barStyle)
{
    m_dwStyle = barStyle & CBRS_ALL;
    m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
    if (m_pDockSite)
        m_pDockSite->m_bars.push_back(this);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // A bar's buttons and controls command the frame, which routes the command.
        if (m_pDockSite && m_pDockSite->m_hWnd) {
            if (m_pDockSite->OnCommand(wParam, lParam))
                return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_NCDESTROY:
        if (m_pDockSite) {
            auto& bars = m_pDockSite->m_bars;
            bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
            // Cleared so that the destructor does not search the list again.
            m_pDockSite = nullptr;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

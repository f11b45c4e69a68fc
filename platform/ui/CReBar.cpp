#include "CReBar.h"

#include "CFrameWnd.h"
#include "StockIds.h"

#include <algorithm>

CReBar::~CReBar()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CReBar::Create(CWnd* parent, DWORD rebarStyle, DWORD style, UINT id)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    DWORD barStyle = style & CBRS_ALL;
    // The frame places the rebar; the control must not move itself to its parent's top.
    DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | rebarStyle | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    RECT empty{0, 0, 0, 0};
    if (!CWnd::CreateEx(0, REBARCLASSNAMEW, L"", windowStyle, empty, parent, id))
        return FALSE;
    REBARINFO info{};
    info.cbSize = sizeof(info);
    SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    AttachToFrame(parent, barStyle);
    return TRUE;
}

BOOL CReBar::AddBar(CWnd* bar, const wchar_t* text, HBITMAP background, DWORD bandStyle)
{
    if (!m_hWnd || !bar || !bar->m_hWnd)
        return FALSE;
    RECT rect{};
    bar->GetWindowRect(&rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // A toolbar knows the size its buttons need even before it was ever laid out.
    SIZE ideal{};
    wchar_t className[32] = {};
    ::GetClassNameW(bar->m_hWnd, className, 32);
    if (lstrcmpiW(className, TOOLBARCLASSNAMEW) == 0 &&
        bar->SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&ideal))) {
        width = std::max(width, static_cast<int>(ideal.cx));
        height = std::max(height, static_cast<int>(ideal.cy));
    } else if (auto* controlBar = dynamic_cast<CControlBar*>(bar)) {
        height = std::max(height, controlBar->CalcHeight(width));
    }

    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_ID;
    band.fStyle = bandStyle;
    band.hwndChild = bar->m_hWnd;
    band.cxMinChild = width;
    band.cyMinChild = height;
    band.cx = width;
    band.cxIdeal = width;
    band.wID = static_cast<UINT>(GetBandCount());
    if (text) {
        band.fMask |= RBBIM_TEXT;
        band.lpText = const_cast<wchar_t*>(text);
    }
    if (background) {
        band.fMask |= RBBIM_BACKGROUND;
        band.hbmBack = background;
    }
    if (!SendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)))
        return FALSE;
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

int CReBar::GetBandCount() const { return m_hWnd ? static_cast<int>(SendMessage(RB_GETBANDCOUNT)) : 0; }

BOOL CReBar::GetBandInfo(int index, REBARBANDINFOW& info, UINT mask) const
{
    info.cbSize = sizeof(info);
    info.fMask = mask;
    return m_hWnd && SendMessage(RB_GETBANDINFOW, index, reinterpret_cast<LPARAM>(&info));
}

int CReBar::CalcHeight(int width) const
{
    if (!m_hWnd)
        return 0;
    // The control wraps its bands for the width it has, and tells the height of that
    // layout only: it is given the width first.
    RECT now{};
    ::GetWindowRect(m_hWnd, &now);
    if (now.right - now.left != width)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, now.bottom - now.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return static_cast<int>(SendMessage(RB_GETBARHEIGHT));
}

BOOL CReBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY)
        return FALSE;
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // The rebar grew or shrank (bands wrapped, a band was toggled): the frame's view
    // follows it.
    if (header->code == RBN_HEIGHTCHANGE || header->code == RBN_AUTOSIZE) {
        if (m_pDockSite)
            m_pDockSite->RecalcLayout();
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

LRESULT CReBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        // The bands' own notifications (tooltips, hot items of a toolbar whose
        // messages come through us) belong to the frame.
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->hwndFrom != m_hWnd && m_pDockSite && m_pDockSite->m_hWnd)
            return m_pDockSite->SendMessage(WM_NOTIFY, wParam, lParam);
        return CControlBar::WindowProc(message, wParam, lParam);
    }
    default: return CControlBar::WindowProc(message, wParam, lParam);
    }
}

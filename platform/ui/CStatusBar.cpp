/*
 * Manages a status bar whose panes mirror command state. SetIndicators builds the pane list,
 * measures the indicator texts and hands part edges and texts to the control; ApplyParts computes
 * the edges again after each resize. OnUpdateCmdUI passes a StatusCmdUI for each indicator through
 * the target's handlers, and its Enable writes the text back with SetPaneText. m_panes holds a
 * copy of each text, so reads and comparisons need no message to the control.
 */
#include "CStatusBar.h"

#include "CFrameWnd.h"
#include "StockIds.h"

#include <commctrl.h>

namespace {

// Shows an indicator's text while enabled, nothing otherwise.
class StatusCmdUI : public CCmdUI {
public:
    explicit StatusCmdUI(CStatusBar& bar) : bar_(bar) {}
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        CString text = on ? AfxLoadString(m_nID) : CString();
        // Updates can run often, so the control is left alone while the text stays the same, which
        // spares needless repainting.
        if (bar_.GetPaneText(static_cast<int>(m_nIndex)) != text)
            bar_.SetPaneText(static_cast<int>(m_nIndex), text);
    }
    void SetCheck(int) override {}

private:
    CStatusBar& bar_;
};

} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    // The CBRS_* bits are removed because they share values with the control's own style bits.
    // CCS_NORESIZE stops the control from choosing its own size, so the height has to be worked
    // out below.
    DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_BOTTOM;
    RECT empty{0, 0, 0, 0};
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, L"", windowStyle, empty, parent, id))
        return FALSE;
    // The height the control wants for its font.
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // A font 16 pixels high gives a bar of 24.
    m_height = metrics.tmHeight + 8;
    AttachToFrame(parent, style);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_hWnd || !ids || count <= 0 || count > 255)
        return FALSE;
    m_panes.clear();
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int i = 0; i < count; ++i) {
        Pane pane{ids[i], 0, CString()};
        if (ids[i] != ID_SEPARATOR) {
            CString text = AfxLoadString(ids[i]);
            SIZE extent{};
            ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
            // Twelve pixels beyond the text leave room around it: a text 24 wide gets a pane of
            // 36.
            pane.width = extent.cx + 12;
        } else if (i == 0) {
            // Only a separator in first place starts with the idle message; later ones start
            // empty.
            pane.text = AfxLoadString(AFX_IDS_IDLEMESSAGE);
        }
        m_panes.push_back(pane);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // The parts have to exist before texts can be set on them by index.
    ApplyParts();
    for (int i = 0; i < count; ++i)
        SendMessage(SB_SETTEXTW, i, reinterpret_cast<LPARAM>(m_panes[i].text.GetString()));
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

void CStatusBar::ApplyParts()
{
    if (!m_hWnd || m_panes.empty())
        return;
    RECT client{};
    GetClientRect(&client);
    // The message panes share what the indicators leave, from the right edge in.
    std::vector<int> edges(m_panes.size());
    int right = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    // Works from right to left. With a client width of 400, a scroll bar metric of 17 and panes of
    // separator, 40 and 30, right starts at 383 and the edges become 313, 353 and -1. The -1 lets
    // the last part run to the window's edge.
    for (int i = static_cast<int>(m_panes.size()) - 1; i >= 0; --i) {
        edges[i] = i == static_cast<int>(m_panes.size()) - 1 ? -1 : right;
        if (m_panes[i].id != ID_SEPARATOR)
            right -= m_panes[i].width;
    }
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

UINT CStatusBar::GetItemID(int index) const { return index >= 0 && index < GetCount() ? m_panes[index].id : 0; }

BOOL CStatusBar::SetPaneText(int index, const wchar_t* text, BOOL update)
{
    if (!m_hWnd || index < 0 || index >= GetCount())
        return FALSE;
    m_panes[index].text = text;
    return static_cast<BOOL>(
        SendMessage(SB_SETTEXTW, index, reinterpret_cast<LPARAM>(m_panes[index].text.GetString())));
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[index].text : CString();
}

int CStatusBar::CalcHeight(int width) const { return m_height; }

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[i].id == ID_SEPARATOR)
            continue;
        StatusCmdUI ui(*this);
        ui.m_nID = m_panes[i].id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // The control handles the new size first, so that ApplyParts divides the current client
        // area.
        LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
        ApplyParts();
        return result;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

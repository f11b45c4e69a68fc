/*
 * Wraps a tooltip control that serves several controls of one owner window. Create records the
 * owner, and AddTool and GetText then name a tool by that owner together with the tool's window.
 * Tips appear only if the owner passes its mouse messages to RelayEvent.
 */
#include "CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style)
{
    if (!owner || !owner->m_hWnd)
        return FALSE;
    if (!CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner->m_hWnd, nullptr))
        return FALSE;
    m_owner = owner->m_hWnd;
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const wchar_t* text)
{
    if (!m_hWnd || !tool || !tool->m_hWnd)
        return FALSE;
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    // Marks uId as a window handle, so the control takes the tool's area from that window.
    info.uFlags = TTF_IDISHWND;
    info.hwnd = m_owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool->m_hWnd);
    info.lpszText = const_cast<wchar_t*>(text ? text : L"");
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::Activate(BOOL activate)
{
    if (m_hWnd)
        SendMessage(TTM_ACTIVATE, activate);
}

void CToolTipCtrl::RelayEvent(const MSG* msg)
{
    if (!m_hWnd || !msg)
        return;
    switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); break;
    default: break;
    }
}

int CToolTipCtrl::GetToolCount() const { return m_hWnd ? static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)) : 0; }

CString CToolTipCtrl::GetText(CWnd* tool) const
{
    if (!m_hWnd || !tool || !tool->m_hWnd)
        return CString();
    // Starts zeroed, so a tool the control doesn't know yields an empty string. The 256 passed
    // below limits the copy to this buffer, terminator included.
    wchar_t buffer[256] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = m_owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool->m_hWnd);
    info.lpszText = buffer;
    SendMessage(TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
    return CString(buffer);
}

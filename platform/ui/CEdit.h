// CEdit: wraps an edit control it does not own; each call sends one message.
#pragma once

#include "CWnd.h"

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", style | WS_CHILD, rect, parent, id);
    }
    // EM_SETSEL
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        if (!m_hWnd)
            return;
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll)
            SendMessage(EM_SCROLLCARET);
    }
    // EM_GETSEL
    void GetSel(int& start, int& end) const
    {
        DWORD first = 0, last = 0;
        if (m_hWnd)
            SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        start = static_cast<int>(first);
        end = static_cast<int>(last);
    }
    // EM_REPLACESEL
    void ReplaceSel(const wchar_t* text, BOOL canUndo = FALSE)
    {
        if (m_hWnd)
            SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text ? text : L""));
    }
    // EM_SETLIMITTEXT
    void SetLimitText(UINT limit)
    {
        if (m_hWnd)
            SendMessage(EM_SETLIMITTEXT, limit);
    }
    // EM_SETREADONLY
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return m_hWnd ? static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)) : FALSE; }
    // EM_GETLINECOUNT
    int GetLineCount() const { return m_hWnd ? static_cast<int>(SendMessage(EM_GETLINECOUNT)) : 0; }
};

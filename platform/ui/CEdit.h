// CEdit: wraps an edit control it does not own; each call sends one message.
#pragma once

#include "CWnd.h"

class CEdit : public CWnd {
public:
    // EM_SETSEL
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        TW_ASSERT_WINDOW();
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
        TW_ASSERT_WINDOW();
        if (m_hWnd)
            SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        start = static_cast<int>(first);
        end = static_cast<int>(last);
    }
    // EM_SETLIMITTEXT
    void SetLimitText(UINT limit)
    {
        TW_ASSERT_WINDOW();
        if (m_hWnd)
            SendMessage(EM_SETLIMITTEXT, limit);
    }
};

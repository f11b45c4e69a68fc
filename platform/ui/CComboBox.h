// CComboBox: wraps a combo box it does not own; each call checks the handle and sends
// one message (named beside it).
#pragma once

#include "CWnd.h"

class CComboBox : public CWnd {
public:
    // CB_GETCOUNT
    int GetCount() const
    {
        TW_ASSERT_WINDOW();
        return m_hWnd ? static_cast<int>(SendMessage(CB_GETCOUNT)) : 0;
    }
    // CB_GETCURSEL
    int GetCurSel() const
    {
        TW_ASSERT_WINDOW();
        return m_hWnd ? static_cast<int>(SendMessage(CB_GETCURSEL)) : CB_ERR;
    }
    // CB_SETCURSEL
    int SetCurSel(int index)
    {
        TW_ASSERT_WINDOW();
        return m_hWnd ? static_cast<int>(SendMessage(CB_SETCURSEL, index)) : CB_ERR;
    }
    // CB_ADDSTRING; the index where the text landed (sorted boxes sort it in).
    int AddString(const wchar_t* text)
    {
        TW_ASSERT_WINDOW();
        return m_hWnd ? static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : L"")))
                      : CB_ERR;
    }
    // CB_FINDSTRINGEXACT: the whole text, ignoring letter case; CB_ERR when none.
    int FindStringExact(int startAfter, const wchar_t* text) const
    {
        TW_ASSERT_WINDOW();
        return m_hWnd ? static_cast<int>(
                            SendMessage(CB_FINDSTRINGEXACT, startAfter, reinterpret_cast<LPARAM>(text ? text : L"")))
                      : CB_ERR;
    }
    // CB_GETLBTEXTLEN, then CB_GETLBTEXT
    CString GetLBText(int index) const
    {
        CString text;
        TW_ASSERT_WINDOW();
        if (!m_hWnd)
            return text;
        int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, index));
        if (length <= 0)
            return text;
        wchar_t* buffer = text.GetBufferSetLength(length + 1);
        int copied = static_cast<int>(SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer)));
        text.ReleaseBuffer(copied > 0 ? copied : 0);
        return text;
    }
    // CB_RESETCONTENT
    void ResetContent()
    {
        TW_ASSERT_WINDOW();
        if (m_hWnd)
            SendMessage(CB_RESETCONTENT);
    }
    // GetComboBoxInfo: the edit control of a drop-down box, null when it has none.
    HWND GetEditHandle() const
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        TW_ASSERT_WINDOW();
        if (!m_hWnd || !::GetComboBoxInfo(m_hWnd, &info))
            return nullptr;
        return info.hwndItem;
    }
};

// CButton: wraps a button it does not own; each call sends one message.
#pragma once

#include "CWnd.h"

class CButton : public CWnd {
public:
    BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"BUTTON", text, style, rect, parent, id);
    }
    // BM_GETCHECK
    int GetCheck() const { return m_hWnd ? static_cast<int>(SendMessage(BM_GETCHECK)) : BST_UNCHECKED; }
    // BM_SETCHECK
    void SetCheck(int check)
    {
        if (m_hWnd)
            SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
    // BM_GETSTATE
    UINT GetState() const { return m_hWnd ? static_cast<UINT>(SendMessage(BM_GETSTATE)) : 0; }
    // BM_SETSTATE
    void SetState(BOOL highlight)
    {
        if (m_hWnd)
            SendMessage(BM_SETSTATE, highlight);
    }
    // BM_SETSTYLE
    void SetButtonStyle(UINT style, BOOL redraw = TRUE)
    {
        if (m_hWnd)
            SendMessage(BM_SETSTYLE, style, redraw);
    }
    // the button style bits of the window style
    UINT GetButtonStyle() const { return m_hWnd ? static_cast<UINT>(GetStyle() & 0xff) : 0; }
    // BM_SETIMAGE with a bitmap
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return m_hWnd ? reinterpret_cast<HBITMAP>(
                            SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)))
                      : nullptr;
    }
    // BM_SETIMAGE with an icon
    HICON SetIcon(HICON icon)
    {
        return m_hWnd ? reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)))
                      : nullptr;
    }
};

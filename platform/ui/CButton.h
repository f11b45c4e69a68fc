// CButton: wraps a button it does not own; each call sends one message.
#pragma once

#include "CWnd.h"

class CButton : public CWnd {
public:
    // BM_SETCHECK
    void SetCheck(int check)
    {
        if (m_hWnd)
            SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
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

// CButton: wraps a button it does not own; each call sends one message.
#pragma once

#include "CWnd.h"

class CButton : public CWnd {
public:
    // BM_SETIMAGE with a bitmap
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return m_hWnd
                   ? reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)))
                   : nullptr;
    }
};

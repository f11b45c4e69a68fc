// CStatic: wraps a static control it does not own; each call sends one message.
#pragma once

#include "CWnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff)
    {
        return CWnd::Create(L"STATIC", text, style, rect, parent, id);
    }
    // STM_SETICON
    HICON SetIcon(HICON icon)
    {
        return m_hWnd ? reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))) : nullptr;
    }
    // STM_SETIMAGE with a bitmap
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return m_hWnd ? reinterpret_cast<HBITMAP>(
                            SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)))
                      : nullptr;
    }
};

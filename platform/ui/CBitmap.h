// CBitmap: owns a GDI bitmap loaded from the program's resources.
#pragma once

#include "CWnd.h"

class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // LoadImageW of a BITMAP resource; FALSE when it has none (the old one is kept).
    BOOL LoadBitmap(UINT id)
    {
        HBITMAP loaded = static_cast<HBITMAP>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
        if (!loaded)
            return FALSE;
        DeleteObject();
        m_hObject = loaded;
        return TRUE;
    }
    void DeleteObject()
    {
        if (m_hObject)
            ::DeleteObject(m_hObject);
        m_hObject = nullptr;
    }
    operator HBITMAP() const { return m_hObject; }

    HBITMAP m_hObject = nullptr;
};

// CBitmap: owns a GDI bitmap loaded from the program's resources.
#pragma once

#include "CWnd.h"
#include "ScreenScale.h"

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
    // LoadBitmap, the picture made as much larger as the screen's scale is above 96
    // dots per inch (a button's picture grows with the text around it).
    BOOL LoadBitmapForScreen(UINT id)
    {
        if (!LoadBitmap(id))
            return FALSE;
        BITMAP drawn{};
        if (ScreenDpi() == 96 || !::GetObjectW(m_hObject, sizeof(drawn), &drawn))
            return TRUE;
        HBITMAP larger = static_cast<HBITMAP>(::CopyImage(m_hObject, IMAGE_BITMAP, ScaledForScreen(drawn.bmWidth),
                                                          ScaledForScreen(drawn.bmHeight), LR_COPYDELETEORG));
        if (larger)
            m_hObject = larger;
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

// CMenu: a menu handle and its calls. A CMenu that loaded or created its menu destroys
// it when it goes; one from FromHandle or GetSubMenu is a temporary wrapper, valid
// until the application's next idle time.
#pragma once

#include "CString.h"

#include <windows.h>

class CWnd;

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }

    static CMenu* FromHandle(HMENU menu);
    static void DeleteTempMap();

    BOOL LoadMenu(UINT resourceId);
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const wchar_t* text = nullptr);
    // The pop-up at position, as a temporary wrapper; null when there is none.
    CMenu* GetSubMenu(int position) const;
    // Shows the pop-up at a screen point; commands go to owner. With TPM_RETURNCMD the
    // chosen command is returned instead.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* ignored = nullptr);

private:
    bool m_temporary = false;
};

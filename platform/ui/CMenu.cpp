/*
 * Wraps menu handles under two kinds of ownership. A menu loaded or created here is destroyed with
 * its wrapper, while FromHandle keeps borrowed handles in a per-thread map whose wrappers leave
 * the menu alone. DeleteTempMap frees those wrappers, so pointers from FromHandle or GetSubMenu
 * must not be kept past it.
 */
#include "CMenu.h"

#include "CWnd.h"

#include <memory>
#include <unordered_map>

namespace {

thread_local std::unordered_map<HMENU, std::unique_ptr<CMenu>>* t_temporaries = nullptr;

} // namespace

CMenu::~CMenu()
{
    if (!m_temporary)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    if (!t_temporaries)
        t_temporaries = new std::unordered_map<HMENU, std::unique_ptr<CMenu>>();
    // Until the map is cleared, the same handle gives the same wrapper.
    std::unique_ptr<CMenu>& slot = (*t_temporaries)[menu];
    if (!slot) {
        slot.reset(new CMenu());
        slot->m_hMenu = menu;
        slot->m_temporary = true;
    }
    return slot.get();
}

void CMenu::DeleteTempMap()
{
    if (t_temporaries)
        t_temporaries->clear();
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    // Taking a second menu would lose the handle of the first.
    if (m_hMenu)
        return FALSE;
    m_hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resourceId));
    return m_hMenu != nullptr;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu)
        return FALSE;
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    BOOL done = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return done;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const wchar_t* text)
{
    return ::AppendMenuW(m_hMenu, flags, idOrPopup, text);
}
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* ignored)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, ignored);
}

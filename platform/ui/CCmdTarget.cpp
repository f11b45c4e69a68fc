/*
 * Offers a command to a target's own table and sets menu items from the outcome. DoUpdate first
 * tries the update handler, which may call Enable, SetCheck or SetText; these touch the menu only
 * when m_hMenu is set.
 */
#include "CCmdTarget.h"

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* ui) { return OnOwnCmdMsg(id, code, ui); }

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_hMenu)
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int check)
{
    m_bCheckChanged = TRUE;
    if (m_hMenu)
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const wchar_t* text)
{
    if (!m_hMenu || !text)
        return;
    // MIIM_STRING of the item at its position
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<wchar_t*>(text);
    ::SetMenuItemInfoW(m_hMenu, m_nIndex, TRUE, &item);
}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return;
    m_bEnableChanged = FALSE;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this))
        return;
    // No update handler on the route: the item is as available as its command.
    BOOL handled = target->OnCmdMsg(m_nID, CN_COMMAND, this);
    // With disableIfNoHandler FALSE an unhandled item keeps its state; with TRUE it goes through
    // Enable(FALSE), which greys a menu item.
    if (handled || disableIfNoHandler)
        Enable(handled);
}

/*
 * Fills the request at construction; DoModal adds the owner, and the result stays in m_cc.
 */
#include "CColorDialog.h"

#include "ModalHost.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_parent(parent)
{
    for (COLORREF& custom : m_custom)
        custom = RGB(255, 255, 255);
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = m_custom;
    m_cc.Flags = flags;
}

INT_PTR CColorDialog::DoModal()
{
    // Settled at each run, since the parent's window may be created after this object.
    m_cc.hwndOwner = m_parent && m_parent->m_hWnd ? m_parent->m_hWnd : AfxGetSafeOwner();
    return GetModalHost().RunColorDialog(m_cc) ? IDOK : IDCANCEL;
}

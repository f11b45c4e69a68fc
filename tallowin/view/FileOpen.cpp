/*
 * Exchanges the radio pair with m_nSide and turns that index into a SideId.
 */
#include "FileOpen.h"

#include "resource.h"

FileOpen::FileOpen() : CDialog(IDD_SELECT_SIDE) {}

void FileOpen::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_LEFT_SIDE_RADIO, m_nSide);
}

bool FileOpen::ChosenSide(SideId& side) const
{
    // DDX_Radio stores -1 when no button is checked; side is then left unchanged.
    if (m_nSide != 0 && m_nSide != 1)
        return false;
    side = m_nSide == 0 ? SideId::Left : SideId::Right;
    return true;
}

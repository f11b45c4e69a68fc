#include "FileOpen.h"

#include "resource.h"

FileOpen::FileOpen() : CDialog(IDD_SELECT_SIDE) {}

void FileOpen::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_LEFT_SIDE_RADIO, m_nSide);
}

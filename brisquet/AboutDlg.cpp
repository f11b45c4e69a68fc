/*
 * Puts the version text into the About box as it opens.
 */
#include "AboutDlg.h"

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION, L"Brisquet, Version " TW_VERSION_TEXT);
    return TRUE;
}

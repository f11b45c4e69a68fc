/*
 * Fills the About box's version text from TW_VERSION_TEXT as the dialog opens.
 */
#include "AboutDlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION, L"Tallowin, Version " TW_VERSION_TEXT);
    return TRUE;
}

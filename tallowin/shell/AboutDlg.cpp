#include "AboutDlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString version;
    version.Format(L"Tallowin, Version %s", TW_VERSION_TEXT);
    SetDlgItemText(IDC_ABOUT_VERSION, version);
    return TRUE;
}

// CAboutDlg: the About box (dialog 100) with the program's version.
#pragma once

#include "CDialog.h"
#include "resource.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };
    CAboutDlg() : CDialog(IDD) {}

protected:
    BOOL OnInitDialog() override;
};

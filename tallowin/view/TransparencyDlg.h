// TransparencyDlg: "Change Transparency" (104), one drop-down list of opacities. Each
// pick is sent to the main window at once, while the dialog stays open; the view
// keeps one dialog, so it reopens on the last pick.
#pragma once

#include "CComboBox.h"
#include "CDialog.h"

class TransparencyDlg : public CDialog {
public:
    TransparencyDlg();

    // The entries, in list order.
    static const wchar_t* const kEntries[11];

    // A pick in the list: remember it and send its text to the frame (WM_HANDLE_TRANSPARANCY).
    void OnSelchangeCombo1();

    int m_nSelected = 2; // "20%" until the user picks another
    CComboBox m_OpacityList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
};

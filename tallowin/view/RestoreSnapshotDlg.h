// The list of registry snapshots (dialog 200) that File > "Restore Registry
// Snapshot..." shows: each with its scope and time, the newest first. "Compare"
// takes the chosen one.
#pragma once

#include "CDialog.h"
#include "RegistrySnapshot.h"

#include <vector>

class RestoreSnapshotDlg : public CDialog {
public:
    RestoreSnapshotDlg();

    // What the list shows; set before the dialog opens.
    std::vector<SnapshotFile> m_Snapshots;
    // The index of the chosen snapshot once "Compare" closed the dialog, else -1.
    int m_nChosen = -1;

    // The text of a snapshot's row: scope, local time, file name.
    static CString RowText(const SnapshotFile& snapshot);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

private:
    void OnListDoubleClicked();
};

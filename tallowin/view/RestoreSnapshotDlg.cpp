/*
 * Shows the snapshots in a list box and hands back the chosen one as an index. The caller fills
 * m_Snapshots before opening the dialog and reads m_nChosen afterwards. Rows are added in vector
 * order and the row number is used directly as the index, so the list box must not sort its rows.
 */
#include "RestoreSnapshotDlg.h"

#include "ExceptionGuard.h"
#include "resource.h"

RestoreSnapshotDlg::RestoreSnapshotDlg() : CDialog(IDD_RESTORE_SNAPSHOT) {}

CString RestoreSnapshotDlg::RowText(const SnapshotFile& snapshot)
{
    const SYSTEMTIME& t = snapshot.time;
    CString text;
    text.Format(L"%-6s  %04d-%02d-%02d %02d:%02d:%02d.%03d  %s", EnvironmentStore::ScopeName(snapshot.scope), t.wYear,
                t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, snapshot.name.GetString());
    return text;
}

BOOL RestoreSnapshotDlg::OnInitDialog()
{
    return TW_GUARDED("RestoreSnapshotDlg::OnInitDialog()")
    {
        CDialog::OnInitDialog();
        // Clears the choice of an earlier opening, so a cancelled dialog leaves -1.
        m_nChosen = -1;
        // LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL of the list box
        HWND list = ::GetDlgItem(m_hWnd, IDC_RESTORE_SNAPSHOT_LIST);
        ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (const SnapshotFile& snapshot : m_Snapshots)
            ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(snapshot).GetString()));
        ::SendMessageW(list, LB_SETCURSEL, m_Snapshots.empty() ? static_cast<WPARAM>(-1) : 0, 0);
        return TRUE;
    };
}

void RestoreSnapshotDlg::OnOK()
{
    TW_GUARDED("RestoreSnapshotDlg::OnOK()")
    {
        // LB_GETCURSEL of the list box
        LRESULT chosen = ::SendDlgItemMessageW(m_hWnd, IDC_RESTORE_SNAPSHOT_LIST, LB_GETCURSEL, 0, 0);
        // With no row selected LB_GETCURSEL gives LB_ERR, and the dialog stays open with m_nChosen
        // unchanged. With three snapshots, rows 0 to 2 pass.
        if (chosen == LB_ERR || chosen < 0 || static_cast<size_t>(chosen) >= m_Snapshots.size())
            return;
        m_nChosen = static_cast<int>(chosen);
        CDialog::OnOK();
    };
}

BOOL RestoreSnapshotDlg::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<RestoreSnapshotDlg> commands[] = {
        {IDC_RESTORE_SNAPSHOT_LIST, &RestoreSnapshotDlg::OnListDoubleClicked, nullptr, LBN_DBLCLK},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

void RestoreSnapshotDlg::OnListDoubleClicked()
{
    // A double click takes the same path as the button, including its check of the selection.
    TW_GUARDED("RestoreSnapshotDlg::OnListDoubleClicked()") { OnOK(); };
}

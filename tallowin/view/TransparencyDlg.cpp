/*
 * Fills a drop-down list with fixed percentages, restores the remembered pick and passes each new
 * one to the main window as text. m_nSelected carries the state: OnInitDialog reads it and
 * OnSelchangeCombo1 updates it, so it outlives the window but not the object.
 */
#include "TransparencyDlg.h"

#include "ExceptionGuard.h"
#include "LocalMessageText.h"
#include "TallowinMessages.h"
#include "resource.h"

// The index is the percentage divided by ten, so index 2 is "20%". m_nSelected indexes this order.
const wchar_t* const TransparencyDlg::kEntries[11] = {L"0%",  L"10%", L"20%", L"30%", L"40%", L"50%",
                                                      L"60%", L"70%", L"80%", L"90%", L"100%"};

TransparencyDlg::TransparencyDlg() : CDialog(IDD_TRANSPARENCY) {}

void TransparencyDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TRANSPARENCY_LIST, m_OpacityList);
}

BOOL TransparencyDlg::OnInitDialog()
{
    return TW_GUARDED("TransparencyDlg::OnInitDialog()")
    {
        CDialog::OnInitDialog();
        m_OpacityList.ResetContent();
        for (const wchar_t* entry : kEntries)
            m_OpacityList.AddString(entry);
        // Setting the selection from code raises no CBN_SELCHANGE, so opening the dialog sends
        // nothing.
        m_OpacityList.SetCurSel(m_nSelected);
        return TRUE;
    };
}

BOOL TransparencyDlg::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<TransparencyDlg> commands[] = {
        {IDC_TRANSPARENCY_LIST, &TransparencyDlg::OnSelchangeCombo1, nullptr, CBN_SELCHANGE},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

void TransparencyDlg::OnSelchangeCombo1()
{
    TW_GUARDED("TransparencyDlg::OnSelchangeCombo1()")
    {
        int selected = m_OpacityList.GetCurSel();
        if (selected == CB_ERR)
            return;
        m_nSelected = selected;
        // The text is a local object, so the message is sent, not posted: SendMessageW returns
        // only after the handler has finished with it.
        LocalMessageText text(m_OpacityList.GetLBText(selected));
        if (CWnd* main = AfxGetMainWnd())
            ::SendMessageW(main->m_hWnd, WM_HANDLE_TRANSPARANCY, 0, text.Param());
    };
}

#include "TextCompareInfo.h"

#include "CFileDialog.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "ReplaceFileWriter.h"
#include "resource.h"

TextCompareInfo::TextCompareInfo() : CDialog(IDD_COMPARE_INFO) {}

CString TextCompareInfo::SameRow() const
{
    CString row;
    row.Format(L"%d Same lines(s)", m_nSame);
    return row;
}

CString TextCompareInfo::DifferentRow() const
{
    CString row;
    row.Format(L"%d Different line(s)", m_nDifferent);
    return row;
}

CString TextCompareInfo::NewRow() const
{
    CString row;
    row.Format(L"%d New line(s)", m_nNew);
    return row;
}

void TextCompareInfo::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_COMPARE_INFO_LIST, m_InfoList);
}

BOOL TextCompareInfo::OnInitDialog()
{
    return TW_GUARDED("TextCompareInfo::OnInitDialog()")
    {
        // The base call runs the data exchange that attaches m_InfoList to its control, so it has
        // to come before any use of the list.
        CDialog::OnInitDialog();
        m_InfoList.DeleteAllItems();
        m_InfoList.InsertItem(0, SameRow());
        m_InfoList.InsertItem(1, DifferentRow());
        m_InfoList.InsertItem(2, NewRow());
        return TRUE;
    };
}

BOOL TextCompareInfo::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<TextCompareInfo> commands[] = {
        {IDC_COMPARE_INFO_SAVE, &TextCompareInfo::OnBnClickedSave, nullptr},
        {IDC_COMPARE_INFO_CANCEL, &TextCompareInfo::OnCancelButton, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

void TextCompareInfo::OnCancelButton() { OnCancel(); }

void TextCompareInfo::OnBnClickedSave()
{
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The rows as shown, read back from the list.
    CString text;
    for (int row = 0; row < 3; ++row) {
        if (row > 0)
            text += L" ";
        text += m_InfoList.m_hWnd ? m_InfoList.GetItemText(row, 0) : CString();
    }
    // A failed write gets a message box saying why; the dialog stays open. wchar_t is
    // UTF-16 on this platform, and the processor is little-endian.
    ReplaceFileWriter file;
    if (!file.WriteWhole(dialog.GetPathName(), text.GetString(),
                         static_cast<size_t>(text.GetLength()) * sizeof(wchar_t)))
        AfxMessageBox(L"Failed to write the file: " + file.FailureText(), MB_ICONEXCLAMATION);
}

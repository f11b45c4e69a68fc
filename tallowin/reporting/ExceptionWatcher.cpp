/*
 * Shows one exception report as a single list row, with a note naming the dump folder.
 * SetExceptionInfo puts the report into static fields, so it has to run before DoModal.
 * OnInitDialog copies them into the controls once, and a later call leaves an open dialog as it
 * is.
 */
#include "ExceptionWatcher.h"

#include "ModulePath.h"

#include <commctrl.h>

CString ExceptionWatcher::s_details;
CString ExceptionWatcher::s_operation;
int ExceptionWatcher::s_line = 0;

ExceptionWatcher::ExceptionWatcher(CWnd* parent) : CDialog(IDD, parent)
{
    // The report may come before the application has registered the list view.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
}

void ExceptionWatcher::SetExceptionInfo(const CString& details, const CString& operation, int line)
{
    s_details = details;
    s_operation = operation;
    s_line = line;
}

void ExceptionWatcher::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EXCEPTION_LIST, m_exceptionList);
}

BOOL ExceptionWatcher::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_exceptionList to its control; the list
    // cannot be filled before that.
    CDialog::OnInitDialog();

    m_exceptionList.InsertColumn(0, L"ExceptionDetails", LVCFMT_LEFT, 300);
    m_exceptionList.InsertColumn(1, L"Function Name", LVCFMT_LEFT, 300);
    m_exceptionList.InsertColumn(2, L"Line Number", LVCFMT_LEFT, 300);
    m_exceptionList.SetExtendedStyle(m_exceptionList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_INFOTIP);

    int row = m_exceptionList.InsertItem(0, s_details);
    m_exceptionList.SetItemText(row, 1, s_operation);
    CString line;
    line.Format(L"%d", s_line);
    m_exceptionList.SetItemText(row, 2, line);

    CString folder = GetModuleFolder();
    // Without a folder CreateAndDumpInfo writes no file, so the note keeps the text of the dialog
    // template.
    if (!folder.IsEmpty()) {
        CString note = L"IMPORTANT NOTE: Exception details will be dump to a text file on ";
        note += folder;
        SetDlgItemText(IDC_EXCEPTION_NOTE, note);
    }
    return TRUE;
}

// The exception dialog (159): the details, the operation and the line of the report,
// and where the dump file went.
#pragma once

#include "CDialog.h"
#include "CListCtrl.h"
#include "CString.h"

#include "resource.h"

class ExceptionWatcher : public CDialog {
public:
    enum { IDD = IDD_EXCEPTION_WATCHER };

    explicit ExceptionWatcher(CWnd* parent = nullptr);

    // Held for the whole class and read when the dialog initialises.
    static void SetExceptionInfo(const CString& details, const CString& operation, int line);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CListCtrl m_exceptionList;

    static CString s_details;
    static CString s_operation;
    static int s_line;
};

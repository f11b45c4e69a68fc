// CFileDialog: the system's open or save dialog, run through the modal host so tests
// can answer it.
#pragma once

#include "CString.h"
#include "CWnd.h"

#include <commdlg.h>

#include <vector>

class CFileDialog {
public:
    // filter: "Text (*.txt)|*.txt||" pairs, or null for none.
    explicit CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt = nullptr, const wchar_t* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const wchar_t* filter = nullptr,
                         CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK when a file was chosen, IDCANCEL otherwise.
    INT_PTR DoModal();
    // The chosen file's full path.
    CString GetPathName() const;

    OPENFILENAMEW m_ofn{};

private:
    BOOL m_open;
    CString m_defaultExt;
    std::vector<wchar_t> m_filter;
    std::vector<wchar_t> m_file;
    CWnd* m_parent;
};

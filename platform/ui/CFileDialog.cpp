/*
 * Fills in the structure for the system's file dialog and runs it through the modal host. One
 * buffer serves both ways: it carries the suggested name in and the chosen path out.
 */
#include "CFileDialog.h"

#include "ModalHost.h"

#include <cwchar>

namespace {
// Room for a long path: the dialog writes the chosen path into this buffer.
const size_t kPathRoom = 32768;
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt, const wchar_t* fileName, DWORD flags,
                         const wchar_t* filter, CWnd* parent)
    : m_open(openFileDialog), m_defaultExt(defaultExt ? defaultExt : L""), m_file(kPathRoom, 0), m_parent(parent)
{
    // The buffer starts zeroed and its last element is never written here, so even an overlong
    // name stays terminated.
    if (fileName)
        std::wcsncpy(m_file.data(), fileName, kPathRoom - 1);
    if (filter) {
        // The platform writes filters with "|" where the system wants zeros.
        for (const wchar_t* p = filter; *p; ++p)
            m_filter.push_back(*p == L'|' ? L'\0' : *p);
        // The system's list ends with an empty string; these zeros supply it even when the filter
        // lacks its closing bars.
        m_filter.push_back(0);
        m_filter.push_back(0);
    }
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
    // These pointers refer to the object's own buffers, which must not be reallocated while m_ofn
    // is in use.
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
    m_ofn.lpstrDefExt = m_defaultExt.IsEmpty() ? nullptr : m_defaultExt.GetString();
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = m_parent && m_parent->m_hWnd ? m_parent->m_hWnd : AfxGetSafeOwner();
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    return GetModalHost().RunFileDialog(m_ofn, m_open != FALSE) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_file.data()); }

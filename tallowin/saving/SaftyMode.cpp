#include "SaftyMode.h"

#include "Dunmarrow.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "resource.h"

#include <objbase.h>
#include <shellapi.h>

#include <atomic>

namespace {

BOOL RealRestart(UINT flags, DWORD reason)
{
    return ::ExitWindowsEx(flags, reason);
}

std::atomic<SaftyMode::RestartRequest> g_restartRequest{&RealRestart};

// Fixed text only: nothing from outside goes into the command line.
const wchar_t kBackupParameters[] = L"/C set > C:\\SysEnvBackUp.txt";

} // namespace

SaftyMode::SaftyMode(CWnd* parent) : CDialog(IDD_SAFTY_MODE, parent) {}

SaftyMode::~SaftyMode()
{
    if (!m_pBackupThread)
        return;
    // The thread object is the worker's until the worker has ended; it only starts
    // the command interpreter, so this is short.
    ::WaitForSingleObject(m_pBackupThread->m_hThread, INFINITE);
    delete m_pBackupThread;
}

SaftyMode::RestartRequest SaftyMode::SetRestartRequest(RestartRequest request)
{
    return g_restartRequest.exchange(request ? request : &RealRestart);
}

BOOL SaftyMode::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, IDC_SAFTY_WARNING, m_bWarnBeforeRegistryUpdate ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SAFTY_BACKUP, m_bAutomaticBackup ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SAFTY_RESTART, m_bRestartAfterUpdate ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAFTY_BACKUP), FALSE);
    return TRUE;
}

void SaftyMode::OnOK()
{
    m_bWarnBeforeRegistryUpdate = ::IsDlgButtonChecked(m_hWnd, IDC_SAFTY_WARNING) == BST_CHECKED;
    m_bRestartAfterUpdate = ::IsDlgButtonChecked(m_hWnd, IDC_SAFTY_RESTART) == BST_CHECKED;
    CDialog::OnOK();
}

bool SaftyMode::BackupVariables()
{
    return TW_GUARDED("SaftyMode::BackupVariables()")
    {
        if (m_pBackupThread) {
            ::WaitForSingleObject(m_pBackupThread->m_hThread, INFINITE);
            delete m_pBackupThread;
            m_pBackupThread = nullptr;
        }
        CWinThread* worker =
            AfxBeginThread(&SaftyMode::FileWriteThreadProc, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        if (!worker) {
            TW_REPORT("Failed to create Registry backup thread",
                      "Failed to create Registry backup thread %s, Line num - %d");
            return false;
        }
        worker->m_bAutoDelete = FALSE;
        if (worker->ResumeThread() == static_cast<DWORD>(-1)) {
            ::TerminateThread(worker->m_hThread, 0);
            delete worker;
            TW_REPORT("Failed to create Registry backup thread",
                      "Failed to create Registry backup thread %s, Line num - %d");
            return false;
        }
        m_pBackupThread = worker;
        return true;
    };
}

UINT SaftyMode::FileWriteThreadProc(LPVOID)
{
    return TW_GUARDED("SaftyMode::FileWriteThreadProc()")
    {
        HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        // Nobody waits for the interpreter or looks at what it made of the command.
        ::ShellExecuteW(nullptr, L"Open", L"cmd.exe", kBackupParameters, nullptr, SW_SHOWNORMAL);
        if (SUCCEEDED(com))
            ::CoUninitialize();
        return 1u;
    };
}

bool SaftyMode::RestartSystem()
{
    return TW_GUARDED("SaftyMode::RestartSystem()")
    {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
            return false;
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        BOOL found = ::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid);
        if (found)
            ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        // Not all assigned (or not found) leaves an error behind.
        DWORD error = found ? ::GetLastError() : ERROR_NO_SUCH_PRIVILEGE;
        ::CloseHandle(token);
        if (error != ERROR_SUCCESS)
            return false;
        if (!g_restartRequest.load()(EWX_REBOOT, SHTDN_REASON_MINOR_ENVIRONMENT)) {
            AfxMessageBox(L"Failed to restart windows");
            TW_LOG("Failed to restart windows %s, Line num - %d");
            return false;
        }
        return true;
    };
}

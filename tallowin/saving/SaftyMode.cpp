#include "SaftyMode.h"

#include "Dunmarrow.h"
#include "ExceptionGuard.h"
#include "Handles.h"
#include "ModalHost.h"
#include "ReplaceFileWriter.h"
#include "resource.h"

#include <objbase.h>
#include <shellapi.h>

#include <atomic>
#include <string>

namespace {

BOOL RealRestart(UINT flags, DWORD reason) { return ::ExitWindowsEx(flags, reason); }

std::atomic<SaftyMode::RestartRequest> g_restartRequest{&RealRestart};

bool RealWow64Answer()
{
    BOOL wow64 = FALSE;
    return ::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}

std::atomic<SaftyMode::Wow64Answer> g_wow64Answer{&RealWow64Answer};

// The Windows folder as Windows gives it, not as the environment says (%windir% is
// anybody's to set, and would pick the program the backup runs).
CString WindowsFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    UINT length = ::GetSystemWindowsDirectoryW(folder, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? CString(folder) : CString(L"C:\\Windows");
}

// Fixed text only: nothing from outside goes into the command line.
const wchar_t kBackupParameters[] = L"/C set > C:\\SysEnvBackUp.txt";
const wchar_t kBackupPath[] = L"C:\\SysEnvBackUp.txt";
const wchar_t kPreviousBackupPath[] = L"C:\\SysEnvBackUp.previous.txt";

// The interpreter only lists the environment; one that has not ended by then is left
// to itself, and nothing is said about its backup.
const DWORD kBackupWaitMs = 30000;

// A failed backup is said once a run, not at every new document.
std::atomic<bool> g_backupFailureReported{false};

struct FileState {
    bool isFile = false;
    FILETIME written{};
};

FileState StateOf(const wchar_t* path)
{
    FileState state;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
        !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        state.isFile = true;
        state.written = data.ftLastWriteTime;
    }
    return state;
}

// The file's bytes; false when it cannot be read.
bool ReadWhole(const wchar_t* path, std::string& bytes)
{
    bytes.clear();
    CHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    char buffer[16 * 1024];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) != FALSE) && got > 0)
        bytes.append(buffer, got);
    return ok;
}

bool WriteWhole(const wchar_t* path, const std::string& bytes)
{
    ReplaceFileWriter file;
    return file.WriteWhole(path, bytes.data(), bytes.size());
}

enum class BackupOutcome { Written, NotWritten, StillRunning };

// Runs the command interpreter's backup and waits for it. Its exit code alone is not
// trusted (Wine's interpreter ends with 0 when it cannot open the file): the file must
// have been written by this run.
BackupOutcome RunBackupCommand()
{
    const FileState before = StateOf(kBackupPath);
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof(run);
    run.fMask = SEE_MASK_NOCLOSEPROCESS;
    run.lpVerb = L"Open";
    const CString interpreter = SaftyMode::BackupInterpreter(g_wow64Answer.load()());
    run.lpFile = interpreter;
    run.lpParameters = kBackupParameters;
    run.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&run) || !run.hProcess)
        return BackupOutcome::NotWritten;
    CHandle process(run.hProcess);
    DWORD waited = ::WaitForSingleObject(process, kBackupWaitMs);
    DWORD exitCode = 1;
    if (waited == WAIT_OBJECT_0 && !::GetExitCodeProcess(process, &exitCode))
        exitCode = 1;
    process.Close();
    if (waited != WAIT_OBJECT_0)
        return BackupOutcome::StillRunning;
    const FileState after = StateOf(kBackupPath);
    bool written =
        exitCode == 0 && after.isFile && (!before.isFile || ::CompareFileTime(&before.written, &after.written) != 0);
    return written ? BackupOutcome::Written : BackupOutcome::NotWritten;
}

} // namespace

SaftyMode::SaftyMode(CWnd* parent) : CDialog(IDD_SAFTY_MODE, parent) {}

// The worker waits for the interpreter's listing only, a moment (at most its bound),
// and reports a failed backup through the notifier meanwhile.
SaftyMode::~SaftyMode() = default;

SaftyMode::RestartRequest SaftyMode::SetRestartRequest(RestartRequest request)
{
    return g_restartRequest.exchange(request ? request : &RealRestart);
}

SaftyMode::Wow64Answer SaftyMode::SetWow64Answer(Wow64Answer answer)
{
    return g_wow64Answer.exchange(answer ? answer : &RealWow64Answer);
}

CString SaftyMode::BackupInterpreter(bool underWow64)
{
    return WindowsFolder() + (underWow64 ? L"\\Sysnative\\cmd.exe" : L"\\System32\\cmd.exe");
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
        // The previous worker has ended before a new one starts.
        m_pBackupThread.reset();
        auto worker = std::make_unique<CWorkerThread>([] { return FileWriteThreadProc(nullptr); });
        if (!worker->CreateThread()) {
            TW_REPORT("Failed to create Registry backup thread",
                      "Failed to create Registry backup thread %s, Line num - %d");
            return false;
        }
        m_pBackupThread = std::move(worker);
        return true;
    };
}

UINT SaftyMode::FileWriteThreadProc(LPVOID)
{
    return TW_GUARDED("SaftyMode::FileWriteThreadProc()")
    {
        HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        // The backup the interpreter is about to replace; it becomes the previous
        // backup once the environment listed differs from it. A start after the
        // restart that follows a registry save so keeps the environment from before
        // the save, and further starts with the same environment keep it too.
        std::string earlier;
        bool hadEarlier = StateOf(kBackupPath).isFile && ReadWhole(kBackupPath, earlier) && !earlier.empty();
        BackupOutcome outcome = RunBackupCommand();
        if (SUCCEEDED(com))
            ::CoUninitialize();

        if (outcome == BackupOutcome::StillRunning)
            return 1u;
        if (outcome == BackupOutcome::NotWritten) {
            if (!g_backupFailureReported.exchange(true))
                TW_REPORT("Failed to write the environment backup C:\\SysEnvBackUp.txt",
                          "Failed to write the environment backup C:\\SysEnvBackUp.txt %s, Line num - %d");
            return 1u;
        }
        std::string now;
        if (hadEarlier && ReadWhole(kBackupPath, now) && now != earlier && !WriteWhole(kPreviousBackupPath, earlier)) {
            if (!g_backupFailureReported.exchange(true))
                TW_REPORT("Failed to keep the previous environment backup C:\\SysEnvBackUp.previous.txt",
                          "Failed to keep the previous environment backup C:\\SysEnvBackUp.previous.txt"
                          " %s, Line num - %d");
        }
        return 1u;
    };
}

bool SaftyMode::RestartSystem()
{
    return TW_GUARDED("SaftyMode::RestartSystem()")
    {
        HANDLE opened = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened))
            return false;
        CHandle token(opened);
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        BOOL found = ::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid);
        if (found)
            ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        // Not all assigned (or not found) leaves an error behind.
        DWORD error = found ? ::GetLastError() : ERROR_NO_SUCH_PRIVILEGE;
        token.Close();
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

// The safety settings that guard writing to the registry (dialog 163), the backup of
// the environment at each start, and the restart of Windows after a registry update.
// The settings live in memory only: each new object starts from the defaults.
#pragma once

#include "CDialog.h"
#include "CString.h"
#include "WorkerWait.h"

#include <memory>

class SaftyMode : public CDialog {
public:
    explicit SaftyMode(CWnd* parent = nullptr);
    ~SaftyMode() override;

    // "Show warning before updating registry"
    bool m_bWarnBeforeRegistryUpdate = true;
    // "Create an automatic system environment variable back up": always on, the
    // backup runs at every start.
    bool m_bAutomaticBackup = true;
    // "Perform a system restart after updating environment variables"
    bool m_bRestartAfterUpdate = false;

    // Starts the backup worker; false (reported) when it cannot be started.
    bool BackupVariables();
    // Asks Windows to restart; false when it was not asked or refused.
    bool RestartSystem();

    // The backup worker: the command interpreter writes the environment it inherits
    // to C:\SysEnvBackUp.txt; the backup it replaces is kept as
    // C:\SysEnvBackUp.previous.txt when the environment has changed since. A backup
    // that could not be written is said (notifier and log) once a run.
    static UINT FileWriteThreadProc(LPVOID param);

    // The request that restarts Windows, replaceable so tests restart nothing. It is
    // given ExitWindowsEx's flags and reason.
    using RestartRequest = BOOL (*)(UINT flags, DWORD reason);
    static RestartRequest SetRestartRequest(RestartRequest request);

    // Whether this 32-bit program runs on 64-bit Windows (under WOW64), replaceable so
    // tests give the answer. Null puts the real question back.
    using Wow64Answer = bool (*)();
    static Wow64Answer SetWow64Answer(Wow64Answer answer);
    // The command interpreter the backup runs, by its full path in the Windows folder:
    // under WOW64 the native one (through Sysnative, which shows a 32-bit program the
    // native system folder), so the backup lists the environment a user's own `set`
    // lists, not the 32-bit view of it.
    static CString BackupInterpreter(bool underWow64);

    HANDLE GetBackupThreadHandle() const { return m_pBackupThread ? m_pBackupThread->m_hThread : nullptr; }
    DWORD GetBackupThreadId() const { return m_pBackupThread ? m_pBackupThread->m_nThreadID : 0; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The last backup worker; waited for (answering what it sends) before it goes.
    std::unique_ptr<CWorkerThread> m_pBackupThread;
};

#include "SaveVariable.h"
#include "DebugTrace.h"

#include "Alignment.h"
#include "SideRecords.h"
#include "CStdioFile.h"
#include "Dunmarrow.h"
#include "EnvironmentStore.h"
#include "ErrorNotifier.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "VariableRule.h"
#include "WorkerWait.h"
#include "resource.h"

#include <memory>
#include <optional>

namespace {

// A worker's parameter record, deleted on every way out of the worker; the event it
// may carry is signalled once the record is gone.
template <class Record> class OwnedRecord {
public:
    explicit OwnedRecord(Record* record) : record_(record) {}
    ~OwnedRecord()
    {
        HANDLE event = record_->completionEvent;
        delete record_;
        if (event)
            ::SetEvent(event);
    }
    OwnedRecord(const OwnedRecord&) = delete;
    OwnedRecord& operator=(const OwnedRecord&) = delete;

private:
    Record* record_;
};

// A refusal that names what it refuses: notifier, and the log in the dash form.
void ReportUnwritable(const wchar_t* format, const CString& what, int line)
{
    CString message;
    message.Format(format, what.GetString());
    Report::NotifyAndLogText(message, __FILE__, line);
}

// The listing's new content replaces it only once it is whole; on every other way
// out the listing is as it was.
bool WriteListing(FILE_THREAD_FILE_INFO_t& info)
{
    ListingWriter file(info.encoding, info.layout);
    if (!file.Open(info.filePath)) {
        TW_REPORT("Failed to create the specified file", "Failed to create the specified file %s, Line num - %d");
        return false;
    }
    for (INT_PTR i = 0; i < info.rows.GetSize(); ++i) {
        const CString& row = info.rows[i];
        CString name;
        if (row == FILLER_ROW_TEXT || !NameOfRow(row, name))
            continue;
        FILE_INFO_t record;
        if (!info.sideMap || !info.sideMap->Lookup(name, record)) {
            file.Abort();
            TW_REPORT("Unexpected error in file write operation.",
                      "Unexpected error in file write operation %s, Line num - %d");
            return false;
        }
        if (!file.WriteLine(record.line)) {
            // Written as "?" the value would be lost; the listing stays as it is.
            file.Abort();
            ReportUnwritable(L"Variable %s can not be written in the file's encoding. File is not updated.", name,
                             __LINE__);
            return false;
        }
    }
    if (!file.Close()) {
        // A full disk, a network gone or a refused write: the listing is as it was.
        if (file.File().LastFailure() == ReplaceFileWriter::FAILURE_WRITE)
            ReportUnwritable(L"Failed to write the specified file: %s", file.File().FailureText(), __LINE__);
        else
            TW_REPORT("Failed to create the specified file", "Failed to create the specified file %s, Line num - %d");
        return false;
    }
    return true;
}

// A row the registry writer leaves out, as the log shows it, counted for the caller
// (who is told its name, or the row itself when the name is empty).
void LogSkipped(const CString& name, const CString& row, NOT_WRITTEN_t* notWritten, int line)
{
    CString skipped;
    skipped.Format(L"Skipped environment variable is %s : %s, Line num - %d", name.GetString(),
                   Report::SourceFile(__FILE__).GetString(), line);
    WriteAppLog(skipped);
    if (!notWritten)
        return;
    if (notWritten->count++ == 0)
        notWritten->first = name.IsEmpty() ? row : name;
}

bool WriteRegistry(REG_THREAD_INFO_t& info)
{
    const EnvironmentScope scope = info.userKey ? EnvironmentScope::User : EnvironmentScope::System;
    // A write the registry refuses does not stop the pass, but the pass then fails.
    bool everyWriteDone = true;
    for (INT_PTR i = 0; i < info.rows.GetSize(); ++i) {
        CString name;
        if (!NameOfRow(info.rows[i], name))
            continue;
        FILE_INFO_t record;
        if (!info.sideMap || !info.sideMap->Lookup(name, record)) {
            TW_REPORT("Unexpected error. Registry updation failed",
                      "Unexpected error. Registry updation failed %s, Line num - %d");
            return false;
        }
        // Value names ignore case, so "PATH" would overwrite the protected "Path".
        if (IsInSkipListNoCase(name)) {
            LogSkipped(name, info.rows[i], info.notWritten, __LINE__);
            continue;
        }
        // An empty name ("=C:=C:\Windows") would be the key's default value.
        VariableRefusal refusal = RefusalOf(name, record.value);
        if (refusal != VariableRefusal::None) {
            Report::LogText(RefusalText(refusal, name), __FILE__, __LINE__);
            LogSkipped(name, info.rows[i], info.notWritten, __LINE__);
            continue;
        }
        CString current;
        DWORD type = REG_NONE;
        EnvironmentStore::ReadResult read = EnvironmentStore::Read(scope, name, current, type);
        if (read == EnvironmentStore::KEY_NOT_OPENED) {
            TW_REPORT("Failed to open registry", "Failed to open registry %s, Line num - %d");
            return false;
        }
        if (!EnvironmentStore::TakesText(read, type)) {
            Report::LogText(NotTextReason(name, type), __FILE__, __LINE__);
            LogSkipped(name, info.rows[i], info.notWritten, __LINE__);
            continue;
        }
        if (read == EnvironmentStore::VALUE_READ) {
            CString trace = L"Check:" + name + L":" + record.value;
            TraceToDebugger(trace);
        }
        EnvironmentStore::WriteKey key;
        if (!key.Open(scope)) {
            TW_REPORT("Failed to open registry", "Failed to open registry %s, Line num - %d");
            return false;
        }
        if (key.Write(name, record.value, EnvironmentStore::TypeToWrite(read, type)) != ERROR_SUCCESS)
            everyWriteDone = false;
    }
    if (info.removals.GetSize() > 0) {
        EnvironmentStore::WriteKey key;
        if (!key.Open(scope)) {
            TW_REPORT("Failed to open registry", "Failed to open registry %s, Line num - %d");
            return false;
        }
        for (INT_PTR i = 0; i < info.removals.GetSize(); ++i) {
            LONG removed = key.Remove(info.removals[i]);
            if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND)
                everyWriteDone = false;
        }
    }
    return everyWriteDone;
}

} // namespace

SaveVariable::SaveVariable(CWnd* parent) : CDialog(IDD_SAVE_VARIABLE, parent) {}

SaveVariable::~SaveVariable() = default;

BOOL SaveVariable::OnInitDialog()
{
    return TW_GUARDED("SaveVariable::OnInitDialog()")
    {
        m_bRemoveUnheld = false;
        CDialog::OnInitDialog();
        OnChoiceClicked();
        return TRUE;
    };
}

void SaveVariable::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_SAVE_UPDATE_FILE, m_nSaveOption);
    if (!dx || !dx->m_pDlgWnd)
        return;
    // BM_GETCHECK / BM_SETCHECK of the check box
    if (dx->m_bSaveAndValidate)
        m_bRemoveUnheld = ::IsDlgButtonChecked(m_hWnd, IDC_SAVE_REMOVE_UNHELD) == BST_CHECKED;
    else
        ::CheckDlgButton(m_hWnd, IDC_SAVE_REMOVE_UNHELD, m_bRemoveUnheld ? BST_CHECKED : BST_UNCHECKED);
}

BOOL SaveVariable::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<SaveVariable> commands[] = {
        {IDC_SAVE_UPDATE_FILE, &SaveVariable::OnChoiceClicked, nullptr},
        {IDC_SAVE_UPDATE_REGISTRY, &SaveVariable::OnChoiceClicked, nullptr},
        {IDC_SAVE_CANCEL, &SaveVariable::OnChoiceClicked, nullptr},
        {IDC_SAVE_UPDATE_USER_REGISTRY, &SaveVariable::OnChoiceClicked, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

void SaveVariable::OnChoiceClicked()
{
    bool registry = ::IsDlgButtonChecked(m_hWnd, IDC_SAVE_UPDATE_REGISTRY) == BST_CHECKED ||
                    ::IsDlgButtonChecked(m_hWnd, IDC_SAVE_UPDATE_USER_REGISTRY) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_REMOVE_UNHELD), registry ? TRUE : FALSE);
}

bool SaveVariable::UpdateFile(const CString& filePath, const CStringArray& rows, SIDE_MAP_t* sideMap,
                              ListingEncoding encoding, const ListingLayout& layout)
{
    return TW_GUARDED("SaveVariable::UpdateFile()")
    {
        std::unique_ptr<FILE_THREAD_FILE_INFO_t> info(new FILE_THREAD_FILE_INFO_t);
        info->filePath = filePath;
        info->rows.Copy(rows);
        info->sideMap = sideMap;
        info->encoding = encoding;
        info->layout = layout;
        // The worker takes the record over once it runs; the side map stays untouched
        // here until it has ended.
        std::optional<UINT> outcome = RunOnWorker([&info] { return FileWriteThreadProc(info.release()); });
        if (!outcome) {
            TW_REPORT("Failed to create file writer thread", "Failed to create file writer thread %s, Line num - %d");
            return false;
        }
        return *outcome == 1;
    };
}

bool SaveVariable::SaveAllVariablesToregistry(const CStringArray& rows, SIDE_MAP_t* sideMap, bool userKey,
                                              const CStringArray* removals)
{
    return TW_GUARDED("SaveVariable::SaveAllVariablesToregistry()")
    {
        std::unique_ptr<REG_THREAD_INFO_t> info(new REG_THREAD_INFO_t);
        info->rows.Copy(rows);
        info->sideMap = sideMap;
        info->userKey = userKey;
        if (removals)
            info->removals.Copy(*removals);
        m_NotWritten = NOT_WRITTEN_t();
        info->notWritten = &m_NotWritten;
        std::optional<UINT> outcome = RunOnWorker([&info] { return RegistryUpdateThreadProc(info.release()); });
        if (!outcome) {
            TW_REPORT("Failed to create Registry update thread",
                      "Failed to create Registry update thread %s, Line num - %d");
            return false;
        }
        return *outcome == 1;
    };
}

UINT SaveVariable::FileWriteThreadProc(LPVOID param)
{
    FILE_THREAD_FILE_INFO_t* info = static_cast<FILE_THREAD_FILE_INFO_t*>(param);
    if (!info)
        return 0;
    OwnedRecord<FILE_THREAD_FILE_INFO_t> owned(info);
    bool written = TW_GUARDED("SaveVariable::FileWriteThreadProc()") { return WriteListing(*info); };
    return written ? 1 : 0;
}

UINT SaveVariable::RegistryUpdateThreadProc(LPVOID param)
{
    REG_THREAD_INFO_t* info = static_cast<REG_THREAD_INFO_t*>(param);
    if (!info)
        return 0;
    OwnedRecord<REG_THREAD_INFO_t> owned(info);
    bool completed = TW_GUARDED("SaveVariable::RegistryUpdateThreadProc()") { return WriteRegistry(*info); };
    return completed ? 1 : 0;
}

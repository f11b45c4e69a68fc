#include "Dunmarrow.h"

#include "CStdioFile.h"
#include "EightBitText.h"
#include "ModulePath.h"

namespace {

// How long a line waits for another writer (a thread of this process or another
// process) to let go of the log.
const DWORD kWaitForOtherWriterMs = 1000;

// Our writers, in this process and in others, queue for the log through a mutex named
// after it; polling the file alone starved some of them past the bound under load.
// The file's sharing mode still turns away any other writer, which is waited for by
// retrying the open.
class WriterTurn {
public:
    WriterTurn(const CString& logPath, DWORD waitMs)
    {
        CString name = logPath;
        name.MakeLower();
        name.Replace(L'\\', L'/');
        mutex_ = CreateMutexW(nullptr, FALSE, L"Local\\Dunmarrow:" + name);
        if (!mutex_)
            return;
        DWORD waited = WaitForSingleObject(mutex_, waitMs);
        // A writer that died holding the turn has given it up.
        owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~WriterTurn()
    {
        if (owned_)
            ReleaseMutex(mutex_);
        if (mutex_)
            CloseHandle(mutex_);
    }
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;

    // Without a mutex (a name too long for one) the sharing mode alone keeps turns.
    bool Granted() const { return !mutex_ || owned_; }

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

bool HeldByAnotherWriter(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// Opens the log for appending, readers still welcome. Created when absent, but never
// truncated: two writers may both find it absent, and the second must not wipe the
// line the first has just written.
bool OpenForAppending(CStdioFile& file, const CString& logPath, DWORD start)
{
    for (;;) {
        CFileException error;
        if (file.Open(logPath, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyWrite,
                      &error)) {
            file.SeekToEnd();
            return true;
        }
        if (!HeldByAnotherWriter(static_cast<DWORD>(error.m_lOsError)) ||
            GetTickCount() - start >= kWaitForOtherWriterMs)
            return false;
        Sleep(1);
    }
}

void AppendLine(const wchar_t* message)
{
    // Our own copy, in the form the 8-bit log holds, before anything else happens.
    CString text = EightBitText(message);

    // The log belongs beside the program that calls us, not beside this library.
    CString folder = GetModuleFolder();
    if (folder.IsEmpty())
        return;
    CString logPath = folder + L"\\EnvAppLogInfo.txt";

    SYSTEMTIME now{};
    GetLocalTime(&now);

    const DWORD start = GetTickCount();
    WriterTurn turn(logPath, kWaitForOtherWriterMs);
    if (!turn.Granted())
        return;
    CStdioFile file;
    if (!OpenForAppending(file, logPath, start))
        return;

    CString prefix;
    prefix.Format(L"%d/%d/%d ", now.wYear, now.wMonth, now.wDay);
    prefix += L" ";
    prefix.AppendFormat(L"%d:%d:%d ", now.wHour, now.wMinute, now.wSecond);
    prefix += L" ";

    file.WriteString(prefix);
    file.WriteString(text);
    file.WriteString(L"\n");
    file.Close();
}

} // namespace

extern "C" DUNMARROW_API void WriteAppLog(const wchar_t* message)
{
    if (!message)
        return;
    // Nothing may reach the caller: a line that cannot be written is dropped.
    try {
        AppendLine(message);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

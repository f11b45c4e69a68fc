#include "ExceptionHandler.h"

#include "Dunmarrow.h"
#include "ExceptionGuard.h"
#include "ExceptionWatcher.h"
#include "Report.h"

#include "CStdioFile.h"
#include "EightBitText.h"
#include "ModulePath.h"
#include "ProcessEnd.h"

namespace {

// Reports in progress on this thread. The first is the report itself, the second a
// failure inside it; a failure inside that one ends the process without a third.
thread_local int t_reportDepth = 0;

struct ReportDepth {
    ReportDepth() { ++t_reportDepth; }
    ~ReportDepth() { --t_reportDepth; }
    ReportDepth(const ReportDepth&) = delete;
    ReportDepth& operator=(const ReportDepth&) = delete;
};

const int kMaxReportDepth = 2;

// A script that started the comparer must not take the end of a report for success.
const int kExitCodeAfterReport = 1;

} // namespace

void ExceptionHandler::DumpToFile(CString& exceptionMessage, const wchar_t* sourceFile, int line,
                                  const wchar_t* operation)
{
    if (t_reportDepth >= kMaxReportDepth) {
        AfxEndProcess(kExitCodeAfterReport);
        return;
    }
    ReportDepth depth;
    bool failed = false;
    try {
        ExceptionWatcher watcher;
        exceptionMessage.TrimRight();
        CString details;
        details.Format(L"%s, File Name - %s, Line Number - %d", exceptionMessage.GetString(), sourceFile, line);
        // The dump and the log are 8-bit and hold "?" for what they cannot; the
        // dialog shows the details as they are.
        CreateAndDumpInfo(details);
        WriteAppLog(details);
        ExceptionWatcher::SetExceptionInfo(details, operation, line);
        watcher.DoModal();
    } catch (CException* e) {
        e->Delete();
        failed = true;
    } catch (...) {
        failed = true;
    }
    if (failed) {
        Report::CaughtUnknownException(L"ExceptionHandler::DumpToFile()", Report::SourceFile(__FILE__), __LINE__, L" ");
        return;
    }
    AfxEndProcess(kExitCodeAfterReport);
}

bool ExceptionHandler::CreateAndDumpInfo(const CString& details)
{
    return TW_GUARDED("ExceptionHandler::CreateAndDumpInfo()")
    {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        CString name;
        name.Format(L"_%04d%02d%02d%02d%02d%02d%03d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                    now.wSecond, now.wMilliseconds);
        name = L"\\" + name + L".txt";

        CString folder = GetModuleFolder();
        if (folder.IsEmpty())
            return true;
        CString path = folder + name;

        CStdioFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite))
            return false;
        file.WriteString(EightBitText(details));
        file.Close();
        return true;
    };
}

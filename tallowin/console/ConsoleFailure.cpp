// The console program's report handler: an unexpected failure caught by a guard has
// its reason on the error output and exit code 2, where the window writes a dump and
// shows its exception dialog; texts for a notifier or a log go nowhere (the console
// has neither). Installed while the program's globals are made, before any report.
#include "ConsoleCommands.h"
#include "Report.h"

namespace {

class ConsoleReportHandler final : public ReportHandler {
public:
    void Notify(const CString&) override {}
    void Log(const CString&) override {}
    [[noreturn]] void Exception(CString& message, const wchar_t*, int, const wchar_t* operation) override
    {
        message.TrimRight();
        {
            ConsoleOutput err(STD_ERROR_HANDLE);
            err.Line(L"Tallowin: an unexpected error (" + message + L") in " + CString(operation));
        }
        ::ExitProcess(EXIT_ERROR);
    }
};

struct ConsoleReportingAtStart {
    ConsoleReportingAtStart()
    {
        static ConsoleReportHandler handler;
        Report::SetHandler(&handler);
    }
} g_consoleReportingAtStart;

} // namespace

/*
 * Joins the reporting core to the window side: a stateless adapter forwards each handler call to
 * one function, and the installer registers it.
 */
#include "WindowReporting.h"

#include "Dunmarrow.h"
#include "ErrorNotifier.h"
#include "ExceptionHandler.h"
#include "Report.h"

namespace {

class WindowReportHandler final : public ReportHandler {
public:
    void Notify(const CString& text) override { ErrorNotifier::NotifyError(text); }
    void Log(const CString& line) override { WriteAppLog(line); }
    void Exception(CString& message, const wchar_t* sourceFile, int line, const wchar_t* operation) override
    {
        ExceptionHandler::DumpToFile(message, sourceFile, line, operation);
    }
};

} // namespace

void InstallWindowReporting()
{
    // Static because Report keeps only the pointer, so the object must outlive this call.
    static WindowReportHandler handler;
    Report::SetHandler(&handler);
}

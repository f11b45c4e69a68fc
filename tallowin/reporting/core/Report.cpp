/*
 * Turns the reporting calls into finished texts and passes them to one process-wide handler. The
 * log paths meet in LogLine and both exception paths in Exception, so the handler is looked up in
 * just three places, with Notify the third. A text for the user goes out before its log line.
 */
#include "Report.h"

#include "ProcessEnd.h"

#include <atomic>

namespace {

// Not owned: SetHandler swaps the pointer and deletes nothing, so a handler must stay alive while
// installed.
std::atomic<ReportHandler*> g_handler{nullptr};

// A script that started the comparer must not take the end of a report for success.
const int kExitCodeAfterReport = 1;

} // namespace

ReportHandler* Report::SetHandler(ReportHandler* handler) { return g_handler.exchange(handler); }

void Report::NotifyAndLog(const wchar_t* message, const wchar_t* logFormat, const char* file, int line)
{
    Notify(CString(message));
    Log(logFormat, file, line);
}

void Report::NotifyAndLogText(const CString& message, const char* file, int line)
{
    Notify(message);
    LogText(message, file, line);
}

void Report::LogText(const CString& message, const char* file, int line)
{
    CString logged;
    // The message goes in as an argument, so a percent sign in it, as in %PATH%, is logged
    // unchanged.
    logged.Format(L"%s - %s, Line num - %d", message.GetString(), SourceFile(file).GetString(), line);
    LogLine(logged);
}

void Report::Log(const wchar_t* logFormat, const char* file, int line)
{
    CString text;
    text.Format(logFormat, SourceFile(file).GetString(), line);
    LogLine(text);
}

void Report::Notify(const CString& text)
{
    // One load into a local: the null test and the call see the same pointer even if SetHandler
    // runs between them.
    if (ReportHandler* handler = g_handler)
        handler->Notify(text);
}

void Report::LogLine(const CString& line)
{
    if (ReportHandler* handler = g_handler)
        handler->Log(line);
}

void Report::CaughtException(const wchar_t* operation, CException* e, const wchar_t* sourceFile, int line,
                             const wchar_t* trailing)
{
    wchar_t errorText[256] = {};
    // The text has to be fetched before Delete. A null e leaves the zeroed buffer, so the message
    // carries an empty text.
    if (e) {
        e->GetErrorMessage(errorText, 255);
        e->Delete();
    }
    CString message;
    message.Format(L"An exception %s in %s", errorText, operation);
    message += trailing;
    Exception(message, sourceFile, line, operation);
}

void Report::CaughtUnknownException(const wchar_t* operation, const wchar_t* sourceFile, int line,
                                    const wchar_t* trailing)
{
    CString message;
    message.Format(L"An UnKnown exception is occured in %s", operation);
    message += trailing;
    Exception(message, sourceFile, line, operation);
}

void Report::Exception(CString& message, const wchar_t* sourceFile, int line, const wchar_t* operation)
{
    if (ReportHandler* handler = g_handler)
        handler->Exception(message, sourceFile, line, operation);
    else
        AfxEndProcess(kExitCodeAfterReport);
}

CString Report::SourceFile(const char* file)
{
    // A null file counts as empty and gives just ".\". Either separator restarts the name, so
    // "a\b/c.cpp" gives ".\c.cpp".
    const char* name = file ? file : "";
    for (const char* p = name; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return CString(L".\\") + CString(name);
}

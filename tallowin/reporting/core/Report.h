// Reporting a refusal or failure: the plain text to the notifier, and the log format
// filled with the source location of the reporting code. Call sites use the macros,
// which take both texts as literals (a log format is never outside text) and check at
// compile time that the format takes the source file and then the line:
//
//   TW_REPORT(L"Failed to open file", L"Failed to open file : File name - %s, Line num - %d");
//   TW_LOG(L"Cancelled.... - %s, Line num - %d");
//
// (The L prefix may be left off: the macros make the literals wide.)
// The three suffix forms: usual "text %s, Line num - %d", dash "text - %s, Line num
// - %d", file name "text : File name - %s, Line num - %d" (or "text: File name ...").
//
// This is the reporting's core: it builds the texts and hands them to the handler the
// program installs (the window side's: the notifier, the log library, the exception
// dialog and dump). Without one, texts go nowhere and an exception report ends the
// process.
#pragma once

#include "CException.h"
#include "CString.h"

// Where the reports go.
class ReportHandler {
public:
    // A text for the user.
    virtual void Notify(const CString& text) = 0;
    // A line for the log.
    virtual void Log(const CString& line) = 0;
    // A caught exception, described by message; the handler reports it and ends the
    // process (it returns only where the process end is replaced, in tests).
    virtual void Exception(CString& message, const wchar_t* sourceFile, int line, const wchar_t* operation) = 0;

protected:
    ~ReportHandler() = default;
};

class Report {
public:
    // Installs handler (null for none); returns the previous one.
    static ReportHandler* SetHandler(ReportHandler* handler);

    // Notifies message, then logs logFormat filled with (source file, line).
    static void NotifyAndLog(const wchar_t* message, const wchar_t* logFormat, const char* file, int line);
    // Notifies a message made at run time (it names what it is about) and logs it in the
    // dash form, "message - <source file>, Line num - <line>". The message is never a
    // format.
    static void NotifyAndLogText(const CString& message, const char* file, int line);
    // Logs such a message alone, in the same form.
    static void LogText(const CString& message, const char* file, int line);
    // Logs logFormat filled with (source file, line).
    static void Log(const wchar_t* logFormat, const char* file, int line);
    // Hands text to the handler's notifier and nothing else.
    static void Notify(const CString& text);
    // Hands a finished log line to the handler.
    static void LogLine(const CString& line);
    // A caught exception: "An exception <its text> in <operation>" and trailing, to the
    // handler; deletes e (may be null).
    static void CaughtException(const wchar_t* operation, CException* e, const wchar_t* sourceFile, int line,
                                const wchar_t* trailing);
    // "An UnKnown exception is occured in <operation>" and trailing, to the handler.
    static void CaughtUnknownException(const wchar_t* operation, const wchar_t* sourceFile, int line,
                                       const wchar_t* trailing);

    // The source file as the log shows it: ".\" and the bare name of file
    // ("/src/tallowin/view/TallowinView.cpp" gives ".\TallowinView.cpp").
    static CString SourceFile(const char* file);

    // True when format's conversions are none, or "%s" followed by "%d" ("%%" aside).
    static constexpr bool IsLogFormat(const wchar_t* format)
    {
        int seen = 0;
        for (const wchar_t* p = format; *p; ++p) {
            if (*p != L'%')
                continue;
            ++p;
            if (*p == L'%')
                continue;
            if (seen == 0 && *p == L's')
                seen = 1;
            else if (seen == 1 && *p == L'd')
                seen = 2;
            else
                return false;
        }
        return seen == 0 || seen == 2;
    }

private:
    static void Exception(CString& message, const wchar_t* sourceFile, int line, const wchar_t* operation);
};

#define TW_REPORT(message, logFormat)                                                                                  \
    do {                                                                                                               \
        static_assert(Report::IsLogFormat(L"" logFormat), "a log format takes the source file, then the line");        \
        Report::NotifyAndLog(L"" message, L"" logFormat, __FILE__, __LINE__);                                          \
    } while (0)

#define TW_REPORT_TEXT(message) Report::NotifyAndLogText((message), __FILE__, __LINE__)

#define TW_LOG(logFormat)                                                                                              \
    do {                                                                                                               \
        static_assert(Report::IsLogFormat(L"" logFormat), "a log format takes the source file, then the line");        \
        Report::Log(L"" logFormat, __FILE__, __LINE__);                                                                \
    } while (0)

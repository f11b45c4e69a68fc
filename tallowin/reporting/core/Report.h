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
#pragma once

#include "CString.h"

class Report {
public:
    // Notifies message, then logs logFormat filled with (source file, line).
    static void NotifyAndLog(const wchar_t* message, const wchar_t* logFormat, const char* file, int line);
    // Logs logFormat filled with (source file, line).
    static void Log(const wchar_t* logFormat, const char* file, int line);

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
};

#define TW_REPORT(message, logFormat)                                                                                  \
    do {                                                                                                               \
        static_assert(Report::IsLogFormat(L"" logFormat), "a log format takes the source file, then the line");        \
        Report::NotifyAndLog(L"" message, L"" logFormat, __FILE__, __LINE__);                                          \
    } while (0)

#define TW_LOG(logFormat)                                                                                              \
    do {                                                                                                               \
        static_assert(Report::IsLogFormat(L"" logFormat), "a log format takes the source file, then the line");        \
        Report::Log(L"" logFormat, __FILE__, __LINE__);                                                                \
    } while (0)

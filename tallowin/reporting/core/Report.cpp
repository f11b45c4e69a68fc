#include "Report.h"

#include "Dunmarrow.h"
#include "ErrorNotifier.h"

void Report::NotifyAndLog(const wchar_t* message, const wchar_t* logFormat, const char* file, int line)
{
    ErrorNotifier::NotifyError(CString(message));
    Log(logFormat, file, line);
}

void Report::Log(const wchar_t* logFormat, const char* file, int line)
{
    CString text;
    text.Format(logFormat, SourceFile(file).GetString(), line);
    WriteAppLog(text);
}

CString Report::SourceFile(const char* file)
{
    const char* name = file ? file : "";
    for (const char* p = name; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return CString(L".\\") + CString(name);
}

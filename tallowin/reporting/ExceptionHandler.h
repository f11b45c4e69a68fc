// Reports a caught exception: the details go to a dump file beside the executable
// and to the log, the exception dialog shows them, then the process ends with exit
// code 1. The window side's handler of the reporting's core calls it; code uses
// TW_GUARDED (ExceptionGuard.h).
#pragma once

#include "CException.h"
#include "CString.h"

class ExceptionHandler {
public:
    // Trims exceptionMessage, builds the details, dumps, logs, shows the dialog and
    // ends the process. A failure on the way starts one nested report; a failure in
    // that one ends the process at once.
    static void DumpToFile(CString& exceptionMessage, const wchar_t* sourceFile, int line, const wchar_t* operation);
    // Writes details alone to "_YYYYMMDDhhmmssmmm.txt" beside the executable, created
    // anew, a character above 255 as "?". True when written, or when the executable's
    // path has no folder.
    static bool CreateAndDumpInfo(const CString& details);
};

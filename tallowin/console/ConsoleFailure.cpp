// An unexpected failure inside the records or the model, in the console program:
// its reason on the error output and exit code 2, where the window writes a dump and
// shows its exception dialog. The console takes these in place of the window's
// reporting, which would bring the window library with it.
#include "ConsoleCommands.h"
#include "ExceptionHandler.h"
#include "Report.h"

namespace {

[[noreturn]] void Fail(const CString& what, const wchar_t* operation)
{
    {
        ConsoleOutput err(STD_ERROR_HANDLE);
        err.Line(L"Tallowin: " + what + L" in " + CString(operation));
    }
    ::ExitProcess(EXIT_ERROR);
}

} // namespace

void ExceptionHandler::HandleException(const wchar_t* operation, CException* e, const wchar_t*, int, const wchar_t*)
{
    CString what = L"an unexpected error";
    if (e) {
        wchar_t text[512] = {};
        if (e->GetErrorMessage(text, 512) && text[0])
            what = CString(L"an unexpected error (") + text + L")";
        e->Delete();
    }
    Fail(what, operation);
}

void ExceptionHandler::HandleUnknownException(const wchar_t* operation, const wchar_t*, int, const wchar_t*)
{
    Fail(L"an unknown error", operation);
}

CString Report::SourceFile(const char* file) { return CString(file ? file : ""); }

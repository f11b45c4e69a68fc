#include "ConsoleCommands.h"

#include "Handles.h"
#include "ModulePath.h"
#include "ReportFiles.h"

namespace {

// An argument as the program's command line parser takes it back: in quotes, with
// the backslashes before a quote doubled and the quote escaped.
CString Quoted(const CString& argument)
{
    CString quoted = L"\"";
    int backslashes = 0;
    for (int i = 0; i < argument.GetLength(); ++i) {
        wchar_t c = argument[i];
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        for (int b = 0; b < (c == L'"' ? backslashes * 2 + 1 : backslashes); ++b)
            quoted += L'\\';
        backslashes = 0;
        quoted += c;
    }
    for (int b = 0; b < backslashes * 2; ++b)
        quoted += L'\\';
    quoted += L'"';
    return quoted;
}

} // namespace

int StartWindow(const Arguments& paths, ConsoleOutput& err)
{
    CString program = GetModuleFolder() + L"\\Tallowin.exe";
    CString commandLine = Quoted(program);
    for (const CString& path : paths)
        commandLine += L" " + Quoted(path);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    wchar_t* text = commandLine.GetBufferSetLength(commandLine.GetLength());
    BOOL started = ::CreateProcessW(program, text, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    DWORD code = started ? ERROR_SUCCESS : ::GetLastError();
    commandLine.ReleaseBuffer();
    if (!started) {
        err.Line(L"Tallowin: cannot start \"" + program + L"\": " + SystemErrorText(code));
        return EXIT_ERROR;
    }
    // The window runs on its own; nothing here waits for it.
    CHandle thread(process.hThread);
    CHandle window(process.hProcess);
    return EXIT_SAME;
}

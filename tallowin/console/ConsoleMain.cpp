// Tallowin.com, the comparer's console companion. Typed as "tallowin" in a console it
// is found before Tallowin.exe (PATHEXT lists .COM first): it runs the console
// commands, and given two listings and no command starts the window on them.
#include "ConsoleCommands.h"

namespace {

bool IsHelp(const CString& argument)
{
    return argument == L"/?" || argument == L"-?" || argument.CompareNoCase(L"help") == 0 ||
           argument.CompareNoCase(L"--help") == 0 || argument.CompareNoCase(L"/help") == 0;
}

int Run(const Arguments& arguments)
{
    ConsoleOutput out(STD_OUTPUT_HANDLE);
    ConsoleOutput err(STD_ERROR_HANDLE);
    if (arguments.empty()) {
        WriteUsage(out);
        return EXIT_SAME;
    }
    if (IsHelp(arguments[0])) {
        WriteUsage(out);
        return EXIT_SAME;
    }
    const Arguments rest(arguments.begin() + 1, arguments.end());
    if (arguments[0].CompareNoCase(L"compare") == 0)
        return RunCompare(rest, out, err);
    if (arguments[0].CompareNoCase(L"matrix") == 0)
        return RunMatrix(rest, out, err);
    if (arguments.size() == 2 && arguments[0].Left(2) != L"--" && arguments[1].Left(2) != L"--")
        return StartWindow(arguments, err);
    err.Line(L"Tallowin: unknown command \"" + arguments[0] + L"\" (Tallowin /? shows the commands)");
    return EXIT_ERROR;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(CString(argv[i]));
    return Run(arguments);
}

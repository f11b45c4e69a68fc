// The console program's commands. Each takes the arguments after its name, writes
// its output and its errors, and gives the exit code: 0 the same (no drift), 1 they
// differ, 2 an error, its reason on the error output.
#pragma once

#include "ConsoleOutput.h"

#include <vector>

enum ExitCode {
    EXIT_SAME = 0,
    EXIT_DIFFER = 1,
    EXIT_ERROR = 2,
};

using Arguments = std::vector<CString>;

int RunCompare(const Arguments& arguments, ConsoleOutput& out, ConsoleOutput& err);
int RunMatrix(const Arguments& arguments, ConsoleOutput& out, ConsoleOutput& err);
// The usage, for "/?" and "help".
void WriteUsage(ConsoleOutput& out);
// Two listings and no command: the window, started on them.
int StartWindow(const Arguments& paths, ConsoleOutput& err);

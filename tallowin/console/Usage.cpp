#include "ConsoleCommands.h"

void WriteUsage(ConsoleOutput& out)
{
    static const wchar_t* const kUsage[] = {
        L"Tallowin - compares environment listings",
        L"",
        L"  Tallowin LEFT RIGHT",
        L"      Opens the two listings side by side in the Tallowin window.",
        L"",
        L"  Tallowin compare LEFT RIGHT [options]",
        L"      Prints one line per variable that differs and a summary line:",
        L"        < NAME=VALUE                only the left side has it",
        L"        > NAME=VALUE                only the right side has it",
        L"        ! NAME=LEFT<tab>NAME=RIGHT  both have it, with other values",
        L"      Names match ignoring letter case. Exit code 0 when the sides hold the",
        L"      same variables with the same values, 1 when they differ, 2 on an error.",
        L"",
        L"  A side is a listing file (\"set\" output, a \"reg export\" of an Environment key,",
        L"  PowerShell's Export-Csv of Env:, osquery's default_environment results) or",
        L"  live:process, live:user or live:system.",
        L"",
        L"  Tallowin matrix [--baseline FILE | --majority] SOURCE... [options]",
        L"      Many machines at once. A source is a listing (one host, named by the",
        L"      file's name), a folder of listings, or an osquery result log (one host",
        L"      per host identifier). For every variable not the same on all hosts it",
        L"      prints the groups of hosts by value, largest first, and the hosts that",
        L"      lack it. With --baseline each host's differences from the listing FILE,",
        L"      with --majority from each variable's most common value:",
        L"        HOST<tab>! NAME=REFERENCE<tab>NAME=HOST'S VALUE",
        L"      Exit code 0 when no host drifts, 1 when one does, 2 on an error.",
        L"",
        L"Options:",
        L"  --report FILE       also writes the comparison to FILE, by its extension:",
        L"                      .html or .txt as the window saves it, .json or .csv",
        L"                      (matrix: .html, a table with folded host lists, .json",
        L"                      or .csv)",
        L"  --ignore NAMES      leaves out names or patterns, comma-separated; * and ?",
        L"                      match any characters and any one (PROCESSOR_*)",
        L"  --ignore-file FILE  leaves out the names or patterns of FILE, one a line",
        L"  --expand            compares values with %NAME% references expanded from",
        L"                      the side's own variables",
        L"  --quiet             prints nothing; only the exit code tells",
        L"",
        L"  Tallowin /?  or  Tallowin help   shows this text.",
    };
    for (const wchar_t* line : kUsage)
        out.Line(line);
}

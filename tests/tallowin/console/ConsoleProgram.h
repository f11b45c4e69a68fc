// Tallowin.com run as a script runs it, from this test program's folder, with its
// listings in a scratch folder that is its working folder.
#pragma once

#include "ChildProcess.h"
#include "ListViewProbe.h"
#include "ScratchFolder.h"

#include <string>

namespace twtest {

// Runs Tallowin.com with arguments (as they would be typed after the program's name)
// in folder.
inline ProgramRun RunConsole(const std::wstring& arguments, const std::wstring& folder)
{
    std::wstring commandLine = L"\"" + probe::OwnFolder() + L"\\Tallowin.com\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    return RunCapturingOutput(commandLine, folder, 120000);
}

} // namespace twtest

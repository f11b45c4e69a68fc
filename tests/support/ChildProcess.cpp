/*
 * Routines are kept in a map by name, filled by the registrations and searched by
 * FindChildRoutine. StartChild runs this same executable again with the routine's name on the
 * command line, and RunChild adds the wait.
 */
#include "ChildProcess.h"

#include <map>

namespace twtest {

namespace {
std::map<std::wstring, ChildRoutine>& Routines()
{
    // Local to the function, so the map exists whichever source file's static registration runs
    // first.
    static std::map<std::wstring, ChildRoutine> routines;
    return routines;
}

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}
} // namespace

ChildRoutineRegistration::ChildRoutineRegistration(const wchar_t* name, ChildRoutine routine)
{
    Routines()[name] = routine;
}

ChildRoutine FindChildRoutine(const std::wstring& name)
{
    auto it = Routines().find(name);
    return it == Routines().end() ? nullptr : it->second;
}

bool StartChild(probe::Process& process, const std::wstring& name, const std::wstring& argument,
                const std::wstring& folder)
{
    // The quotes keep an argument such as "a b", or an empty one, a single argument.
    std::wstring command = L"\"" + OwnPath() + L"\" --tw-child " + name + L" \"" + argument + L"\"";
    return process.Start(command, folder);
}

long RunChild(const std::wstring& name, const std::wstring& argument, const std::wstring& folder, DWORD milliseconds)
{
    probe::Process process;
    if (!StartChild(process, name, argument, folder))
        return -1;
    DWORD code = 0;
    if (!process.WaitForExit(milliseconds, &code))
        return -1;
    return static_cast<long>(code);
}

} // namespace twtest

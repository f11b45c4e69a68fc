// The tests' main: "--tw-child NAME ARGUMENT" runs one child routine (see
// ChildProcess.h) and ends with its result; anything else runs the tests.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace {

// The virtual display has no window manager, and Wine waits up to two seconds for one
// whenever a visible top-level window is hidden or destroyed. Unmanaged windows do
// not wait. Wine reads the setting when a process starts, so a program that finds it
// missing sets it in the throw-away prefix and runs itself again. Returns true with
// the exit code of that second run.
bool RerunWithUnmanagedWindows(DWORD& exitCode)
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
        return false;
    const wchar_t kKey[] = L"Software\\Wine\\X11 Driver";
    wchar_t value[8] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, L"Managed", RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS &&
        (value[0] == L'N' || value[0] == L'n'))
        return false;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG set = RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t));
    RegCloseKey(key);
    if (set != ERROR_SUCCESS)
        return false;

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = GetCommandLineW();
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    DWORD rerunCode = 0;
    if (RerunWithUnmanagedWindows(rerunCode))
        return static_cast<int>(rerunCode);

    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args && count >= 3 && std::wstring(args[1]) == L"--tw-child") {
        twtest::ChildRoutine routine = twtest::FindChildRoutine(args[2]);
        std::wstring argument = count >= 4 ? args[3] : L"";
        LocalFree(args);
        return routine ? routine(argument) : 254;
    }
    if (args)
        LocalFree(args);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Under Wine, stores a per-user registry value and starts the same command line again. The second
 * process finds the value set and goes on with the real work, so the chain ends after one re-run.
 */
#include "UnmanagedWindows.h"

#include <string>

namespace twtest {

namespace {
const wchar_t kDriverKey[] = L"Software\\Wine\\X11 Driver";

bool RunningUnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function and the one of Windows does not, so on Windows the
    // registry is never touched.
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

bool UnmanagedAlready()
{
    wchar_t value[8] = {};
    DWORD size = sizeof(value);
    return ::RegGetValueW(HKEY_CURRENT_USER, kDriverKey, L"Managed", RRF_RT_REG_SZ, nullptr, value, &size) ==
               ERROR_SUCCESS &&
           (value[0] == L'N' || value[0] == L'n');
}
} // namespace

bool RerunWithUnmanagedWindows(DWORD& exitCode)
{
    if (!RunningUnderWine() || UnmanagedAlready())
        return false;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kDriverKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size is in bytes and includes the terminating null: 2 * 2 = 4.
    LONG written =
        ::RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t));
    ::RegCloseKey(key);
    if (written != ERROR_SUCCESS)
        return false;

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it gets a copy.
    std::wstring commandLine = ::GetCommandLineW();
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    // Stays 1 if the exit code can't be read.
    exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace twtest

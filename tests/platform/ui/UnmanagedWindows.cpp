// On the virtual display there is no window manager, and Wine waits up to two
// seconds for one each time a visible top-level window is hidden or destroyed.
// Unmanaged windows skip that wait. Wine reads the setting (in the throw-away
// prefix) when the process starts, so when it is missing this program sets it and
// runs itself again, passing on the exit code.
#include <windows.h>

#include <string>

namespace {

bool RunningUnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

bool UnmanagedAlready()
{
    wchar_t value[8] = {};
    DWORD size = sizeof(value);
    return ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", RRF_RT_REG_SZ, nullptr, value,
                          &size) == ERROR_SUCCESS &&
           (value[0] == L'N' || value[0] == L'n');
}

struct UnmanagedWindows {
    UnmanagedWindows()
    {
        if (!RunningUnderWine() || UnmanagedAlready())
            return;
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr) != ERROR_SUCCESS)
            return;
        LONG written =
            ::RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t));
        ::RegCloseKey(key);
        if (written != ERROR_SUCCESS)
            return;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        std::wstring commandLine = ::GetCommandLineW();
        if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
            return;
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 1;
        ::GetExitCodeProcess(process.hProcess, &code);
        ::ExitProcess(code);
    }
} g_unmanagedWindows;

} // namespace

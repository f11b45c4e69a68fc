#include "RealInput.h"

namespace twtest {

bool Xdotool(const std::wstring& arguments)
{
    // Wine starts a Unix program as it starts a Windows one; it runs on the display
    // the tests run on.
    std::wstring commandLine = L"Z:\\usr\\bin\\xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(L"Z:\\usr\\bin\\xdotool", &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info))
        return false;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return true;
}

bool XdotoolAt(HWND window, const std::wstring& then)
{
    RECT rect{};
    if (!::GetWindowRect(window, &rect))
        return false;
    int x = (rect.left + rect.right) / 2;
    int y = (rect.top + rect.bottom) / 2;
    return Xdotool(L"mousemove --sync " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" " + then);
}

} // namespace twtest

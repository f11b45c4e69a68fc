// The notifier with a log of its notification-area calls, for end-to-end tests that
// check the icon's life from outside. Not shipped.
#include "BrisquetApp.h"
#include "TrayIcon.h"

#include <string>

namespace {

NotifyIconFunction g_shell = nullptr;

// Each call on a line of BrisquetTrayLog.txt beside the program, so a test in another
// process can see the icon's life: "ADD", "MODIFY" or "DELETE", the icon id and the
// balloon text, in UTF-8.
void LogCall(DWORD message, const NOTIFYICONDATAW* data)
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring file(path, length);
    size_t slash = file.rfind(L'\\');
    file = (slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1)) + L"BrisquetTrayLog.txt";
    const wchar_t* name = message == NIM_ADD ? L"ADD" : message == NIM_MODIFY ? L"MODIFY" : L"DELETE";
    std::wstring line = std::wstring(name) + L" " + std::to_wstring(data->uID) + L" " + data->szInfo + L"\r\n";
    int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string text(bytes, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &text[0], bytes, nullptr, nullptr);
    HANDLE log = ::CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(log);
}

BOOL LogAndCallShell(DWORD message, NOTIFYICONDATAW* data)
{
    LogCall(message, data);
    return g_shell(message, data);
}

// Installed before the application object starts, so the icon's first add is logged.
const bool g_logging = (g_shell = SetNotifyIconFunction(&LogAndCallShell), true);

} // namespace

CBrisquetApp theApp;

/*
 * Starts and ends child processes, finds windows by process and caption or by control id, and
 * reads column 0 of list views. Each window search hands a small record to an enumeration callback
 * through its LPARAM; the callback stores the handle there and stops the enumeration. Reading rows
 * depends on which process owns the control: a list of this process is asked with local buffers,
 * one of another process needs its buffers allocated over there.
 */
#include "ListViewProbe.h"

#include <commctrl.h>
#include <tlhelp32.h>

namespace probe {

Process::~Process() { Terminate(); }

bool Process::Start(const std::wstring& commandLine, const std::wstring& folder)
{
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    std::wstring cmd = commandLine; // CreateProcessW may write into it
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &info))
        return false;
    return true;
}

// A zero time-out only polls: WAIT_TIMEOUT means the process has not ended yet.
bool Process::Running() const { return info.hProcess && WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }

bool Process::WaitForExit(DWORD milliseconds, DWORD* exitCode)
{
    // With nothing started there is nothing to wait for; exitCode is then left as the caller set
    // it.
    if (!info.hProcess)
        return true;
    if (WaitForSingleObject(info.hProcess, milliseconds) != WAIT_OBJECT_0)
        return false;
    if (exitCode)
        GetExitCodeProcess(info.hProcess, exitCode);
    return true;
}

void Process::Terminate()
{
    if (!info.hProcess)
        return;
    if (Running()) {
        TerminateProcess(info.hProcess, 1);
        // TerminateProcess returns before the process is gone, so its end is awaited, for 5
        // seconds at most.
        WaitForSingleObject(info.hProcess, 5000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    // Cleared handles make a second call, such as the destructor's after an explicit Terminate,
    // return at the first check.
    info = PROCESS_INFORMATION{};
}

bool AnyProcessRunning(std::initializer_list<const wchar_t*> programs)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is filled in.
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found; more = ::Process32NextW(snapshot, &entry)) {
        // szExeFile is a file name without its folder, so programs must be given the same way;
        // case does not matter.
        for (const wchar_t* program : programs)
            found = found || _wcsicmp(entry.szExeFile, program) == 0;
    }
    ::CloseHandle(snapshot);
    return found;
}

std::wstring OwnFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    size_t slash = p.rfind(L'\\');
    // Cut before the last backslash: C:\t\a.exe gives C:\t.
    return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash);
}

namespace {
struct TopSearch {
    DWORD pid;
    const std::wstring* caption;
    HWND found;
};

// Returning TRUE goes on to the next window, FALSE ends the enumeration with the match stored in
// found.
BOOL CALLBACK MatchTop(HWND hwnd, LPARAM param)
{
    auto* s = reinterpret_cast<TopSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != s->pid)
        return TRUE;
    // An empty caption accepts the first window of the process; otherwise the whole text must be
    // equal, case included.
    if (!s->caption->empty()) {
        wchar_t text[512] = {};
        GetWindowTextW(hwnd, text, 512);
        if (*s->caption != text)
            return TRUE;
    }
    s->found = hwnd;
    return FALSE;
}

struct ChildSearch {
    int id;
    const wchar_t* windowClass;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM param)
{
    auto* s = reinterpret_cast<ChildSearch*>(param);
    wchar_t kind[64] = {};
    // The id is checked first, the class only when one was asked for; window class names do not
    // depend on case.
    if (GetDlgCtrlID(hwnd) == s->id &&
        (!s->windowClass || (GetClassNameW(hwnd, kind, 64) && _wcsicmp(kind, s->windowClass) == 0))) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND WaitForTopWindow(DWORD pid, const std::wstring& caption, DWORD milliseconds)
{
    TopSearch s{pid, &caption, nullptr};
    // Windows are enumerated afresh in each round, since the one sought may not exist yet or may
    // get its caption later. On time-out found is still null.
    WaitUntil(
        [&] {
            EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr;
        },
        milliseconds);
    return s.found;
}

HWND FindDescendant(HWND parent, int controlId, const wchar_t* windowClass)
{
    ChildSearch s{controlId, windowClass, nullptr};
    // EnumChildWindows goes down through children of children too, so controls inside nested forms
    // are found.
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

namespace {
// A list view of another process: the item record and its text buffer live in that
// process, since the control writes the text through the pointer it is given.
std::vector<std::wstring> ReadRemoteRows(HWND list, DWORD pid)
{
    std::vector<std::wstring> rows;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return rows;

    const SIZE_T textChars = 32768;
    // One block serves both purposes: the item record at its start, the text buffer right behind
    // it.
    const SIZE_T size = sizeof(LVITEMW) + textChars * sizeof(wchar_t);
    auto* remote = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    if (!remote) {
        CloseHandle(process);
        return rows;
    }
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::wstring text(textChars, L'\0');
    for (int i = 0; i < count; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.iSubItem = 0;
        // An address in the other process: it is only handed over and must not be dereferenced
        // here.
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
        item.cchTextMax = static_cast<int>(textChars);
        SIZE_T done = 0;
        // The record is written anew for each row, so nothing the control changed in it carries
        // over from the row before.
        if (!WriteProcessMemory(process, remote, &item, sizeof(item), &done))
            break;
        int length = static_cast<int>(SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(remote)));
        if (length < 0)
            length = 0;
        // The length leaves out the terminating null; an empty row needs no read and is added as
        // an empty string.
        if (length > 0 &&
            !ReadProcessMemory(process, remote + sizeof(LVITEMW), &text[0], length * sizeof(wchar_t), &done))
            break;
        rows.emplace_back(text.data(), length);
    }
    // MEM_RELEASE requires a size of 0 and frees the whole block.
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return rows;
}

// A list view of this process: rows of any length.
std::vector<std::wstring> ReadOwnRows(HWND list)
{
    std::vector<std::wstring> rows;
    int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::wstring text(4096, L'\0');
    for (int item = 0; item < count; ++item) {
        for (;;) {
            LVITEMW info{};
            info.iSubItem = 0;
            info.pszText = &text[0];
            info.cchTextMax = static_cast<int>(text.size());
            int copied =
                static_cast<int>(::SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&info)));
            // The control cuts a text to the buffer and returns the length without the null, so a
            // full buffer may mean a cut text. With 4096 characters a length of 4094 is accepted,
            // while 4095 makes the buffer grow to 16384 and the same row is asked for again. The
            // larger buffer is kept for the rows that follow.
            if (copied < static_cast<int>(text.size()) - 1) {
                rows.push_back(text.substr(0, copied));
                break;
            }
            text.assign(text.size() * 4, L'\0');
        }
    }
    return rows;
}

} // namespace

std::vector<std::wstring> ReadListViewRows(HWND list)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(list, &pid);
    return pid == ::GetCurrentProcessId() ? ReadOwnRows(list) : ReadRemoteRows(list, pid);
}

} // namespace probe

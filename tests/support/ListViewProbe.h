// Looking at another process's windows the way a user would see them: find its
// windows, and read the rows of its list views across the process boundary.
#pragma once

#include "MessagePump.h"

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace probe {

// A started program; the destructor ends it if it is still running.
struct Process {
    PROCESS_INFORMATION info{};
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();
    bool Start(const std::wstring& commandLine, const std::wstring& folder = std::wstring());
    bool Running() const;
    // Waits for the process to end; false on time-out.
    bool WaitForExit(DWORD milliseconds, DWORD* exitCode = nullptr);
    void Terminate();
};

// True while a process of one of these programs (file names, such as L"cmd.exe") runs.
bool AnyProcessRunning(std::initializer_list<const wchar_t*> programs);

// The folder of this test program, without a trailing backslash.
std::wstring OwnFolder();

// First visible-or-not top-level window of process pid whose caption is caption
// (any caption when empty), waiting up to milliseconds.
HWND WaitForTopWindow(DWORD pid, const std::wstring& caption, DWORD milliseconds);

// A descendant window with the control id (and of that window class when given), or
// null. Ids are not unique below a frame: a combo box's edit is 1001, as a form's control
// may be.
HWND FindDescendant(HWND parent, int controlId, const wchar_t* windowClass = nullptr);

// Waits until predicate() holds, pumping this thread's messages meanwhile.
template <class Pred> bool WaitUntil(Pred predicate, DWORD milliseconds)
{
    return twtest::PumpUntil(predicate, milliseconds);
}

// The texts of column 0 of every row of a list view, of this process or another, as
// the control gives them to anyone who asks (LVM_GETITEMTEXTW).
std::vector<std::wstring> ReadListViewRows(HWND list);

} // namespace probe

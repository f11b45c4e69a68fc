// The notifier in a process of its own, as the end-to-end tests start it: a program
// beside this one, its hidden frame found by its caption, and the view inside it.
#pragma once

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace brisquettest {

const int kViewId = 59648; // the frame's first pane
const UINT kExit = 57665;
const DWORD kWait = 20000;

// Starts program (Brisquet.exe or its test build) from this program's folder and waits
// for its frame and view; a fatal failure when either does not come.
inline void StartBrisquet(probe::Process& process, const wchar_t* program, HWND& frame, HWND& view)
{
    const std::wstring folder = probe::OwnFolder();
    ASSERT_TRUE(process.Start(L"\"" + folder + L"\\" + program + L"\"", folder));
    frame = probe::WaitForTopWindow(process.info.dwProcessId, L"Brisquet", kWait);
    ASSERT_NE(nullptr, frame);
    // The caption can be seen while the frame is still being created: the view comes a
    // moment later.
    view = nullptr;
    probe::WaitUntil([&] { return (view = probe::FindDescendant(frame, kViewId)) != nullptr; }, kWait);
    ASSERT_NE(nullptr, view);
}

} // namespace brisquettest

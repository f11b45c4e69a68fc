// For test programs with GoogleTest's own main: the re-run with unmanaged windows
// happens while the program's globals are made, before any test. Linked as objects
// (tw_test_unmanaged), since nothing refers to it.
#include "UnmanagedWindows.h"

namespace {

struct UnmanagedWindowsAtStart {
    UnmanagedWindowsAtStart()
    {
        DWORD code = 0;
        if (twtest::RerunWithUnmanagedWindows(code))
            ::ExitProcess(code);
    }
} g_unmanagedWindowsAtStart;

} // namespace

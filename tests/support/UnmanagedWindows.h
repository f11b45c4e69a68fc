// The virtual display has no window manager, and Wine waits up to two seconds for one
// whenever a visible top-level window is hidden or destroyed. Unmanaged windows do not
// wait. Wine reads the setting (in the throw-away prefix) when a process starts, so a
// program that finds it missing sets it and runs itself again.
#pragma once

#include <windows.h>

namespace twtest {

// Under Wine with managed windows: makes them unmanaged and runs this program again with
// the same command line; true with the exit code of that run. False when there was
// nothing to do (or it could not be done): this run goes on.
bool RerunWithUnmanagedWindows(DWORD& exitCode);

} // namespace twtest

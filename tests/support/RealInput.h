// Input as the X server's own: the wheel, keys and clicks go through xdotool (installed
// by scripts/setup), so they reach the program under test as a user's do, through the
// system's input queue, focus and accelerators, not as messages sent to a window.
// Each call starts xdotool and returns; a test waits for what the input must cause.
#pragma once

#include <windows.h>

#include <string>

namespace twtest {

// Runs xdotool with arguments (its command chain, such as L"key F8"); false when it
// could not be started.
bool Xdotool(const std::wstring& arguments);

// Moves the pointer to the middle of window, as the screen shows it, and runs the rest
// of the chain there (L"click 1", L"click 5").
bool XdotoolAt(HWND window, const std::wstring& then);

} // namespace twtest

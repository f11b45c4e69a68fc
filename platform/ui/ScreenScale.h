// The screen's scale and work area: sizes drawn for 96 dots per inch, in the pixels of
// the screen the program sees, and the part of a monitor that windows may take (the
// monitor less its task bars).
#pragma once

#include <windows.h>

// The screen's dots per inch, as the program sees them.
int ScreenDpi();
// pixels at 96 dots per inch, at the screen's scale.
int ScaledForScreen(int pixels);

// The work area of the monitor window is on (the nearest one when it is on none).
RECT WorkAreaOf(HWND window);
// Keeps window inside the work area of its monitor: a window wider or taller than the
// work area takes the work area's width or height, and a window that reaches past it
// is moved back inside.
void FitIntoWorkArea(HWND window);

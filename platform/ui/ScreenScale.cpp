/*
 * Turns sizes meant for 96 dots per inch into screen pixels and keeps a window within its
 * monitor's work area. ScaledForScreen asks ScreenDpi afresh on each call, and FitIntoWorkArea
 * takes its bounds from WorkAreaOf; no state is kept between calls.
 */
#include "ScreenScale.h"

#include <algorithm>

int ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// At 144 dots per inch, 10 becomes 15.
int ScaledForScreen(int pixels) { return ::MulDiv(pixels, ScreenDpi(), 96); }

RECT WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    RECT work{};
    if (monitor && ::GetMonitorInfoW(monitor, &info)) {
        work = info.rcWork;
        // The system's own setting of the primary monitor's work area is the one
        // that counts when a monitor's answer is older than it.
        RECT primary{};
        if ((info.dwFlags & MONITORINFOF_PRIMARY) && ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0)) {
            RECT both{};
            if (::IntersectRect(&both, &work, &primary))
                work = both;
        }
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    }
    return work;
}

void FitIntoWorkArea(HWND window)
{
    RECT work = WorkAreaOf(window);
    RECT now{};
    if (::IsRectEmpty(&work) || !::GetWindowRect(window, &now))
        return;
    const int width = std::min<int>(now.right - now.left, work.right - work.left);
    const int height = std::min<int>(now.bottom - now.top, work.bottom - work.top);
    // The min pulls the window back from the right edge, then the max holds it at the left: in a
    // work area from 0 to 1920, a window 800 wide at 1500 moves to 1120, and one at -50 moves to
    // 0.
    int x = std::max<int>(work.left, std::min<int>(now.left, work.right - width));
    int y = std::max<int>(work.top, std::min<int>(now.top, work.bottom - height));
    if (x == now.left && y == now.top && width == now.right - now.left && height == now.bottom - now.top)
        return;
    ::SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The real comparison view on its form (dialog 101) inside a plain top-level test window
// on the virtual display, as the tests of the view and of saving host it.
#pragma once

#include "TallowinView.h"

#include <windows.h>

#include <string>

namespace twtest {

class ViewHost {
public:
    explicit ViewHost(int width = 1400, int height = 800);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;
    CTallowinView& View() { return *view_; }
    HWND Window() const { return host_; }
    // Resizes the view to the host's client area, then paints.
    void Resize(int width, int height);

private:
    HWND host_ = nullptr;
    CTallowinView* view_ = nullptr; // deletes itself with its window
};

// Types path into the side's path box and clicks its Load button, then pumps.
void LoadSide(CTallowinView& view, bool left, const std::wstring& path);

} // namespace twtest

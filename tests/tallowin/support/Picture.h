// A picture in memory (32 bits a pixel, top row first) for the tests of what is
// painted: a window's client area as the screen shows it, or a blank one that a test
// paints into, read back pixel by pixel.
#pragma once

#include <windows.h>

#include <cstdint>

namespace twtest {

class Picture {
public:
    // Blank (black), width by height, to paint into through Dc().
    Picture(int width, int height);
    // The client area of window as the screen shows it now.
    explicit Picture(HWND window);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Valid() const { return bits_ != nullptr; }
    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel's colour; outside the picture black.
    COLORREF At(int x, int y) const;
    // The pixels of exactly colour inside rect.
    int Count(const RECT& rect, COLORREF colour) const;

private:
    void Make(HDC like);
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

} // namespace twtest

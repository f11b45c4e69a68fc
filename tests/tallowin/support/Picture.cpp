/*
 * Holds an off-screen bitmap whose pixels can be read straight from memory. Both constructors set
 * the size first, since Make builds the bitmap from it; drawing then goes through the device
 * context, and At and Count read the result.
 */
#include "Picture.h"

#include <algorithm>

namespace twtest {

Picture::Picture(int width, int height) : width_(width), height_(height)
{
    HDC screen = ::GetDC(nullptr);
    Make(screen);
    ::ReleaseDC(nullptr, screen);
}

Picture::Picture(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    HDC shown = ::GetDC(window);
    Make(shown);
    if (Valid())
        ::BitBlt(dc_, 0, 0, width_, height_, shown, 0, 0, SRCCOPY);
    ::ReleaseDC(window, shown);
}

void Picture::Make(HDC like)
{
    dc_ = ::CreateCompatibleDC(like);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    // A negative height stores the top row first, so At can index by y without flipping.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    old_ = ::SelectObject(dc_, bitmap_);
}

// The old bitmap goes back first, because GDI won't delete one still selected into a device
// context.
Picture::~Picture()
{
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
}

COLORREF Picture::At(int x, int y) const
{
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return RGB(0, 0, 0);
    ::GdiFlush();
    // The flush above finishes batched GDI drawing before memory is read. Pixels hold red in the
    // high byte, so 0x00FF8000 becomes RGB(255, 128, 0).
    const std::uint32_t pixel = bits_[static_cast<size_t>(y) * width_ + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int Picture::Count(const RECT& rect, COLORREF colour) const
{
    int found = 0;
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, height_); ++y)
        for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, width_); ++x)
            found += At(x, y) == colour;
    return found;
}

} // namespace twtest

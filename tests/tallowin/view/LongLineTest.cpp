// Lines far longer than a list is wide: every row is still drawn with its text, read
// from the painted pixels, and the horizontal scroll bar reaches the end of what the
// list draws of the longest row, not beyond into blank space.
#include "ViewFixture.h"

#include <algorithm>
#include <string>

using namespace viewtest;

namespace {

// The pixels a list paints of its client area, as it paints them on the screen.
class Painted {
public:
    explicit Painted(const ListCtrlEx& list) : list_(list.m_hWnd)
    {
        ::GetClientRect(list_, &client_);
        HDC screen = ::GetDC(nullptr);
        memory_ = ::CreateCompatibleDC(screen);
        bitmap_ = ::CreateCompatibleBitmap(screen, client_.right, client_.bottom);
        old_ = ::SelectObject(memory_, bitmap_);
        ::ReleaseDC(nullptr, screen);
        ::SendMessageW(list_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory_), PRF_CLIENT | PRF_ERASEBKGND);
        background_ = ::GetPixel(memory_, client_.right - 1, client_.bottom - 1);
    }
    ~Painted()
    {
        ::SelectObject(memory_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(memory_);
    }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    // The columns of the row's band (within the client area) that hold any pixel
    // other than the background: how far the row's text reaches, and how much of it.
    struct Ink {
        int first = -1;
        int last = -1;
        int columns = 0;
    };
    Ink InkOf(int row) const
    {
        RECT rect{};
        rect.left = LVIR_BOUNDS;
        Ink ink;
        if (!::SendMessageW(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect)))
            return ink;
        int top = std::max<int>(rect.top, 0);
        int bottom = std::min<int>(rect.bottom, client_.bottom);
        for (int x = 0; x < client_.right; ++x) {
            bool inked = false;
            for (int y = top; y < bottom && !inked; ++y)
                inked = ::GetPixel(memory_, x, y) != background_;
            if (!inked)
                continue;
            if (ink.first < 0)
                ink.first = x;
            ink.last = x;
            ++ink.columns;
        }
        return ink;
    }
    int Width() const { return client_.right; }

private:
    HWND list_;
    RECT client_{};
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    COLORREF background_ = 0;
};

// A value of length characters that draws ink all along: words of varied letters.
std::string LongValue(size_t length)
{
    const std::string words = "Program Files\\Common;C:\\Windows\\System32;";
    std::string value;
    while (value.size() < length)
        value += words;
    value.resize(length);
    return value;
}

int HorizontalPosition(const ListCtrlEx& list)
{
    SCROLLINFO info{sizeof(info), SIF_POS};
    ::GetScrollInfo(list.m_hWnd, SB_HORZ, &info);
    return info.nPos;
}

class LongLineTest : public ViewTest {};

} // namespace

TEST_F(LongLineTest, EveryRowIsDrawnWithItsTextWhateverTheLongestLine)
{
    const std::string shortLine = "SHORTNAME=short value";
    // The short row drawn in a list without any long line: what it must look like.
    LoadLeftBytes(shortLine + "\r\nB=2\r\n");
    LoadRightBytes(shortLine + "\r\nB=2\r\n");
    PumpPending();
    const Painted::Ink plain = Painted(Left()).InkOf(0);
    ASSERT_GT(plain.columns, 40) << "the short row draws its text";

    for (size_t kilobytes : {1, 5, 8, 32, 64}) {
        SCOPED_TRACE(std::to_string(kilobytes) + " KB");
        const std::string longLine = "LONG=" + LongValue(kilobytes * 1024 - 5);
        LoadLeftBytes(shortLine + "\r\n" + longLine + "\r\nB=2\r\n");
        LoadRightBytes(shortLine + "\r\nB=2\r\n" + longLine + "\r\n");
        ASSERT_EQ(3, Left().Store().RowCount());
        ASSERT_EQ(longLine.size(), Left().Store().Rows()[1].text.GetLength()) << "the row holds the whole line";
        PumpPending();
        for (ListCtrlEx* list : {&Left(), &Right()}) {
            SCOPED_TRACE(list == &Left() ? "left list" : "right list");
            // The left drives the rows' order (as many records as the right).
            const int longRow = 1;
            const int otherRow = 2;
            Painted painted(*list);
            Painted::Ink shortInk = painted.InkOf(0);
            EXPECT_EQ(plain.first, shortInk.first);
            EXPECT_EQ(plain.last, shortInk.last);
            EXPECT_EQ(plain.columns, shortInk.columns);
            EXPECT_GT(painted.InkOf(otherRow).columns, 10) << "B=2 draws";
            // The long row fills the list's width with text.
            Painted::Ink longInk = painted.InkOf(longRow);
            EXPECT_LT(longInk.first, 10);
            EXPECT_GT(longInk.last, painted.Width() - 40);
            EXPECT_GT(longInk.columns, painted.Width() / 2);
        }
        // Scrolled as far right as it goes, the list still shows the long row's text
        // up to near its right edge: the scroll ends where the drawn text ends.
        ::SendMessageW(Left().m_hWnd, LVM_SCROLL, 1000000, 0);
        PumpPending();
        EXPECT_GT(HorizontalPosition(Left()), 0);
        Painted scrolled(Left());
        Painted::Ink end = scrolled.InkOf(1);
        EXPECT_GT(end.columns, 0);
        // It ends in the label's own margin, whatever the font's glyphs.
        EXPECT_GT(end.last, scrolled.Width() - 20);
        ::SendMessageW(Left().m_hWnd, LVM_SCROLL, -1000000, 0);
    }
}

// The column is as wide as the control's own sizing of the same rows makes it: it
// measures what it draws of each row.
TEST_F(LongLineTest, TheColumnFitsWhatTheControlDrawsOfTheLongestRow)
{
    for (size_t kilobytes : {1, 5, 8, 32, 64}) {
        SCOPED_TRACE(std::to_string(kilobytes) + " KB");
        LoadLeftBytes("A=1\r\nLONG=" + LongValue(kilobytes * 1024 - 5) + "\r\nB=2\r\n");
        const int measured = Left().GetColumnWidth(0);
        ::SendMessageW(Left().m_hWnd, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        EXPECT_EQ(static_cast<int>(::SendMessageW(Left().m_hWnd, LVM_GETCOLUMNWIDTH, 0, 0)), measured);
    }
}

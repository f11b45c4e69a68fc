// What grows with the screen's scale and what fits the screen: the toolbars' pictures
// and the small Load and Save buttons are as much larger as the scale is above 96 dots
// per inch, and every dialog opens inside the work area of its monitor, the two with a
// list (Compare Entries and the Path editor) at the work area's size when they would
// not fit, their lists growing and shrinking with them.
//
// The same cases run at 96 dots per inch here and at 144 and 192 in a child (the
// layout tests start it). They make the work area that of a 1024 x 768 screen with a
// task bar, as small a screen as the program is used on.
#include "ShellFixture.h"

#include "CDialog.h"
#include "EntryCompareDlg.h"
#include "PathEditor.h"
#include "ScreenScale.h"
#include "resource.h"

#include <commctrl.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using shelltest::ShellFrame;
using twtest::PumpPending;

namespace {

int AtScale(int pixels) { return ::MulDiv(pixels, ScreenDpi(), 96); }

std::string Text(const RECT& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    return out.str();
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT RectIn(HWND window, HWND in)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, in, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The work area of a 1024 x 768 screen with a task bar 40 pixels high, for the
// scope; the earlier one is put back at its end.
class SmallWorkArea {
public:
    SmallWorkArea()
    {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &previous_, 0);
        RECT small{0, 0, 1024, 728};
        set_ = ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &small, 0) != FALSE;
    }
    ~SmallWorkArea() { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &previous_, 0); }
    bool IsSet() const { return set_; }
    RECT Area() const { return RECT{0, 0, 1024, 728}; }

private:
    RECT previous_{};
    bool set_ = false;
};

// The pixels of a window as it paints itself, and how many colours they hold.
size_t ColoursPainted(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    HDC screen = ::GetDC(window);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    std::set<COLORREF> colours;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            colours.insert(::GetPixel(memory, x, y));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return colours.size();
}

BOOL CALLBACK AddPopupDialog(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    if (!IS_INTRESOURCE(name))
        return TRUE;
    HRSRC resource = ::FindResourceW(module, name, RT_DIALOG);
    const auto* words = resource ? static_cast<const WORD*>(::LockResource(::LoadResource(module, resource))) : nullptr;
    if (!words)
        return TRUE;
    // A DIALOGEX has its style after the version, the signature, the help id and the
    // extended style; an old template begins with it.
    DWORD style =
        words[1] == 0xFFFF ? *reinterpret_cast<const DWORD*>(words + 6) : *reinterpret_cast<const DWORD*>(words);
    if (!(style & WS_CHILD))
        reinterpret_cast<std::vector<UINT>*>(found)->push_back(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
    return TRUE;
}

// The dialog templates of the program's resources that open as windows of their own.
std::vector<UINT> PopupDialogs()
{
    std::vector<UINT> ids;
    ::EnumResourceNamesW(AfxGetResourceHandle(), RT_DIALOG, &AddPopupDialog, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// The system never makes a window larger than the screen: on a small screen a dialog
// drawn larger is made at the screen's size before it is first laid out. This does
// the same for the small work area, while it is in scope.
class ScreenSizedWindows {
public:
    explicit ScreenSizedWindows(const RECT& area)
    {
        area_ = area;
        hook_ = ::SetWindowsHookExW(WH_CBT, &ScreenSizedWindows::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~ScreenSizedWindows()
    {
        if (hook_)
            ::UnhookWindowsHookEx(hook_);
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if (!(create->style & WS_CHILD)) {
                create->cx = std::min<int>(create->cx, area_.right - area_.left);
                create->cy = std::min<int>(create->cy, area_.bottom - area_.top);
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static RECT area_;
    HHOOK hook_ = nullptr;
};
RECT ScreenSizedWindows::area_{};

// A dialog of the program opened over the frame the way the modal host opens it, on
// a screen of the size of the small work area.
class OpenDialog {
public:
    OpenDialog(CDialog& dialog, HWND owner, const RECT& screen) : dialog_(dialog)
    {
        ScreenSizedWindows sized(screen);
        window_ = dialog.CreateModalWindow(owner);
        if (window_)
            ::ShowWindow(window_, SW_SHOW);
        PumpPending();
    }
    ~OpenDialog()
    {
        if (window_)
            dialog_.DestroyModalWindow();
        PumpPending();
    }
    HWND Window() const { return window_; }

private:
    CDialog& dialog_;
    HWND window_ = nullptr;
};

// A resizable dialog's list and the items around it follow its size: the list by
// the change of the dialog's client area, the item below-right (the close button
// or the checks' line) by as much.
void ExpectListFollowsTheDialog(HWND dialog, int listId, int belowId, bool belowMovesRight, const RECT& work)
{
    EXPECT_TRUE(::GetWindowLongW(dialog, GWL_STYLE) & WS_THICKFRAME) << "the user can resize it";
    HWND list = ::GetDlgItem(dialog, listId);
    HWND below = ::GetDlgItem(dialog, belowId);
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, below);
    RECT window{};
    ::GetWindowRect(dialog, &window);
    EXPECT_TRUE(Inside(window, work)) << "dialog " << Text(window) << " in " << Text(work);

    // At every size it opens at, or is made, the list and the item stay inside it and
    // apart.
    auto expectInside = [&](const char* when) {
        SCOPED_TRACE(when);
        RECT client{};
        ::GetClientRect(dialog, &client);
        RECT l = RectIn(list, dialog);
        RECT b = RectIn(below, dialog);
        EXPECT_TRUE(Inside(l, client)) << "list " << Text(l) << " in " << Text(client);
        EXPECT_TRUE(Inside(b, client)) << "item " << Text(b) << " in " << Text(client);
        EXPECT_GE(b.top, l.bottom) << "the item stays below the list";
    };
    expectInside("as opened");

    RECT client{};
    ::GetClientRect(dialog, &client);
    RECT l0 = RectIn(list, dialog);
    RECT b0 = RectIn(below, dialog);
    struct Change {
        const char* name;
        int dx, dy;
    } changes[] = {{"smaller", -AtScale(60), -AtScale(50)}, {"larger again", AtScale(40), AtScale(30)}};
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    int totalX = 0;
    int totalY = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        width += c.dx;
        height += c.dy;
        totalX += c.dx;
        totalY += c.dy;
        ::SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        PumpPending();
        RECT l = RectIn(list, dialog);
        RECT b = RectIn(below, dialog);
        EXPECT_EQ(l0.right - l0.left + totalX, l.right - l.left) << "the list's width";
        EXPECT_EQ(l0.bottom - l0.top + totalY, l.bottom - l.top) << "the list's height";
        EXPECT_EQ(b0.top + totalY, b.top) << "the item moves with the bottom edge";
        EXPECT_EQ(b0.left + (belowMovesRight ? totalX : 0), b.left);
        if (!belowMovesRight) {
            EXPECT_EQ(b0.right + totalX, b.right) << "a line as wide as the list stays as wide";
        }
        expectInside(c.name);
    }
}

} // namespace

// The fixture's frame at the scale of the screen; the same cases run at 96 dots per
// inch here and at 144 and 192 in a child.
class ScreenFit : public ShellFrame {};

TEST_F(ScreenFit, TheToolbarsAndTheSideButtonsGrowWithTheScale)
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        HIMAGELIST images = frame->GetToolBar(i).GetImageList();
        ASSERT_NE(nullptr, images);
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(images, &width, &height);
        EXPECT_EQ(AtScale(32), width) << "the toolbar's pictures, 32 x 32 at 96 dots per inch";
        EXPECT_EQ(AtScale(32), height);
        DWORD button = static_cast<DWORD>(frame->GetToolBar(i).SendMessage(TB_GETBUTTONSIZE));
        EXPECT_GE(static_cast<int>(LOWORD(button)), width) << "its buttons hold them";
    }

    ::RedrawWindow(view->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpPending();
    struct Case {
        const char* name;
        CButton& button;
    } cases[] = {{"left Load", view->m_LoadLeftButton},
                 {"left Save", view->m_SaveLeftButton},
                 {"right Load", view->m_LoadRightButton},
                 {"right Save", view->m_SaveRightButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP picture = reinterpret_cast<HBITMAP>(c.button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
        ASSERT_NE(nullptr, picture);
        BITMAP drawn{};
        ASSERT_TRUE(::GetObjectW(picture, sizeof(drawn), &drawn));
        EXPECT_EQ(AtScale(22), drawn.bmWidth) << "the picture, 22 x 16 at 96 dots per inch";
        EXPECT_EQ(AtScale(16), drawn.bmHeight);
        RECT box = RectIn(c.button.m_hWnd, view->m_hWnd);
        EXPECT_EQ(AtScale(28), box.right - box.left) << "the button";
        EXPECT_EQ(AtScale(22), box.bottom - box.top);
        EXPECT_GT(ColoursPainted(c.button.m_hWnd), 3u) << "the button shows its picture, not a blank face";
    }
}

TEST_F(ScreenFit, EveryDialogOpensInsideTheWorkArea)
{
    SmallWorkArea small;
    ASSERT_TRUE(small.IsSet());
    std::vector<UINT> ids = PopupDialogs();
    EXPECT_GE(ids.size(), 10u) << "the program's dialogs";
    for (UINT id : ids) {
        SCOPED_TRACE(testing::Message() << "dialog " << id);
        CDialog dialog(id, frame);
        OpenDialog open(dialog, frame->GetSafeHwnd(), small.Area());
        ASSERT_NE(nullptr, open.Window());
        RECT window{};
        ::GetWindowRect(open.Window(), &window);
        EXPECT_TRUE(Inside(window, small.Area())) << Text(window);
    }
}

TEST_F(ScreenFit, CompareEntriesGrowsAndShrinksItsList)
{
    SmallWorkArea small;
    ASSERT_TRUE(small.IsSet());
    EntryCompareDlg dialog;
    dialog.SetValues(L"Path", L"C:\\a;C:\\b;C:\\c", L"C:\\b;C:\\d");
    OpenDialog open(dialog, frame->GetSafeHwnd(), small.Area());
    ASSERT_NE(nullptr, open.Window());
    ExpectListFollowsTheDialog(open.Window(), IDC_ENTRY_LIST, IDCANCEL, true, small.Area());

    // The entries' column takes what the two position columns leave.
    HWND list = ::GetDlgItem(open.Window(), IDC_ENTRY_LIST);
    RECT area{};
    ::GetClientRect(list, &area);
    int columns = 0;
    for (int column = 0; column < 3; ++column)
        columns += static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    EXPECT_LE(columns, area.right) << "no column runs past the list";
    EXPECT_GE(columns, area.right - ::GetSystemMetrics(SM_CXVSCROLL) - 2) << "the columns fill the list";
}

TEST_F(ScreenFit, ThePathEditorGrowsAndShrinksItsList)
{
    SmallWorkArea small;
    ASSERT_TRUE(small.IsSet());
    PathEditor dialog(frame);
    OpenDialog open(dialog, frame->GetSafeHwnd(), small.Area());
    ASSERT_NE(nullptr, open.Window());
    ExpectListFollowsTheDialog(open.Window(), IDC_PATH_LIST, IDC_PATH_CHECKS, false, small.Area());
}

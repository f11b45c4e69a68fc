// The frame's layout as the user sees it, at every window size and screen scale: the
// view starts at the rebar's bottom and ends at the status bar's top, whatever the
// rebar's bands do; no band is lost; the view's path boxes, buttons and lists stand
// clear of each other; a new document keeps the window as it is; and the fonts all of
// it is measured in are Wine's own.
//
// The scale of Wine's screen is read when a process starts, so the cases at 144 and
// 192 dots per inch run in a child of this program started with the prefix set to
// that scale.
#include "ChildProcess.h"
#include "ShellFixture.h"

#include "ScreenScale.h"
#include "StockIds.h"

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using shelltest::ShellFrame;
using twtest::PumpPending;

namespace {

// A window's rectangle in the client coordinates of another window.
RECT RectIn(HWND window, HWND in)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, in, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string Text(const RECT& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    return out.str();
}

// Runs what is waiting in the queue now (no waiting for more).
void RunQueued() { PumpPending(); }

// The frame's bars and view as they stand: the view (the splitter) exactly between
// the rebar and the status bar, across the whole width, and every band of the rebar
// inside it and showing.
void ExpectFrameLaidOut(CMainFrame* frame, const std::string& when, bool everyBand = true)
{
    SCOPED_TRACE(when);
    HWND f = frame->GetSafeHwnd();
    HWND rebar = frame->GetReBar().GetSafeHwnd();
    HWND status = frame->GetStatusBar().GetSafeHwnd();
    RECT client{};
    ::GetClientRect(f, &client);
    RECT splitter = RectIn(frame->GetSplitter().GetSafeHwnd(), f);

    int top = 0;
    if (::IsWindowVisible(rebar)) {
        RECT bar = RectIn(rebar, f);
        EXPECT_EQ(0, bar.top);
        EXPECT_EQ(0, bar.left);
        EXPECT_EQ(client.right, bar.right) << "rebar " << Text(bar);
        EXPECT_EQ(static_cast<LONG>(::SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0)), bar.bottom - bar.top)
            << "the rebar's window is as tall as its rows";
        top = bar.bottom;
    }
    int bottom = client.bottom;
    if (::IsWindowVisible(status)) {
        RECT bar = RectIn(status, f);
        EXPECT_EQ(client.bottom, bar.bottom);
        bottom = bar.top;
    }
    EXPECT_EQ(top, splitter.top) << "the view starts at the rebar's bottom; view " << Text(splitter);
    EXPECT_EQ(bottom, splitter.bottom) << "the view ends at the status bar's top; view " << Text(splitter);
    EXPECT_EQ(0, splitter.left);
    EXPECT_EQ(client.right, splitter.right);

    if (!everyBand || !::IsWindowVisible(rebar))
        return;
    RECT inside{};
    ::GetClientRect(rebar, &inside);
    int count = static_cast<int>(::SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0));
    ASSERT_EQ(5, count);
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOW band{};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_STYLE | RBBIM_CHILD;
        ASSERT_TRUE(::SendMessageW(rebar, RB_GETBANDINFOW, i, reinterpret_cast<LPARAM>(&band)));
        EXPECT_FALSE(band.fStyle & RBBS_HIDDEN) << "band " << i;
        RECT child = RectIn(band.hwndChild, rebar);
        EXPECT_TRUE(::IsWindowVisible(band.hwndChild)) << "band " << i;
        EXPECT_GT(child.right - child.left, 0) << "band " << i;
        EXPECT_GT(child.bottom - child.top, 0) << "band " << i;
        EXPECT_GE(child.top, inside.top) << "band " << i << " " << Text(child);
        EXPECT_LE(child.bottom, inside.bottom) << "band " << i << " " << Text(child) << " below the rebar's bottom";
        EXPECT_LE(child.right, inside.right) << "band " << i << " " << Text(child);
    }
}

// The view's controls after a paint has laid them out: the path boxes, the buttons
// and the lists overlap nowhere, and the lists start below the path boxes.
void ExpectViewControlsApart(CTallowinView* view, const std::string& when)
{
    SCOPED_TRACE(when);
    HWND v = view->GetSafeHwnd();
    ::RedrawWindow(v, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RunQueued();
    struct Control {
        const char* name;
        int id;
    };
    const Control controls[] = {
        {"left path box", 1004},  {"left Load", 1003},  {"left Save", 1002},  {"left list", 1000},
        {"right path box", 1005}, {"right Load", 1007}, {"right Save", 1006}, {"right list", 1001},
    };
    RECT rects[8]{};
    for (int i = 0; i < 8; ++i) {
        HWND control = ::GetDlgItem(v, controls[i].id);
        ASSERT_NE(nullptr, control) << controls[i].name;
        rects[i] = RectIn(control, v);
        EXPECT_GT(rects[i].right - rects[i].left, 0) << controls[i].name;
        EXPECT_GT(rects[i].bottom - rects[i].top, 0) << controls[i].name;
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = i + 1; j < 8; ++j) {
            RECT both{};
            EXPECT_FALSE(::IntersectRect(&both, &rects[i], &rects[j]))
                << controls[i].name << " " << Text(rects[i]) << " overlaps " << controls[j].name << " "
                << Text(rects[j]);
        }
    }
    RECT pathBox = rects[0];
    EXPECT_GE(rects[3].top, pathBox.bottom) << "left list " << Text(rects[3]);
    EXPECT_GE(rects[7].top, pathBox.bottom) << "right list " << Text(rects[7]);
}

void Restore(CMainFrame* frame, int width, int height)
{
    if (::IsZoomed(frame->GetSafeHwnd()))
        frame->ShowWindow(SW_RESTORE);
    frame->MoveWindow(0, 0, width, height);
}

// What the user does to the window, one step after the other, and what it is called.
struct Step {
    const char* name;
    std::function<void(CMainFrame*)> act;
};

void RunSteps(CMainFrame* frame, CTallowinView* view, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        step.act(frame);
        // At once, before anything queued runs, and again after it ran.
        ExpectFrameLaidOut(frame, std::string(step.name) + ", at once");
        RunQueued();
        ExpectFrameLaidOut(frame, std::string(step.name) + ", settled");
        ExpectViewControlsApart(view, step.name);
    }
}

} // namespace

// The fixture's frame at the scale of the screen; the same cases run at 96 dots per
// inch here and at 144 and 192 in a child (below).
class FrameLayout : public ShellFrame {};

TEST_F(FrameLayout, ViewFillsTheSpaceBetweenTheBarsAtStartUp)
{
    EXPECT_TRUE(::IsZoomed(frame->GetSafeHwnd()));
    ExpectFrameLaidOut(frame, "maximised at start-up");
    ExpectViewControlsApart(view, "maximised at start-up");
}

// Widths at which the rebar holds its five bands in one row or wraps them into two,
// reached from each other in both directions, restored and maximised.
TEST_F(FrameLayout, ViewFollowsTheRebarWhenItsBandsWrapAndUnwrap)
{
    auto to = [](int width, int height) { return [=](CMainFrame* f) { Restore(f, width, height); }; };
    auto maximise = [](CMainFrame* f) { f->ShowWindow(SW_SHOWMAXIMIZED); };
    RunSteps(frame, view,
             {
                 {"restored to 1024 x 750", to(1024, 750)},
                 {"widened to 1280", to(1280, 750)},
                 {"widened to 1600", to(1600, 750)},
                 {"narrowed to 1280", to(1280, 750)},
                 {"narrowed to 1024", to(1024, 750)},
                 {"widened to 1600 at once", to(1600, 750)},
                 {"narrowed to 1024 at once", to(1024, 750)},
                 {"maximised from 1024", maximise},
                 {"restored to 1200 x 750", to(1200, 750)},
                 {"maximised from 1200", maximise},
                 {"restored to 1200 x 750 again", to(1200, 750)},
                 {"maximised from 1200 again", maximise},
             });
}

// View > Toolbar hides and shows the whole rebar, and View > Status Bar the status
// bar, at a width with one row of bands and at one with two.
TEST_F(FrameLayout, ViewFollowsTheBarsWhenTheyAreHiddenAndShown)
{
    auto command = [](UINT id) { return [=](CMainFrame* f) { f->SendMessage(WM_COMMAND, id, 0); }; };
    auto to = [](int width, int height) { return [=](CMainFrame* f) { Restore(f, width, height); }; };
    RunSteps(frame, view,
             {
                 {"maximised, rebar hidden", command(ID_VIEW_TOOLBAR)},
                 {"maximised, rebar shown", command(ID_VIEW_TOOLBAR)},
                 {"restored to 1024, rebar hidden",
                  [&](CMainFrame* f) {
                      Restore(f, 1024, 750);
                      f->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
                  }},
                 {"widened to 1600 with the rebar hidden", to(1600, 750)},
                 {"narrowed to 1024 with the rebar hidden", to(1024, 750)},
                 {"at 1024, rebar shown", command(ID_VIEW_TOOLBAR)},
                 {"at 1024, status bar hidden", command(ID_VIEW_STATUS_BAR)},
                 {"at 1024, status bar shown", command(ID_VIEW_STATUS_BAR)},
             });
    EXPECT_TRUE(frame->GetReBar().IsWindowVisible());
    EXPECT_TRUE(frame->GetStatusBar().IsWindowVisible());
}

// The rebar changes its height by itself (a band hidden or shown in it wraps the rows
// again): the frame follows without being asked.
TEST_F(FrameLayout, ViewFollowsTheRebarWhenItChangesItsOwnHeight)
{
    // The bands grow with the scale: the width at which they take two rows with it.
    Restore(frame, ::MulDiv(1024, ScreenDpi(), 96), 750);
    HWND rebar = frame->GetReBar().GetSafeHwnd();
    ASSERT_GT(::SendMessageW(rebar, RB_GETROWCOUNT, 0, 0), 1)
        << "at 1024 (at 96 dots per inch) the bands take two rows";
    LONG twoRows = RectIn(rebar, frame->GetSafeHwnd()).bottom;

    ::SendMessageW(rebar, RB_SHOWBAND, 4, FALSE);
    EXPECT_LT(RectIn(rebar, frame->GetSafeHwnd()).bottom, twoRows) << "the filter bar alone took the second row";
    ExpectFrameLaidOut(frame, "filter bar hidden", false);
    ::SendMessageW(rebar, RB_SHOWBAND, 4, TRUE);
    EXPECT_EQ(twoRows, RectIn(rebar, frame->GetSafeHwnd()).bottom);
    ExpectFrameLaidOut(frame, "filter bar shown");
}

// File > New (Ctrl+N) empties the document in the same frame, which keeps its size
// and its maximised state.
TEST_F(FrameLayout, NewDocumentKeepsTheWindowsSizeAndState)
{
    struct Case {
        const char* name;
        std::function<void(CMainFrame*)> arrange;
    };
    const Case cases[] = {
        {"maximised", [](CMainFrame* f) { f->ShowWindow(SW_SHOWMAXIMIZED); }},
        {"restored to 1200 x 750", [](CMainFrame* f) { Restore(f, 1200, 750); }},
        {"restored to 1024 x 700 at (30, 20)",
         [](CMainFrame* f) {
             Restore(f, 1024, 700);
             f->MoveWindow(30, 20, 1024, 700);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(frame);
        RunQueued();
        HWND f = frame->GetSafeHwnd();
        RECT before{};
        ::GetWindowRect(f, &before);
        bool zoomed = ::IsZoomed(f) != FALSE;

        frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        RunQueued();
        RECT after{};
        ::GetWindowRect(f, &after);
        EXPECT_EQ(zoomed, ::IsZoomed(f) != FALSE);
        EXPECT_TRUE(::EqualRect(&before, &after)) << Text(before) << " became " << Text(after);
        ExpectFrameLaidOut(frame, std::string(c.name) + ", new document");
        ExpectViewControlsApart(view, std::string(c.name) + ", new document");
    }
}

namespace {

// The family of the font file that the font system takes for a request of face name
// (a substitute such as "MS Shell Dlg" keeps its own name as the face).
std::wstring FamilyGivenFor(const wchar_t* name)
{
    LOGFONTW wanted{};
    wanted.lfHeight = -11;
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, name, LF_FACESIZE);
    HFONT font = ::CreateFontIndirectW(&wanted);
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font);
    std::wstring family;
    UINT size = ::GetOutlineTextMetricsW(screen, 0, nullptr);
    if (size > 0) {
        std::vector<char> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (::GetOutlineTextMetricsW(screen, size, metrics))
            family =
                reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<UINT_PTR>(metrics->otmpFamilyName));
    }
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
    return family;
}

} // namespace

// Every text, box and bar is measured in the dialogs' font: Wine must have its own
// Tahoma for "MS Shell Dlg" (and Marlett for the caption buttons), not a stand-in
// from whatever fonts the machine has.
TEST(ScreenFonts, WineHasItsOwnDialogFonts)
{
    struct Case {
        const wchar_t* asked;
        const wchar_t* given;
    };
    const Case cases[] = {{L"MS Shell Dlg", L"Tahoma"}, {L"Tahoma", L"Tahoma"}, {L"Marlett", L"Marlett"}};
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.given), FamilyGivenFor(c.asked)) << std::wstring(c.asked);
}

namespace {

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// Sets the prefix's screen scale for the processes started from now on, and puts the
// earlier setting back at the end of the scope.
class ScreenScale {
public:
    explicit ScreenScale(DWORD dpi)
    {
        DWORD size = sizeof(previous_);
        had_ = ::RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &previous_,
                              &size) == ERROR_SUCCESS;
        set_ = Write(dpi);
    }
    ~ScreenScale()
    {
        if (had_) {
            Write(previous_);
        } else {
            HKEY key = nullptr;
            if (::RegOpenKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
                ::RegDeleteValueW(key, L"LogPixels");
                ::RegCloseKey(key);
            }
        }
    }
    bool IsSet() const { return set_; }

private:
    static bool Write(DWORD dpi)
    {
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return false;
        LONG result =
            ::RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
        ::RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }

    DWORD previous_ = 0;
    bool had_ = false;
    bool set_ = false;
};

} // namespace

// The frame's layout cases, and those of what fits the screen, in a process that
// sees the screen at argument dots per inch: 3 when it sees another scale, else the tests' result.
TW_CHILD_ROUTINE(FrameLayoutAtScale)
{
    int dpi = ScreenDpi();
    if (std::to_wstring(dpi) != argument) {
        std::printf("the child sees %d dots per inch, not %ls\n", dpi, argument.c_str());
        return 3;
    }
    int argc = 1;
    char name[] = "tallowin_shell_tests";
    char* argv[] = {name, nullptr};
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(filter, "FrameLayout.*:ScreenFit.*");
    return RUN_ALL_TESTS();
}

TEST(FrameLayoutScaled, HoldsAt144And192DotsPerInch)
{
    for (DWORD dpi : {144u, 192u}) {
        SCOPED_TRACE(dpi);
        long code = -1;
        {
            ScreenScale scale(dpi);
            ASSERT_TRUE(scale.IsSet());
            code = twtest::RunChild(L"FrameLayoutAtScale", std::to_wstring(dpi), std::wstring(), 120000);
        }
        EXPECT_EQ(0, code) << "the frame's layout cases at " << dpi << " dots per inch (their output is above)";
    }
}

#include "ViewHost.h"

#include "ProgramLoop.h"
#include "StockIds.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace twtest {

ViewHost::ViewHost(int width, int height)
{
    static bool registered = false;
    if (!registered) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A system colour is passed as a brush by its index plus one: COLOR_WINDOW is 5, so this
        // is 6.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"TwViewTestHost";
        ::RegisterClassW(&wc);
        registered = true;
    }
    host_ = ::CreateWindowExW(0, L"TwViewTestHost", L"Tallowin view test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                              0, width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(nullptr, host_);
    view_ = new CTallowinView();
    RECT client{};
    ::GetClientRect(host_, &client);
    EXPECT_TRUE(
        view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, CWnd::FromHandle(host_), AFX_IDW_PANE_FIRST));
    view_->OnInitialUpdate();
    ::UpdateWindow(host_);
    PumpPending();
}

// Destroying the host destroys its child view too, so view_ must not be deleted here.
ViewHost::~ViewHost()
{
    ::DestroyWindow(host_);
    PumpPending();
}

void ViewHost::Resize(int width, int height)
{
    ::SetWindowPos(host_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
    RECT client{};
    ::GetClientRect(host_, &client);
    // DefWindowProcW does not resize children, so the view has to be moved along with the host.
    view_->MoveWindow(client);
    ::UpdateWindow(view_->m_hWnd);
    PumpPending();
}

void LoadSide(CTallowinView& view, bool left, const std::wstring& path)
{
    (left ? view.PathBoxOf(SideId::Left) : view.PathBoxOf(SideId::Right)).SetWindowText(path.c_str());
    const int button = left ? IDC_LOAD_LEFT : IDC_LOAD_RIGHT;
    ::SendMessageW(view.m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>((left ? view.m_LoadLeftButton : view.m_LoadRightButton).m_hWnd));
    PumpPending();
}

} // namespace twtest

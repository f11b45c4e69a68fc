#include "ViewFixture.h"

#include "resource.h"
#include "StockIds.h"

#include <commctrl.h>

#include <atomic>
#include <filesystem>

namespace viewtest {

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(nullptr, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

namespace {
LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

ViewHost::ViewHost(int width, int height)
{
    static bool registered = false;
    if (!registered) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &HostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"TwViewTestHost";
        ::RegisterClassW(&wc);
        registered = true;
    }
    host_ = ::CreateWindowExW(0, L"TwViewTestHost", L"Tallowin view test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                              0, 0, width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(nullptr, host_);
    view_ = new CTallowinView();
    RECT client{};
    ::GetClientRect(host_, &client);
    CWnd* parent = CWnd::FromHandle(host_);
    EXPECT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, parent, AFX_IDW_PANE_FIRST));
    view_->OnInitialUpdate();
    ::UpdateWindow(host_);
    Pump();
}

ViewHost::~ViewHost()
{
    ::DestroyWindow(host_);
    Pump();
}

void ViewHost::Resize(int width, int height)
{
    ::SetWindowPos(host_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
    RECT client{};
    ::GetClientRect(host_, &client);
    view_->MoveWindow(client);
    ::UpdateWindow(view_->m_hWnd);
    Pump();
}

void ViewTest::SetUp()
{
    twtest::LogFile::Remove();
    ASSERT_EQ(nullptr, ::FindWindowW(nullptr, L"Brisquet")) << "another notifier window is up";
    notifier_ = std::make_unique<twtest::BrisquetStandIn>();
    files_ = std::make_unique<TempFolder>();
    host_ = std::make_unique<ViewHost>();
}

void ViewTest::TearDown()
{
    host_.reset();
    files_.reset();
    notifier_.reset();
    twtest::LogFile::Remove();
}

void ViewTest::LoadLeft(const std::wstring& path)
{
    View().m_LeftCombo.SetWindowText(path.c_str());
    ::SendMessageW(View().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LOAD_LEFT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(View().m_LoadLeftButton.m_hWnd));
    Pump();
}

void ViewTest::LoadRight(const std::wstring& path)
{
    View().m_RightCombo.SetWindowText(path.c_str());
    ::SendMessageW(View().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LOAD_RIGHT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(View().m_LoadRightButton.m_hWnd));
    Pump();
}

void ViewTest::LoadLeftBytes(const std::string& bytes)
{
    LoadLeft(files_->Write(L"side" + std::to_wstring(written_++) + L".txt", bytes));
}

void ViewTest::LoadRightBytes(const std::string& bytes)
{
    LoadRight(files_->Write(L"side" + std::to_wstring(written_++) + L".txt", bytes));
}

std::vector<std::wstring> LogMessages()
{
    return twtest::LogFile::Messages();
}

bool IsLogLine(const std::wstring& message, const std::wstring& start)
{
    if (message.compare(0, start.size(), start) != 0)
        return false;
    std::wstring line = message.substr(start.size());
    return !line.empty() && line.find_first_not_of(L"0123456789") == std::wstring::npos;
}

} // namespace viewtest

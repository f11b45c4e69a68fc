#include "ShellFixture.h"

#include "CDocTemplate.h"
#include "ListViewProbe.h"
#include "LogFile.h"

#include <commctrl.h>

CTallowinApp theApp;

namespace shelltest {

void Pump(DWORD milliseconds)
{
    DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A frame destroyed by a test asks the loop to end; the tests go on.
            if (msg.message == WM_QUIT)
                continue;
            if (theApp.PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        theApp.OnIdle(0);
        ::Sleep(5);
    } while (::GetTickCount() - start < milliseconds);
}

ListingFile::ListingFile(const std::wstring& name, const std::string& bytes)
    : path_(probe::OwnFolder() + L"\\" + name)
{
    twtest::WriteBytes(path_, bytes);
}

ListingFile::~ListingFile()
{
    twtest::RemoveFile(path_);
}

std::vector<std::wstring> Rows(HWND list)
{
    return probe::ReadListViewRows(list);
}

void ShellFrame::SetUp()
{
    static bool registered = false;
    if (!registered) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        theApp.AddDocTemplate(CTallowinApp::MakeDocTemplate());
        registered = true;
    }
    ASSERT_EQ(nullptr, theApp.m_pMainWnd) << "a frame of an earlier test is still up";
    theApp.OnFileNew();
    frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    ASSERT_NE(nullptr, frame) << "the main frame was not made";
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    view = dynamic_cast<CTallowinView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view) << "the comparison view is not the active view";
    Pump(100);
}

void ShellFrame::TearDown()
{
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DestroyWindow();
    Pump(20);
    frame = nullptr;
    view = nullptr;
}

} // namespace shelltest

#include "ShellFixture.h"

#include "CDocTemplate.h"
#include "ListViewProbe.h"
#include "LogFile.h"

#include <commctrl.h>

CTallowinApp theApp;

namespace shelltest {

void RouteAsTheApplication(MSG& msg)
{
    // A frame destroyed by a test asks the loop to end; the tests go on.
    if (msg.message == WM_QUIT)
        return;
    if (theApp.PreTranslateMessage(&msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

void Pump()
{
    EXPECT_TRUE(twtest::PumpUntilPostedHandled(10000, &RouteAsTheApplication)) << "the frame's messages pile up";
    // What the idle update sets going runs too.
    theApp.OnIdle(0);
    EXPECT_TRUE(twtest::PumpUntilPostedHandled(10000, &RouteAsTheApplication)) << "the frame's messages pile up";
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
    Pump();
}

void ShellFrame::TearDown()
{
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DestroyWindow();
    Pump();
    frame = nullptr;
    view = nullptr;
}

} // namespace shelltest

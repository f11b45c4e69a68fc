// A tiny document/frame/view application on the virtual display: command routing
// order, update handlers on menu pop-up and on the toolbar at idle time, the frame's
// caption, menu, accelerators and bars, and the way out through Exit.
#include "CCommandLineInfo.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "CView.h"
#include "CWinApp.h"
#include "ModalHost.h"
#include "ProgramLoop.h"
#include "ScriptedModalHost.h"
#include "StockIds.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts a small application for each ShellTest and checks how commands, menus, bars, dialogs and
// shutdown behave. InitInstance registers a document template and runs the default shell command,
// which builds document, frame and view. Each of these classes, and the application, has a command
// table whose handlers append their own name to this shared log, so the log shows who took a
// command and in which order the targets were asked. Tests near the end need no window and cover
// command-line parsing and the registry key for settings.
std::vector<std::string> g_log;

class ShellDoc : public CDocument {
public:
    // Counts new-document calls on this same object: 1 after start-up, 2 after a further
    // OnFileNew, which shows that the object was reused.
    int newCount = 0;
    BOOL OnNewDocument() override
    {
        ++newCount;
        return CDocument::OnNewDocument();
    }
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        static const CommandEntry<ShellDoc> commands[] = {
            {ID_TEST_EVERYWHERE, &ShellDoc::Log, nullptr},
            {ID_TEST_DOC_ONLY, &ShellDoc::Log, nullptr},
        };
        // The own table is asked first, and the base class gets the command only when no entry
        // took it. Update requests, which carry a CCmdUI, travel the same way.
        return DispatchCommand(this, commands, id, code, ui) || CDocument::OnOwnCmdMsg(id, code, ui);
    }
    void Log() { g_log.push_back("doc"); }
};

class ShellView : public CView {
public:
    int initialUpdates = 0;
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        // ID_TEST_DISABLED has a command handler here but no update handler. The frame supplies
        // the update handler, and the menu and toolbar tests rely on that split.
        static const CommandEntry<ShellView> commands[] = {
            {ID_TEST_EVERYWHERE, &ShellView::Log, nullptr},
            {ID_TEST_CHECKED, &ShellView::Log, &ShellView::OnUpdateChecked},
            {ID_TEST_DISABLED, &ShellView::Log, nullptr},
        };
        return DispatchCommand(this, commands, id, code, ui) || CView::OnOwnCmdMsg(id, code, ui);
    }
    void Log() { g_log.push_back("view"); }
    void OnUpdateChecked(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        ui->SetCheck(1);
    }
};

class ShellFrame : public CFrameWnd {
public:
    CToolBar m_toolBar;
    CStatusBar m_statusBar;

    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        // The last entry has no command handler and answers update requests only. ID_TEST_DOC_ONLY
        // is listed here as well, so the document receives it only because it is asked earlier.
        static const CommandEntry<ShellFrame> commands[] = {
            {ID_TEST_EVERYWHERE, &ShellFrame::Log, nullptr},
            {ID_TEST_DOC_ONLY, &ShellFrame::Log, nullptr},
            {ID_TEST_FRAME_ONLY, &ShellFrame::Log, nullptr},
            {ID_TEST_DISABLED, nullptr, &ShellFrame::OnUpdateDisabled},
        };
        return DispatchCommand(this, commands, id, code, ui) || CFrameWnd::OnOwnCmdMsg(id, code, ui);
    }
    void Log() { g_log.push_back("frame"); }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }

protected:
    // The base class runs first, then the bars are created as children of the finished frame
    // window. Returning -1 from here makes the window creation fail, and with it the start of the
    // application.
    int OnCreate(LPCREATESTRUCTW cs) override
    {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !m_toolBar.LoadToolBar(IDR_SHELL_TOOLBAR))
            return -1;
        if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 4))
            return -1;
        // The bar and the frame both accept any side before the bar is docked.
        m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_toolBar);
        return 0;
    }
};

class ShellApp : public CWinApp {
public:
    ShellApp() : CWinApp(L"Shell Test App") {}
    BOOL InitInstance() override
    {
        // The template receives factories, not objects, so nothing is created until a document is
        // asked for. The command line info has parsed no arguments, which means a new file, and
        // ProcessShellCommand then builds all three objects through these factories.
        AddDocTemplate(new CSingleDocTemplate(
            IDR_SHELL, [] { return new ShellDoc; }, [] { return new ShellFrame; }, [] { return new ShellView; }));
        CCommandLineInfo info;
        return ProcessShellCommand(info);
    }
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        static const CommandEntry<ShellApp> commands[] = {
            {ID_TEST_EVERYWHERE, &ShellApp::Log, nullptr},
            {ID_TEST_DOC_ONLY, &ShellApp::Log, nullptr},
            {ID_TEST_FRAME_ONLY, &ShellApp::Log, nullptr},
            {ID_TEST_APP_ONLY, &ShellApp::Log, nullptr},
        };
        return DispatchCommand(this, commands, id, code, ui) || CWinApp::OnOwnCmdMsg(id, code, ui);
    }
    void Log() { g_log.push_back("app"); }
};

class ShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The log is global and outlives the fixture, so entries of an earlier test must go first.
        g_log.clear();
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        // Set before InitInstance, since the frame is created and shown in there.
        app.m_nCmdShow = SW_SHOWNOACTIVATE;
        ASSERT_TRUE(app.InitInstance());
        // Each pointer is reached through the one before it, so every cast is asserted before the
        // next line uses its result. The objects belong to the application, not to the fixture.
        frame = dynamic_cast<ShellFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        view = dynamic_cast<ShellView*>(frame->GetActiveView());
        ASSERT_NE(nullptr, view);
        doc = dynamic_cast<ShellDoc*>(view->GetDocument());
        ASSERT_NE(nullptr, doc);
    }
    void TearDown() override
    {
        // The exit test has already closed the frame and left m_pMainWnd null, so this is skipped
        // there. Pumping afterwards handles messages still queued, so that they don't reach the
        // next test.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        twtest::PumpPending();
    }
    // Looks in the first popup of the menu bar. For an id that is not there GetMenuState returns
    // all bits set, which fails the checks for an item that is not grayed.
    UINT MenuState(UINT id) { return ::GetMenuState(::GetSubMenu(::GetMenu(frame->m_hWnd), 0), id, MF_BYCOMMAND); }

    ShellApp app;
    ShellFrame* frame = nullptr;
    ShellView* view = nullptr;
    ShellDoc* doc = nullptr;
};

struct RouteCase {
    UINT id;
    const char* takenBy;
};

TEST_F(ShellTest, CommandGoesToTheFirstTargetOnTheRouteOnly)
{
    // The ids overlap on purpose: the first is in all four tables, the second in those of
    // document, frame and application, the third in frame and application, the fourth in the
    // application's alone. The taker therefore shows the order view, document, frame, application.
    const RouteCase cases[] = {
        {ID_TEST_EVERYWHERE, "view"},
        {ID_TEST_DOC_ONLY, "doc"},
        {ID_TEST_FRAME_ONLY, "frame"},
        {ID_TEST_APP_ONLY, "app"},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.takenBy);
        g_log.clear();
        // Sent, not posted, so the handler has run by the time the log is read. Comparing the
        // whole vector also proves that no second target ran.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(std::vector<std::string>{c.takenBy}, g_log);
    }
    g_log.clear();
    // This id is in none of the four tables.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_UNHANDLED, 0), 0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(ShellTest, MenuPopupAsksTheUpdateHandlersAlongTheRoute)
{
    HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
    ASSERT_NE(nullptr, popup);
    // Start every item in the state opposite to the expected one.
    for (UINT id : {ID_TEST_EVERYWHERE, ID_TEST_DOC_ONLY, ID_TEST_CHECKED, ID_APP_EXIT})
        ::EnableMenuItem(popup, id, MF_BYCOMMAND | MF_GRAYED);
    for (UINT id : {ID_TEST_UNHANDLED, ID_TEST_DISABLED})
        ::EnableMenuItem(popup, id, MF_BYCOMMAND | MF_ENABLED);

    // The low word is the popup's position in the bar, and the high word FALSE says it is not the
    // window menu.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));

    EXPECT_EQ(0u, MenuState(ID_TEST_EVERYWHERE) & MF_GRAYED);
    EXPECT_EQ(0u, MenuState(ID_TEST_DOC_ONLY) & MF_GRAYED);
    EXPECT_EQ(0u, MenuState(ID_APP_EXIT) & MF_GRAYED);
    // Masking both bits and comparing with one demands that the item is checked and no longer
    // grayed.
    EXPECT_EQ(UINT(MF_CHECKED), MenuState(ID_TEST_CHECKED) & (MF_CHECKED | MF_GRAYED));
    // Nobody handles it: disabled. The frame's update handler wins over the view's
    // command handler: disabled.
    EXPECT_NE(0u, MenuState(ID_TEST_UNHANDLED) & MF_GRAYED);
    EXPECT_NE(0u, MenuState(ID_TEST_DISABLED) & MF_GRAYED);
    EXPECT_TRUE(g_log.empty()); // asking runs no command
}

TEST_F(ShellTest, FrameIsBuiltFromItsResources)
{
    // The frame's title differs from the application's name, "Shell Test App", which is what
    // message boxes show.
    EXPECT_EQ(CString(L"Untitled - Shell Test"), frame->GetWindowText());
    wchar_t text[32] = {};
    ::GetMenuStringW(::GetMenu(frame->m_hWnd), 0, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(L"&Test", text);
    EXPECT_NE(nullptr, frame->m_hAccelTable);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(1, view->initialUpdates);
    EXPECT_EQ(1, doc->newCount);
    EXPECT_EQ(frame, view->GetParentFrame());
    EXPECT_EQ(AFX_IDW_PANE_FIRST, view->GetDlgCtrlID());
}

TEST_F(ShellTest, SecondNewDocumentReusesDocumentFrameAndView)
{
    // SetUp already made the first document. This call must keep all three objects and only raise
    // both counters from 1 to 2.
    app.OnFileNew();
    EXPECT_EQ(frame, app.m_pMainWnd);
    EXPECT_EQ(view, frame->GetActiveView());
    EXPECT_EQ(doc, view->GetDocument());
    EXPECT_EQ(2, doc->newCount);
    EXPECT_EQ(2, view->initialUpdates);
}

struct KeyCase {
    WPARAM key;
    const char* takenBy;
};

TEST_F(ShellTest, AcceleratorsPressedInTheViewReachTheFrameAndItsRoute)
{
    // The table that maps these keys to commands comes from the frame's resources. Each key leads
    // to a different target, so the key press must pass through the full command route.
    const KeyCase cases[] = {{VK_F5, "frame"}, {VK_F6, "view"}, {VK_F7, "app"}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.takenBy);
        g_log.clear();
        // Posted because accelerators are translated in the message loop; a sent message would go
        // straight to the view's window procedure. The 1 is the repeat count.
        view->PostMessage(WM_KEYDOWN, c.key, 1);
        twtest::PumpPending();
        EXPECT_EQ(std::vector<std::string>{c.takenBy}, g_log);
    }
}

TEST_F(ShellTest, BarsAreLaidOutAroundTheView)
{
    RECT client{}, toolbar{}, status{}, pane{};
    frame->GetClientRect(&client);
    frame->m_toolBar.GetWindowRect(&toolbar);
    frame->m_statusBar.GetWindowRect(&status);
    view->GetWindowRect(&pane);
    // Window rectangles are in screen coordinates and must be converted before they can be
    // compared with the client area.
    frame->ScreenToClient(&toolbar);
    frame->ScreenToClient(&status);
    frame->ScreenToClient(&pane);

    // From top to bottom the edges must meet exactly: toolbar, view, status bar, with no gap or
    // overlap, and the view takes the full width.
    EXPECT_EQ(client.top, toolbar.top);
    EXPECT_GT(toolbar.bottom, toolbar.top);
    EXPECT_EQ(toolbar.bottom, pane.top);
    EXPECT_EQ(status.top, pane.bottom);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(client.right - client.left, pane.right - pane.left);
}

TEST_F(ShellTest, ToolbarFollowsTheUpdateHandlersAtIdleAndItsButtonsCommand)
{
    CToolBar& bar = frame->m_toolBar;
    ASSERT_EQ(4, bar.GetCount());
    EXPECT_EQ(UINT(ID_TEST_EVERYWHERE), bar.GetItemID(0));
    // Id 0 marks a separator, which counts as an item of the bar.
    EXPECT_EQ(0u, bar.GetItemID(1));

    // Called directly, so the update pass runs without entering the message loop.
    app.OnIdle(0);

    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_EVERYWHERE));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONCHECKED, ID_TEST_CHECKED));
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_DISABLED));

    RECT button{};
    ASSERT_TRUE(bar.SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button)));
    // The rectangle is in the toolbar's client coordinates, as the mouse messages expect.
    LPARAM centre = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, centre);
    bar.SendMessage(WM_LBUTTONUP, 0, centre);
    twtest::PumpPending();
    // The log has been empty since SetUp, so this also shows that the idle pass ran no command.
    EXPECT_EQ(std::vector<std::string>{"view"}, g_log);
}

TEST_F(ShellTest, StatusBarHasItsPanesAndTooltipsComeFromTheCommandStrings)
{
    CStatusBar& bar = frame->m_statusBar;
    // With a count of 0, SB_GETPARTS copies nothing and just returns the number of panes, one for
    // each of the four indicators.
    EXPECT_EQ(4, static_cast<int>(bar.SendMessage(SB_GETPARTS, 0, 0)));
    EXPECT_EQ(CString(L"Ready"), bar.GetPaneText(0));
    EXPECT_EQ(UINT(ID_INDICATOR_SCRL), bar.GetItemID(3));

    NMTTDISPINFOW info{};
    // The request a tooltip would send is built by hand, so no mouse has to hover. idFrom carries
    // the command id whose text is wanted, and the frame answers through lpszText.
    info.hdr.hwndFrom = frame->m_toolBar.m_hWnd;
    info.hdr.idFrom = ID_TEST_EVERYWHERE;
    info.hdr.code = TTN_GETDISPINFOW;
    frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(L"Everywhere tip", info.lpszText);
}

TEST_F(ShellTest, ExitClosesTheFrameEndsTheLoopAndReleasesTheDocument)
{
    // Template and window handle are fetched first, because the frame object can't be relied on
    // once the loop has ended.
    CDocTemplate* docTemplate = app.GetDocTemplate(0);
    ASSERT_EQ(1, docTemplate->GetDocumentCount());
    HWND frameWindow = frame->m_hWnd;

    // Posted, so that it is handled inside Run. Run must then return 0 by itself.
    frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    EXPECT_EQ(0, app.Run());

    EXPECT_FALSE(::IsWindow(frameWindow));
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(0, docTemplate->GetDocumentCount());
}

TEST_F(ShellTest, MessageBoxCaptionIsTheApplicationsName)
{
    ScriptedModalHost host;
    ModalHostScope scope(host);
    // The answer is scripted before the call, so no real box waits for a user.
    host.OnMessageBox(IDOK);
    AfxMessageBox(L"hello");
    ASSERT_EQ(1u, host.MessageBoxes().size());
    EXPECT_EQ(CString(L"Shell Test App"), host.MessageBoxes()[0].caption);
}

// A worker thread's dialog must not take the main window as owner: disabling it would
// wait for the main thread, which is waiting for the worker.
struct WorkerDialog {
    ScriptedModalHost* host;
    INT_PTR result = 0;
    HWND owner = nullptr;
};

DWORD WINAPI RunDialogOnWorker(void* parameter)
{
    auto* work = static_cast<WorkerDialog*>(parameter);
    // The script is registered before DoModal, which blocks this thread. It reads the owner while
    // the dialog window still exists, and only then presses OK.
    work->host->OnDialog(IDD_CHOICE, [work](CDialog& d) {
        work->owner = ::GetWindow(d.m_hWnd, GW_OWNER);
        ScriptedModalHost::Press(d, IDOK);
    });
    CDialog dialog(IDD_CHOICE);
    work->result = dialog.DoModal();
    return 0;
}

TEST_F(ShellTest, DialogOfAWorkerThreadIsNotOwnedByTheWaitingMainWindow)
{
    ScriptedModalHost host;
    ModalHostScope scope(host);
    // The worker gets a pointer to this local object, which stays valid because the test waits
    // without limit for the thread to end.
    WorkerDialog work{&host};
    HANDLE worker = ::CreateThread(nullptr, 0, &RunDialogOnWorker, &work, 0, nullptr);
    ASSERT_NE(nullptr, worker);
    // Like the user-interface thread waiting for a writer: no messages meanwhile. With
    // the main window as the dialog's owner this wait never ends (the test times out).
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, INFINITE));
    ::CloseHandle(worker);
    // Checked along with the owner, which is null from the start: IDOK shows that the dialog
    // really ran.
    EXPECT_EQ(IDOK, work.result);
    EXPECT_EQ(nullptr, work.owner);
    // A modal dialog disables its owner, so the main window must still be enabled.
    EXPECT_TRUE(frame->IsWindowEnabled());
}

struct ParamSeen {
    std::wstring param;
    BOOL flag;
    BOOL last;
    // Lets EXPECT_EQ compare whole vectors, order included.
    bool operator==(const ParamSeen& o) const { return param == o.param && flag == o.flag && last == o.last; }
};

class RecordingInfo : public CCommandLineInfo {
public:
    std::vector<ParamSeen> seen;
    void ParseParam(const wchar_t* param, BOOL flag, BOOL last) override
    {
        // Recorded first, then passed on, so the base class still sets the file name and the shell
        // command that the test reads.
        seen.push_back(ParamSeen{param, flag, last});
        CCommandLineInfo::ParseParam(param, flag, last);
    }
};

TEST(CommandLineInfoTest, ParametersAndFlagsReachParseParamInOrder)
{
    wchar_t a0[] = L"prog.exe", a1[] = L"left.txt", a2[] = L"/nologo", a3[] = L"-x", a4[] = L"right.txt";
    wchar_t* argv[] = {a0, a1, a2, a3, a4};
    RecordingInfo info;
    CCommandLineInfo::ParseArguments(info, 5, argv);

    // The program name is skipped, so five arguments give four records. A leading slash or dash is
    // stripped and reported as the flag, and only the final argument is marked as last.
    std::vector<ParamSeen> expected = {
        {L"left.txt", FALSE, FALSE}, {L"nologo", TRUE, FALSE}, {L"x", TRUE, FALSE}, {L"right.txt", FALSE, TRUE}};
    EXPECT_EQ(expected, info.seen);
    EXPECT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
    // The second file name, "right.txt", does not replace the first.
    EXPECT_EQ(CString(L"left.txt"), info.m_strFileName);

    RecordingInfo none;
    // A count of 1 leaves just the program name: ParseParam is not called and the command stays
    // FileNew.
    CCommandLineInfo::ParseArguments(none, 1, argv);
    EXPECT_TRUE(none.seen.empty());
    EXPECT_EQ(CCommandLineInfo::FileNew, none.m_nShellCommand);
}

TEST(ProfileTest, StandardSettingsMakeTheKey)
{
    CWinApp app(L"Profile Probe");
    // The registry key name and the application name together form the path under Software, so the
    // name is set before the settings are loaded.
    app.SetRegistryKey(L"Tallowin Layer Tests");
    app.LoadStdProfileSettings(4);
    HKEY key = nullptr;
    // The key is opened, not created, so success proves that loading the settings made it.
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tallowin Layer Tests\\Profile Probe", 0, KEY_READ, &key));
    ::RegCloseKey(key);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tallowin Layer Tests");
}

} // namespace

/*
 * Runs the application object: it registers itself for global lookup, names the program, starts
 * its first document and drives the message loop. The constructor sets g_app, which AfxGetApp,
 * AfxGetMainWnd and AfxGetAppName read. Run alternates between idle work and PumpMessage, and the
 * last message pumped decides whether idle work is due again. WM_QUIT ends the loop, its code
 * going through m_exitCode to ExitInstance, which also undoes a successful AfxOleInit.
 */
#include "CWinApp.h"

#include "CCommandLineInfo.h"
#include "CDocTemplate.h"
#include "CFrameWnd.h"
#include "CMenu.h"
#include "ModulePath.h"
#include "StockIds.h"

#include <shellapi.h>

#include <ole2.h>

namespace {

CWinApp* g_app = nullptr;

CString ExecutableName();

} // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HWND AfxGetSafeOwner()
{
    // Only a window of this thread: disabling another thread's window while that
    // thread waits for this one (a writer thread reporting a failure) would never end.
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd && ::IsWindow(main->m_hWnd) &&
        ::GetWindowThreadProcessId(main->m_hWnd, nullptr) == ::GetCurrentThreadId())
        return main->m_hWnd;
    // The fallback is also limited to the calling thread and may be null, which leaves a dialog
    // without an owner.
    return ::GetActiveWindow();
}

namespace {

// A path ending in \Tool.exe gives "Tool". A dot in first position is kept, so that a name such as
// ".exe" does not become empty.
CString ExecutableName()
{
    CString name = GetModulePath();
    int slash = name.ReverseFind(L'\\');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    int dot = name.ReverseFind(L'.');
    if (dot > 0)
        name = name.Left(dot);
    return name;
}

} // namespace

// Works without an application object too, falling back to the executable's name.
CString AfxGetAppName()
{
    if (g_app && !g_app->m_strAppName.IsEmpty())
        return g_app->m_strAppName;
    return ExecutableName();
}

CWinApp::CWinApp(const wchar_t* appName)
{
    g_app = this;
    m_hInstance = ::GetModuleHandleW(nullptr);
    if (appName && *appName) {
        m_strAppName = appName;
    } else {
        m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
        if (m_strAppName.IsEmpty())
            m_strAppName = ExecutableName();
    }
}

CWinApp::~CWinApp()
{
    // Templates are destroyed while g_app is still set, so code that runs during their destruction
    // can still reach the application.
    m_templates.clear();
    if (g_app == this)
        g_app = nullptr;
}

// Takes ownership: the template must come from new and must not be deleted by the caller. A null
// is ignored.
void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_templates.emplace_back(docTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate(int index) const
{
    // Callers rely on null for a bad index: with no template registered, OnFileNew does nothing
    // and opening a file fails.
    return index >= 0 && index < GetDocTemplateCount() ? m_templates[index].get() : nullptr;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!args)
        return;
    // The argument array is freed right after parsing, so info has to hold its own copies of the
    // strings.
    CCommandLineInfo::ParseArguments(info, count, args);
    ::LocalFree(args);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A handler of ID_FILE_NEW in a derived application takes precedence.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr))
            OnFileNew();
        break;
    case CCommandLineInfo::FileOpen: {
        CDocTemplate* first = GetDocTemplate(0);
        if (!first || !first->OpenDocumentFile(info.m_strFileName))
            return FALSE;
        break;
    }
    // Succeeds without a main window, unlike the other commands, which count as failed when they
    // leave none.
    case CCommandLineInfo::FileNothing: return TRUE;
    }
    return m_pMainWnd != nullptr;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* first = GetDocTemplate(0))
        first->OpenDocumentFile(nullptr);
}

int CWinApp::ExitInstance()
{
    // Clearing the flag keeps a second call from uninitializing OLE twice.
    if (m_oleInitialized) {
        ::OleUninitialize();
        m_oleInitialized = false;
    }
    return m_exitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return CWnd::WalkPreTranslateTree(stop, msg);
}

BOOL CWinApp::PumpMessage()
{
    MSG msg;
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
        m_exitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    // An error from GetMessageW is not WM_QUIT, so the loop goes on; m_lastMessage keeps its
    // earlier value.
    if (got == -1)
        return TRUE;
    // Saved before the message is handled, because translation may alter msg and Run needs the
    // original for IsIdleMessage.
    m_lastMessage = msg;
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG count)
{
    // Returning TRUE for count 0 is what brings the call with count 1. Temporary wrappers are
    // dropped there, so a pointer from FromHandle or GetSubMenu must not be kept across idle time.
    if (count == 0) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            frame->OnIdleUpdateCmdUI();
        return TRUE;
    }
    if (count == 1) {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return FALSE;
}

BOOL CWinApp::IsIdleMessage(const MSG& msg)
{
    // Paints, timers and a mouse that did not move change nothing the bars show.
    switch (msg.message) {
    case WM_PAINT:
    case WM_TIMER:
    case 0x0118: // the system's caret timer
        return FALSE;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        // Windows can post a mouse move without any movement. Only the same message at the same
        // screen point is ignored, so crossing from the client area to the border still counts.
        if (msg.message == m_lastMouse.message && msg.pt.x == m_lastMouse.pt.x && msg.pt.y == m_lastMouse.pt.y)
            return FALSE;
        m_lastMouse = msg;
        return TRUE;
    default: return TRUE;
    }
}

int CWinApp::Run()
{
    bool idle = true;
    for (;;) {
        MSG peek;
        LONG idleCount = 0;
        // With the queue empty, OnIdle runs with 0, then 1, and its FALSE ends the idle phase;
        // PumpMessage then blocks until a message comes. A message arriving in between cuts the
        // phase short, and the count restarts at 0 next time.
        while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        if (!PumpMessage())
            break;
        idle = IsIdleMessage(m_lastMessage) != FALSE;
    }
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const wchar_t* key) { m_strRegistryKey = key ? key : L""; }

void CWinApp::LoadStdProfileSettings(UINT maxFiles)
{
    // The application's key is made on first use, as the platform does.
    if (m_strRegistryKey.IsEmpty())
        return;
    // Key "Demo" and name "Tool" give Software\Demo\Tool. The call creates missing levels or opens
    // an existing key, and a failure is ignored.
    CString path = L"Software\\" + m_strRegistryKey + L"\\" + m_strAppName;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS)
        ::RegCloseKey(key);
}

void CWinApp::OnAppExit()
{
    // Sent rather than posted, so the window has dealt with the request on return; it may decline
    // to close.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    // Both handlers are virtual, so an override in a derived application is called through these
    // same entries.
    static const CommandEntry<CWinApp> commands[] = {
        {ID_FILE_NEW, &CWinApp::OnFileNew, nullptr},
        {ID_APP_EXIT, &CWinApp::OnAppExit, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CCmdTarget::OnOwnCmdMsg(id, code, ui);
}

BOOL AfxOleInit()
{
    HRESULT result = ::OleInitialize(nullptr);
    // S_FALSE, meaning OLE was already initialized on this thread, counts as success and also
    // needs its matching OleUninitialize.
    if (FAILED(result))
        return FALSE;
    // The application undoes it at exit; without one it stays for the process.
    if (CWinApp* app = AfxGetApp())
        app->m_oleInitialized = true;
    return TRUE;
}

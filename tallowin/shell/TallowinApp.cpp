/*
 * Brings the application up in a fixed order and answers the About command. The document template
 * has to be registered before the shell command is processed, since that step uses it to create
 * the document, frame and view. Parsing the command line comes earlier still, so the comparison
 * thread can already be running when the view is created.
 */
#include "TallowinApp.h"

#include "AboutDlg.h"
#include "CDocTemplate.h"
#include "ExceptionGuard.h"
#include "MainFrm.h"
#include "ModalHost.h"
#include "ReadCommandLineInfo.h"
#include "StockIds.h"
#include "TallowinDoc.h"
#include "TallowinView.h"
#include "resource.h"

#include <commctrl.h>

CTallowinApp::CTallowinApp() : CWinApp(L"Tallowin") {}

CDocTemplate* CTallowinApp::MakeDocTemplate()
{
    return new CSingleDocTemplate(
        IDR_MAINFRAME, [] { return static_cast<CDocument*>(new CTallowinDoc()); },
        [] { return static_cast<CFrameWnd*>(new CMainFrame()); },
        [] { return static_cast<CView*>(new CTallowinView()); });
}

BOOL CTallowinApp::InitInstance()
{
    return TW_GUARDED("CTallowinApp::InitInstance()")
    {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof(controls);
        controls.dwICC = ICC_WIN95_CLASSES;
        ::InitCommonControlsEx(&controls);
        CWinApp::InitInstance();

        if (!AfxOleInit()) {
            AfxMessageBox(IDP_OLE_INIT_FAILED);
            return FALSE;
        }

        EnableControlContainer();
        SetRegistryKey(L"Local AppWizard-Generated Applications");
        // Comes after SetRegistryKey, because the settings are read from under that key; 4 is the
        // length of the recent-file list.
        LoadStdProfileSettings(4);

        AddDocTemplate(MakeDocTemplate());

        // The parameters go to the command-line comparison; no file is opened here.
        ReadCommandLineInfo commandLine;
        ParseCommandLine(commandLine);
        // Creates the main window, so m_pMainWnd can be used only after this succeeds; a failure
        // ends the start-up.
        if (!ProcessShellCommand(commandLine))
            return FALSE;

        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
        // Replaces the caption the frame was given while it was created.
        m_pMainWnd->SetWindowText(L"Tallowin");
        m_pMainWnd->UpdateWindow();
        return TRUE;
    };
}

void CTallowinApp::OnAppAbout()
{
    TW_GUARDED("CTallowinApp::OnAppAbout()")
    {
        CAboutDlg about;
        about.DoModal();
    };
}

BOOL CTallowinApp::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<CTallowinApp> commands[] = {
        {ID_APP_ABOUT, &CTallowinApp::OnAppAbout, nullptr},
    };
    // Commands missing from the table go on to the base class.
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CWinApp::OnOwnCmdMsg(id, code, ui);
}

/*
 * Starts the program and answers its About command. InitInstance prepares the common controls, OLE
 * and the settings, registers the single document template, and then lets the command line open a
 * document with its frame and view. Commands that the table in OnOwnCmdMsg does not list go on to
 * CWinApp.
 */
#include "BrisquetApp.h"

#include "AboutDlg.h"
#include "BrisquetDoc.h"
#include "BrisquetView.h"
#include "CCommandLineInfo.h"
#include "CDocTemplate.h"
#include "MainFrm.h"
#include "ModalHost.h"
#include "StockIds.h"
#include "resource.h"

#include <commctrl.h>

BOOL CBrisquetApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED);
        return FALSE;
    }

    EnableControlContainer();
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, [] { return new CBrisquetDoc; }, [] { return new CMainFrame; },
        [] { return new CBrisquetView; }));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // The frame is never shown, not even while the document opens.
    m_nCmdShow = SW_HIDE;
    if (!ProcessShellCommand(commandLine))
        return FALSE;

    // These calls need the main window, so they come after ProcessShellCommand has opened the
    // document.
    m_pMainWnd->ShowWindow(SW_HIDE);
    // The sender looks the window up by this caption, so a change here must be matched there.
    m_pMainWnd->SetWindowText(L"Brisquet");
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CBrisquetApp::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<CBrisquetApp> commands[] = {
        {ID_APP_ABOUT, &CBrisquetApp::OnAppAbout, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CWinApp::OnOwnCmdMsg(id, code, ui);
}

void CBrisquetApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

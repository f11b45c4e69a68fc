// CWinApp: the program's one application object. Declare one global object of a
// class derived from it; the layer's wWinMain (AppMain.cpp) runs it: InitInstance,
// then Run (the message loop) while InitInstance returned TRUE, then ExitInstance.
#pragma once

#include "CCmdTarget.h"
#include "CString.h"
#include "CWnd.h"

#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocTemplate;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    // The exit code of the program.
    virtual int ExitInstance();
    // The message loop until WM_QUIT; returns ExitInstance's result.
    virtual int Run();
    // One message: takes it, pre-translates it, dispatches it. FALSE on WM_QUIT.
    BOOL PumpMessage();
    // Offers msg to the windows it is for and their parents up to the main window
    // (frames translate their accelerators there). TRUE when consumed.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Idle time, count 0, 1, ... since the last message: refreshes the main frame's
    // bars, drops temporary wrappers. TRUE while more idle work is wanted.
    virtual BOOL OnIdle(LONG count);
    // Whether msg may change what the update handlers show (idle time follows it).
    virtual BOOL IsIdleMessage(const MSG& msg);

    // The profile key under HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(const wchar_t* key);
    // Creates the profile key. maxFiles is the platform's length of the recent-file
    // list, which nothing here keeps.
    void LoadStdProfileSettings(UINT maxFiles = 4);

    // Control containment needs no set-up here.
    void EnableControlContainer() {}

    // Document templates: the application owns them.
    void AddDocTemplate(CDocTemplate* docTemplate);
    int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
    CDocTemplate* GetDocTemplate(int index) const;

    // The command line as parameters and flags ("/x" or "-x" is flag "x").
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out the shell command of info (a new document, or opening a file);
    // FALSE when it failed or left no main window.
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // ID_FILE_NEW: a new document in the first template.
    virtual void OnFileNew();
    // ID_APP_EXIT: closes the main window.
    virtual void OnAppExit();

    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    HINSTANCE m_hInstance = nullptr;
    // The application's name: the constructor's, else string AFX_IDS_APP_TITLE, else
    // the executable's name.
    CString m_strAppName;
    CString m_strRegistryKey;
    // The exit code given to WM_QUIT.
    int m_exitCode = 0;

protected:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    bool m_oleInitialized = false;
    friend BOOL AfxOleInit();

private:
    MSG m_lastMessage{};
    MSG m_lastMouse{};
};

CWinApp* AfxGetApp();
// OLE for the user-interface thread (OleInitialize); undone at ExitInstance.
BOOL AfxOleInit();

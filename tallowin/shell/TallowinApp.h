// The comparer's application object: start-up (common controls, OLE, the profile
// key, the document template, the command line) and the About command.
#pragma once

#include "CWinApp.h"

class CDocTemplate;

class CTallowinApp : public CWinApp {
public:
    CTallowinApp();

    BOOL InitInstance() override;

    // The single-document template of resource 128: the empty document, the main
    // frame and the comparison view.
    static CDocTemplate* MakeDocTemplate();

    // ID_APP_ABOUT: the About box, modally.
    void OnAppAbout();

    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
};

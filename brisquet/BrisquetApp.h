// CBrisquetApp: starts the notifier with its hidden frame captioned "Brisquet".
#pragma once

#include "CWinApp.h"

class CBrisquetApp : public CWinApp {
public:
    BOOL InitInstance() override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

    // The About box.
    void OnAppAbout();
};

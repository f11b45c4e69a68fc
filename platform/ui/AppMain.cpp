// The program's entry point for a windowed program built on the layer: runs the one
// application object.
#include "CWinApp.h"

#include "CException.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    app->m_nCmdShow = showCommand;
    try {
        if (!app->InitInstance()) {
            if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
                app->m_pMainWnd->DestroyWindow();
            return app->ExitInstance();
        }
        return app->Run();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return -1;
}

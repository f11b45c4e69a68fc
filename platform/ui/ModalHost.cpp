#include "ModalHost.h"

#include "CDialog.h"

namespace {

ProductionModalHost g_productionHost;
ModalHost* g_host = nullptr;

} // namespace

ModalHost& GetModalHost()
{
    return g_host ? *g_host : g_productionHost;
}

ModalHost* SetModalHost(ModalHost* host)
{
    ModalHost* previous = g_host;
    g_host = host;
    return previous;
}

INT_PTR ProductionModalHost::RunDialog(CDialog& dialog, HWND owner)
{
    HWND hwnd = dialog.CreateModalWindow(owner);
    if (!hwnd)
        return -1;
    bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);
    if (!dialog.IsModalEnded())
        ::ShowWindow(hwnd, SW_SHOW);

    MSG msg;
    while (!dialog.IsModalEnded()) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // The program is ending: leave the dialog and let the outer loop see it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            dialog.EndDialog(IDCANCEL);
            break;
        }
        bool forDialog = msg.hwnd == hwnd || ::IsChild(hwnd, msg.hwnd);
        if (forDialog && CWnd::WalkPreTranslateTree(hwnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    // The owner comes back before the dialog goes, so activation returns to it.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == hwnd)
        ::SetActiveWindow(owner);
    dialog.DestroyModalWindow();
    return dialog.GetModalResult();
}

int ProductionModalHost::RunMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return ::MessageBoxW(owner, text, caption, type);
}

BOOL ProductionModalHost::RunFileDialog(OPENFILENAMEW& request, bool open)
{
    return open ? ::GetOpenFileNameW(&request) : ::GetSaveFileNameW(&request);
}

BOOL ProductionModalHost::RunColorDialog(CHOOSECOLORW& request)
{
    return ::ChooseColorW(&request);
}

PIDLIST_ABSOLUTE ProductionModalHost::RunFolderBrowser(BROWSEINFOW& request)
{
    return ::SHBrowseForFolderW(&request);
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT helpId)
{
    CString caption = AfxGetAppName();
    return GetModalHost().RunMessageBox(AfxGetSafeOwner(), text ? text : L"", caption, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString text = AfxLoadString(stringId);
    return AfxMessageBox(text.GetString(), type, helpId);
}

/*
 * Picks the host that answers modal requests and carries out a dialog's run. The production host
 * builds a ModalRun on the stack, shows the window, pumps messages until the dialog ends, then
 * finishes; its message box and common dialogs go straight to the system. AfxMessageBox goes
 * through whichever host is current.
 */
#include "ModalHost.h"

#include "CDialog.h"

namespace {

ProductionModalHost g_productionHost;
// Null means the production host, so putting back the value SetModalHost returned works even when
// none was installed.
ModalHost* g_host = nullptr;

} // namespace

ModalHost& GetModalHost() { return g_host ? *g_host : g_productionHost; }

ModalHost* SetModalHost(ModalHost* host)
{
    ModalHost* previous = g_host;
    g_host = host;
    return previous;
}

ModalRun::ModalRun(CDialog& dialog, HWND owner) : dialog_(dialog), owner_(owner)
{
    hwnd_ = dialog.CreateModalWindow(owner);
    if (!hwnd_)
        return;
    // Only an owner that was enabled is disabled here and enabled again in Finish; one that an
    // outer run had already disabled stays so.
    disabledOwner_ = owner && ::IsWindowEnabled(owner);
    if (disabledOwner_)
        ::EnableWindow(owner, FALSE);
}

ModalRun::~ModalRun()
{
    // Covers a run left before Finish, so the owner does not stay disabled; after Finish the flag
    // prevents a second teardown.
    if (hwnd_ && !finished_)
        Finish();
}

void ModalRun::Pump(bool wait)
{
    MSG msg;
    while (!dialog_.IsModalEnded()) {
        if (wait) {
            BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got == -1)
                return;
            if (got == 0)
                msg.message = WM_QUIT;
        } else if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            return;
        }
        if (msg.message == WM_QUIT) {
            // The program is ending: leave the dialog and let the outer loop see it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            dialog_.EndDialog(IDCANCEL);
            return;
        }
        // The loop takes messages for the whole thread; those for other windows skip the
        // pre-translation but are still dispatched.
        bool forDialog = msg.hwnd == hwnd_ || ::IsChild(hwnd_, msg.hwnd);
        if (forDialog && CWnd::WalkPreTranslateTree(hwnd_, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

INT_PTR ModalRun::Finish()
{
    finished_ = true;
    // The owner comes back before the dialog goes, so activation returns to it.
    if (disabledOwner_)
        ::EnableWindow(owner_, TRUE);
    if (owner_ && ::GetActiveWindow() == hwnd_)
        ::SetActiveWindow(owner_);
    dialog_.DestroyModalWindow();
    return dialog_.GetModalResult();
}

INT_PTR ProductionModalHost::RunDialog(CDialog& dialog, HWND owner)
{
    ModalRun run(dialog, owner);
    if (!run.Window())
        return -1;
    // OnInitDialog may already have ended the dialog; it is then not shown, and Pump returns at
    // once.
    if (!dialog.IsModalEnded())
        ::ShowWindow(run.Window(), SW_SHOW);
    run.Pump(true);
    return run.Finish();
}

int ProductionModalHost::RunMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return ::MessageBoxW(owner, text, caption, type);
}

BOOL ProductionModalHost::RunFileDialog(OPENFILENAMEW& request, bool open)
{
    return open ? ::GetOpenFileNameW(&request) : ::GetSaveFileNameW(&request);
}

BOOL ProductionModalHost::RunColorDialog(CHOOSECOLORW& request) { return ::ChooseColorW(&request); }

PIDLIST_ABSOLUTE ProductionModalHost::RunFolderBrowser(BROWSEINFOW& request) { return ::SHBrowseForFolderW(&request); }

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

// The one seam for everything modal. DoModal, message boxes and the common dialogs
// (file, colour, folder) all run through the current host. The production host runs
// the real modal loops; another host (a test's, say) can answer without a person.
#pragma once

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

class CDialog;

class ModalHost {
public:
    virtual ~ModalHost() = default;

    // Runs dialog modally over owner (may be null). The host creates the dialog's real
    // window through dialog.CreateModalWindow (so OnInitDialog runs), lets it run
    // until CDialog::EndDialog, then destroys it with dialog.DestroyModalWindow.
    // Returns the id the dialog ended with, or -1 when it could not be created.
    virtual INT_PTR RunDialog(CDialog& dialog, HWND owner) = 0;
    // A message box; returns the button pressed (IDOK, IDYES, ...), 0 on failure.
    virtual int RunMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) = 0;
    // The file dialog, as GetOpenFileNameW / GetSaveFileNameW.
    virtual BOOL RunFileDialog(OPENFILENAMEW& request, bool open) = 0;
    // The colour dialog, as ChooseColorW.
    virtual BOOL RunColorDialog(CHOOSECOLORW& request) = 0;
    // The folder browser, as SHBrowseForFolderW (the caller frees the result).
    virtual PIDLIST_ABSOLUTE RunFolderBrowser(BROWSEINFOW& request) = 0;
};

// A dialog's modal run as every host makes it: the dialog's window made (its
// OnInitDialog runs), the owner disabled while it runs, each message for the dialog
// offered to its pre-translation first, a quit handed on to the outer loop, and at the
// end the owner enabled and active again before the dialog's window goes. A host only
// decides when the dialog is shown and whether to wait for messages.
class ModalRun {
public:
    ModalRun(CDialog& dialog, HWND owner);
    ~ModalRun();
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    // The dialog's window; null when it could not be made.
    HWND Window() const { return hwnd_; }
    // Handles messages until the dialog ends; with wait false, only those already
    // queued. A quit ends the dialog with IDCANCEL.
    void Pump(bool wait);
    // Gives the owner back, destroys the dialog's window and returns its result.
    INT_PTR Finish();

private:
    CDialog& dialog_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    bool disabledOwner_ = false;
    bool finished_ = false;
};

// The real modal loops.
class ProductionModalHost : public ModalHost {
public:
    INT_PTR RunDialog(CDialog& dialog, HWND owner) override;
    int RunMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override;
    BOOL RunFileDialog(OPENFILENAMEW& request, bool open) override;
    BOOL RunColorDialog(CHOOSECOLORW& request) override;
    PIDLIST_ABSOLUTE RunFolderBrowser(BROWSEINFOW& request) override;
};

// The current host (the production host unless one was installed).
ModalHost& GetModalHost();
// Installs host (null puts the production host back); returns the previous one.
ModalHost* SetModalHost(ModalHost* host);

// Installs a host for the life of a scope.
class ModalHostScope {
public:
    explicit ModalHostScope(ModalHost& host) : previous_(SetModalHost(&host)) {}
    ~ModalHostScope() { SetModalHost(previous_); }
    ModalHostScope(const ModalHostScope&) = delete;
    ModalHostScope& operator=(const ModalHostScope&) = delete;

private:
    ModalHost* previous_;
};

// A message box with the application's title as caption, through the host. The
// owner is the application's main window. Returns the button pressed.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);
// The same with the text of a string resource.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

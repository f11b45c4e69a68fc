// A modal host for tests: answers every modal request from a script, without a person.
// Dialogs still get their real window (OnInitDialog runs; the step reads and works the
// controls), then the step ends the dialog, usually by pressing a button:
//
//   ScriptedModalHost host;
//   ModalHostScope scope(host);
//   host.OnDialog(159, [&](CDialog& d) { text = d.GetDlgItemText(1021); host.Press(d, IDOK); });
//   host.OnMessageBox(IDYES);
//
// Steps are taken in the order they were queued, each kind from its own queue. A
// request with no step left, or a dialog of another template than the next step's, is
// refused (the dialog ends with IDCANCEL, a message box answers 0) and recorded.
#pragma once

#include "CString.h"
#include "CDialog.h"
#include "ModalHost.h"

#include <deque>
#include <functional>
#include <vector>

class ScriptedModalHost : public ModalHost {
public:
    using DialogStep = std::function<void(CDialog&)>;
    using FileStep = std::function<BOOL(OPENFILENAMEW&, bool open)>;
    using ColorStep = std::function<BOOL(CHOOSECOLORW&)>;
    using FolderStep = std::function<PIDLIST_ABSOLUTE(BROWSEINFOW&)>;

    struct MessageBoxSeen {
        CString text;
        CString caption;
        UINT type = 0;
        int answer = 0;
    };

    void OnDialog(UINT templateId, DialogStep step);
    void OnMessageBox(int answer);
    void OnFileDialog(FileStep step);
    void OnColorDialog(ColorStep step);
    void OnFolderBrowser(FolderStep step);

    // Clicks a button of the open dialog as the user would (BM_CLICK).
    static void Press(CDialog& dialog, int buttonId);

    const std::vector<UINT>& DialogsOpened() const { return dialogsOpened_; }
    const std::vector<MessageBoxSeen>& MessageBoxes() const { return messageBoxes_; }
    // What came without a step, or with the wrong one, or a dialog its step left open.
    const std::vector<CString>& Unexpected() const { return unexpected_; }
    // True when every queued step was used.
    bool AllStepsUsed() const;

    INT_PTR RunDialog(CDialog& dialog, HWND owner) override;
    int RunMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override;
    BOOL RunFileDialog(OPENFILENAMEW& request, bool open) override;
    BOOL RunColorDialog(CHOOSECOLORW& request) override;
    PIDLIST_ABSOLUTE RunFolderBrowser(BROWSEINFOW& request) override;

private:
    struct PendingDialog {
        UINT templateId;
        DialogStep step;
    };
    std::deque<PendingDialog> dialogs_;
    std::deque<int> answers_;
    std::deque<FileStep> files_;
    std::deque<ColorStep> colors_;
    std::deque<FolderStep> folders_;

    std::vector<UINT> dialogsOpened_;
    std::vector<MessageBoxSeen> messageBoxes_;
    std::vector<CString> unexpected_;
};

/*
 * Answers modal requests from queues a test fills beforehand. Each kind of request has its own
 * queue, used first in, first out; a request that finds no step is noted in unexpected_ and gets a
 * fallback result, so the test goes on. Template dialogs are really created and driven by their
 * step, while the other kinds are answered without a window being made here.
 */
#include "ScriptedModalHost.h"

#include "CDialog.h"

void ScriptedModalHost::OnDialog(UINT templateId, DialogStep step)
{
    dialogs_.push_back(PendingDialog{templateId, std::move(step)});
}

void ScriptedModalHost::OnMessageBox(int answer) { answers_.push_back(answer); }
void ScriptedModalHost::OnFileDialog(FileStep step) { files_.push_back(std::move(step)); }
void ScriptedModalHost::OnColorDialog(ColorStep step) { colors_.push_back(std::move(step)); }
void ScriptedModalHost::OnFolderBrowser(FolderStep step) { folders_.push_back(std::move(step)); }

bool ScriptedModalHost::AllStepsUsed() const
{
    return dialogs_.empty() && answers_.empty() && files_.empty() && colors_.empty() && folders_.empty();
}

void ScriptedModalHost::Press(CDialog& dialog, int buttonId)
{
    HWND button = ::GetDlgItem(dialog.m_hWnd, buttonId);
    // BM_CLICK is sent, not posted, so the click has been handled on return. An id the dialog
    // lacks does nothing.
    if (button)
        ::SendMessageW(button, BM_CLICK, 0, 0);
}

INT_PTR ScriptedModalHost::RunDialog(CDialog& dialog, HWND owner)
{
    ModalRun run(dialog, owner);
    if (!run.Window()) {
        CString note;
        note.Format(L"dialog %u could not be created", dialog.GetTemplateId());
        unexpected_.push_back(note);
        return -1;
    }
    dialogsOpened_.push_back(dialog.GetTemplateId());
    // Shown without activation, so a scripted dialog does not take the focus from
    // the window the test drives.
    if (!dialog.IsModalEnded())
        ::ShowWindow(run.Window(), SW_SHOWNA);

    // A dialog that has already ended by now gets no step; its step stays queued and AllStepsUsed
    // then returns false.
    if (!dialog.IsModalEnded()) {
        // Only the front step is compared. With steps for 10 and then 20, a dialog 20 that opens
        // first is cancelled and both steps stay.
        if (!dialogs_.empty() && dialogs_.front().templateId == dialog.GetTemplateId()) {
            DialogStep step = std::move(dialogs_.front().step);
            // Taken off before it runs, so a dialog opened from within the step finds the next one
            // in front.
            dialogs_.pop_front();
            step(dialog);
        } else {
            CString note;
            note.Format(L"dialog %u opened without a step", dialog.GetTemplateId());
            unexpected_.push_back(note);
            dialog.EndDialog(IDCANCEL);
        }
    }
    // What the step set going (posted messages) runs as in the real modal loop.
    run.Pump(false);
    // The step must end the dialog itself or through what it posted. Otherwise it is ended with
    // -1, unlike the IDCANCEL of a dialog without a step.
    if (!dialog.IsModalEnded()) {
        CString note;
        note.Format(L"dialog %u left open by its step", dialog.GetTemplateId());
        unexpected_.push_back(note);
        dialog.EndDialog(-1);
    }
    return run.Finish();
}

int ScriptedModalHost::RunMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    MessageBoxSeen seen;
    seen.text = text;
    seen.caption = caption;
    seen.type = type;
    // Without a queued answer the result is whatever MessageBoxSeen starts with; the box is
    // recorded in both cases.
    if (answers_.empty()) {
        unexpected_.push_back(CString(L"message box without a step: ") + seen.text);
    } else {
        seen.answer = answers_.front();
        answers_.pop_front();
    }
    messageBoxes_.push_back(seen);
    return seen.answer;
}

BOOL ScriptedModalHost::RunFileDialog(OPENFILENAMEW& request, bool open)
{
    if (files_.empty()) {
        unexpected_.push_back(L"file dialog without a step");
        // FALSE is also what the common file dialog returns when the user cancels.
        return FALSE;
    }
    FileStep step = std::move(files_.front());
    files_.pop_front();
    return step(request, open);
}

BOOL ScriptedModalHost::RunColorDialog(CHOOSECOLORW& request)
{
    if (colors_.empty()) {
        unexpected_.push_back(L"colour dialog without a step");
        return FALSE;
    }
    // Moved out and removed before the call, so the step itself may queue further ones.
    ColorStep step = std::move(colors_.front());
    colors_.pop_front();
    return step(request);
}

PIDLIST_ABSOLUTE ScriptedModalHost::RunFolderBrowser(BROWSEINFOW& request)
{
    if (folders_.empty()) {
        unexpected_.push_back(L"folder browser without a step");
        // Null is what the shell's folder browser returns on cancel. A step's own list is passed
        // on to the caller as it is.
        return nullptr;
    }
    FolderStep step = std::move(folders_.front());
    folders_.pop_front();
    return step(request);
}

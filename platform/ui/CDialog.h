// CDialog: a dialog from a template of the program's resources, modal through the
// modal host (DoModal), with dialog data exchange.
//
// The window is bound at WM_INITDIALOG and then subclassed, so every later message
// goes through WindowProc like any other window; the default processing is the
// system's dialog procedure. OK and Cancel are commands IDOK / IDCANCEL in the
// dialog's own command table (OnOK, OnCancel); the close box sends IDCANCEL.
#pragma once

#include "CWnd.h"

#include <vector>

class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog through the modal host; the id it ended with, -1 when the
    // template is missing or the window could not be created.
    virtual INT_PTR DoModal();

    // Ends the dialog with result: a modal run leaves its loop; a dialog outside one
    // hides.
    void EndDialog(int result);
    // Runs DoDataExchange: controls to members when saveAndValidate, else members to
    // controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    UINT GetTemplateId() const { return m_templateId; }

    // --- for modal hosts
    // Creates the window over owner (not shown yet); OnInitDialog has run when it
    // returns. Null when the template is missing or creation failed.
    HWND CreateModalWindow(HWND owner);
    BOOL IsModalEnded() const { return m_modalEnded; }
    INT_PTR GetModalResult() const { return m_modalResult; }
    void DestroyModalWindow();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // WM_INITDIALOG: loads the members into the controls (UpdateData(FALSE)). TRUE to
    // let the system set the focus.
    virtual BOOL OnInitDialog();
    // IDOK: takes the controls into the members, then ends with IDOK.
    virtual void OnOK();
    // IDCANCEL: ends with IDCANCEL.
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx) {}

    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

    // Lets item (the dialog's list) grow and shrink with the dialog, which the user
    // may resize when its template has a sizing border: the items right of it keep
    // their distance to the right edge, the items below it their distance to the
    // bottom edge (and to the right edge, those below its right half; a line below it
    // as wide as the list stays as wide). Called from
    // OnInitDialog, while the items stand where the template puts them; a window the
    // system made smaller than the template (never larger than the screen) is
    // arranged at once.
    void GrowWithDialog(int itemId);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_templateId = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    const DLGTEMPLATE* FindTemplate(UINT templateId) const;
    HWND CreateFromTemplate(HWND owner);

    // An item that follows the dialog's size: where it was at the designed size, and
    // which way it goes.
    struct Anchored {
        HWND item;
        RECT designed;
        bool grows;
        bool right;
        bool down;
        bool widens;
    };
    void ArrangeAnchored(int width, int height);

    std::vector<Anchored> m_anchored;
    SIZE m_designedClient{};
    SIZE m_designedWindow{};
    bool m_modal = false;
    BOOL m_modalEnded = FALSE;
    INT_PTR m_modalResult = -1;
};

// The direction and the dialog of one data exchange.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds control to the dialog item id the first time (subclassing it, so the
// wrapper sees the control's messages and reflected notifications).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// The radio group that starts at item id (WS_GROUP starts the next group): value is
// the index of the checked button among the group's radio buttons, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);

// CFormView: a view whose face is a dialog template of the program: the template's
// controls become the view's children, and the view keeps the dialog's keyboard
// handling (Tab between controls). Created as a child window (a pane of a frame or
// splitter); the window is bound at WM_INITDIALOG and then runs through WindowProc
// like any other window, the system's dialog procedure being its default processing.
// Paints reach OnDraw as in any view; like any view it deletes itself with its window.
#pragma once

#include "CDialog.h"
#include "CView.h"

class CFormView : public CView {
public:
    explicit CFormView(UINT templateId);

    // Creates the form from its template as a child of parent, placed at rect;
    // context (may be null) names the document to join. The class name is not used.
    BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* context = nullptr) override;

    // Once the document is ready: loads the members into the controls.
    void OnInitialUpdate() override;
    // Runs DoDataExchange: controls to members when saveAndValidate, else members to
    // controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    virtual void DoDataExchange(CDataExchange* dx) {}

private:
    static INT_PTR CALLBACK StaticFormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
};

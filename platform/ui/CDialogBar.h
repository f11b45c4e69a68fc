// CDialogBar: a bar whose face is a dialog template of the program (a child dialog,
// DS_CONTROL | WS_CHILD), placed at an edge of the frame or in a rebar. Its
// controls' commands go to the frame, which routes them like menu commands (a
// button's click is the command of the button's id). Enter presses the template's
// default button and Tab moves between its controls; other keys go on to the frame's
// accelerators.
#pragma once

#include "CControlBar.h"

class CDialogBar : public CControlBar {
public:
    ~CDialogBar() override;

    // style: CBRS_TOP, CBRS_BOTTOM, ... (bar style); id: the bar's child id.
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);

    int CalcHeight(int width) const override { return m_sizeDefault.cy; }
    // Enables the bar's controls by their commands' update handlers; a control whose
    // command nobody handles (an edit, a label) stays as it is.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    static INT_PTR CALLBACK StaticBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    SIZE m_sizeDefault{0, 0};
};

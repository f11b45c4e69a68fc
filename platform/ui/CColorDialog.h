// CColorDialog: the system's colour dialog, run through the modal host so tests can
// answer it.
#pragma once

#include "CWnd.h"

#include <commdlg.h>

class CColorDialog {
public:
    // flags: CC_* values added to the request; initial is used with CC_RGBINIT.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    // IDOK when the user confirmed a colour, IDCANCEL otherwise.
    INT_PTR DoModal();
    // The colour chosen (the initial one until confirmed).
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};

private:
    // The dialog's sixteen custom colours, which it insists on having.
    COLORREF m_custom[16] = {};
    CWnd* m_parent;
};

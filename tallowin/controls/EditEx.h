// The in-place editor of a BaseListCtrl cell: when it loses the focus it writes its
// text into the cell it was opened on and hides. Enter commits the same way.
#pragma once

#include "CEdit.h"

class EditEx : public CEdit {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKillFocus(HWND newFocus);
};

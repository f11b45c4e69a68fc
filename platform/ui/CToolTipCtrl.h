// CToolTipCtrl: a tooltip window owned by this object, with one tool per control of
// its owner. Tools are identified by their window and shown from the mouse messages
// the owner relays (RelayEvent), so the controls need no subclassing.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CToolTipCtrl : public CWnd {
public:
    // CreateWindowExW of TOOLTIPS_CLASS over owner.
    BOOL Create(CWnd* owner, DWORD style = 0);
    // TTM_ADDTOOLW for tool, a child of the owner, showing text.
    BOOL AddTool(CWnd* tool, const wchar_t* text);
    // TTM_ACTIVATE
    void Activate(BOOL activate);
    // TTM_RELAYEVENT with the mouse messages; others are not passed.
    void RelayEvent(const MSG* msg);
    // TTM_GETTOOLCOUNT
    int GetToolCount() const;
    // TTM_GETTEXTW for tool; empty when it has none.
    CString GetText(CWnd* tool) const;

private:
    HWND m_owner = nullptr;
};

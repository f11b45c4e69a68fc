// CStatusBar: the status bar control with one pane per indicator id: ID_SEPARATOR is
// the stretching message pane; any other id shows its string resource ("CAP", "NUM",
// "SCRL") while its update handler enables it, and nothing otherwise.
#pragma once

#include "CControlBar.h"

#include <vector>

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, UINT id = 59393);
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const;
    BOOL SetPaneText(int index, const wchar_t* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;

    int CalcHeight(int width) const override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pane {
        UINT id;
        int width;
        CString text;
    };
    void ApplyParts();
    std::vector<Pane> m_panes;
    int m_height = 0;
};

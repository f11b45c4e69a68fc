// CReBar: the rebar control along the top of a frame, holding other bars (toolbars,
// a dialog bar) as its bands. A bar it adopts becomes the rebar's child; its commands
// and notifications still reach the frame. The frame lays out the rebar as one bar.
#pragma once

#include "CControlBar.h"
#include "StockIds.h"

#include <commctrl.h>

class CReBar : public CControlBar {
public:
    ~CReBar() override;

    // rebarStyle: RBS_* of the control; style: window style (high word) and bar style
    // (low word, CBRS_*).
    BOOL Create(CWnd* parent, DWORD rebarStyle = RBS_BANDBORDERS,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT id = AFX_IDW_REBAR);

    // Appends bar as a band: its text and background picture (both may be null) and
    // the band style (RBBS_*). The band is as tall as the bar and at least as wide as
    // it needs.
    BOOL AddBar(CWnd* bar, const wchar_t* text = nullptr, HBITMAP background = nullptr,
                DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);

    int GetBandCount() const;
    // The band at index as the control reports it (RB_GETBANDINFOW with mask).
    BOOL GetBandInfo(int index, REBARBANDINFOW& info, UINT mask) const;

    int CalcHeight(int width) const override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

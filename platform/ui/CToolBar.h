// CToolBar: a toolbar control built from a TOOLBAR resource (button size and the
// command ids, SEPARATOR for a gap) and the bitmap of the same id (one image per
// button, left to right; light grey RGB(192,192,192) is transparent). The images go
// into an image list set on the control, so single images can be replaced later.
// A button sends its command to the frame; the frame's update handlers enable and
// check the buttons at idle time.
#pragma once

#include "CControlBar.h"

#include <commctrl.h>

#include <vector>

class CToolBar : public CControlBar {
public:
    ~CToolBar() override;

    // controlStyle: TBSTYLE_* of the control; style: window style (high word) and bar
    // style (low word, CBRS_*).
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  RECT borders = RECT{0, 0, 0, 0}, UINT id = 59392);
    BOOL LoadToolBar(UINT resourceId);

    // Buttons and separators, in order.
    int GetCount() const;
    UINT GetItemID(int index) const;
    // The image list of the buttons (owned by the toolbar object).
    HIMAGELIST GetImageList() const { return m_imageList; }

    int CalcHeight(int width) const override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

private:
    HIMAGELIST m_imageList = nullptr;
    SIZE m_imageSize{16, 15};
};

/*
 * Builds the frame's bars and takes in notification texts sent by other programs. WindowProc hands
 * WM_COPYDATA to OnCopyData, which checks the size, copies the characters into its own string and
 * queues that string in the active view. The sender's block is valid only during the call, so no
 * pointer to it is kept.
 */
#include "MainFrm.h"

#include "BrisquetView.h"
#include "StockIds.h"
#include "resource.h"

#include <cstring>

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCTW createStruct)
{
    // The bars are children of the frame, so the base class goes first. Returning -1 makes the
    // creation of the window fail.
    if (CFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof(kIndicators) / sizeof(kIndicators[0])))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

BOOL CMainFrame::OnCopyData(CWnd* sender, COPYDATASTRUCT* data)
{
    if (!data)
        return FALSE;
    // Any program may send this; a size beyond any notification is refused before a
    // byte of it is read.
    if (data->cbData > kMaxTextBytes)
        return FALSE;
    // cbData counts bytes of UTF-16 without a terminator; an odd last byte is no
    // character and is not read.
    DWORD count = data->cbData / 2;
    const BYTE* source = static_cast<const BYTE*>(data->lpData);
    CString text;
    wchar_t* units = text.GetBufferSetLength(static_cast<int>(count));
    DWORD copied = 0;
    // Ends at count, at the first zero, or at once when lpData is null, which gives an empty text.
    // With cbData 7, count is 3 and only bytes 0 to 5 are read.
    for (; source && copied < count; ++copied) {
        wchar_t unit;
        // Copied with memcpy because the block need not be aligned for wchar_t.
        memcpy(&unit, source + 2 * copied, sizeof(unit));
        if (unit == 0)
            break;
        units[copied] = unit;
    }
    // Cuts the string to what was copied: "ab", a zero and "c" give count 4 but a text of length
    // 2.
    text.ReleaseBuffer(static_cast<int>(copied));

    CBrisquetView* view = dynamic_cast<CBrisquetView*>(GetActiveView());
    if (!view || !view->QueueNotification(text))
        return FALSE;
    return TRUE;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        return OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
    default: return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

#include "MainFrm.h"

#include "BrisquetView.h"
#include "StockIds.h"
#include "resource.h"

#include <new>

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCTW createStruct)
{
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
    // cbData counts bytes of UTF-16 without a terminator; an odd last byte is dropped.
    DWORD count = data->cbData / 2;
    wchar_t* text = new (std::nothrow) wchar_t[data->cbData + 1];
    if (!text)
        return FALSE;
    const BYTE* source = static_cast<const BYTE*>(data->lpData);
    DWORD copied = 0;
    for (; source && copied < count; ++copied) {
        wchar_t unit;
        memcpy(&unit, source + 2 * copied, sizeof(unit));
        if (unit == 0)
            break;
        text[copied] = unit;
    }
    for (; copied < count; ++copied)
        text[copied] = 0;
    text[count] = 0;

    CView* view = GetActiveView();
    if (!view || !view->PostMessage(CBrisquetView::WM_SHOW_NOTIFICATION, 0, reinterpret_cast<LPARAM>(text))) {
        delete[] text;
        return FALSE;
    }
    // The view owns the copy now and frees it once shown.
    return TRUE;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        return OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                          reinterpret_cast<COPYDATASTRUCT*>(lParam));
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

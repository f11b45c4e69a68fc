/*
 * Fixes the splitter's measures at construction and takes over the painting of the border alone,
 * leaving the other split types to CSplitterWnd.
 */
#include "FlatSplitterWnd.h"

#include "CDC.h"
#include "ExceptionGuard.h"

FlatSplitterWnd::FlatSplitterWnd()
{
    TW_GUARDED("FlatSplitterWnd::FlatSplitterWnd()")
    {
        m_cxSplitter = m_cySplitter = 5;
        m_cxBorderShare = m_cyBorderShare = 2;
        m_cxSplitterGap = m_cySplitterGap = 7;
        // Two pixels a side, as much as the two nested one-pixel frames of OnDrawSplitter take up.
        m_cxBorder = m_cyBorder = 2;
    };
}

void FlatSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const RECT& rect)
{
    TW_GUARDED("FlatSplitterWnd::OnDrawSplitter()")
    {
        if (!dc || !dc->GetSafeHdc())
            return;
        if (type != splitBorder) {
            CSplitterWnd::OnDrawSplitter(dc, type, rect);
            return;
        }
        COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        RECT inner = rect;
        Draw3dRect(*dc, inner, shadow, highlight);
        ::InflateRect(&inner, -1, -1);
        // One pixel further in, so a rect from 0 to 100 gets this frame from 1 to 99; the swapped
        // colours make it raised.
        Draw3dRect(*dc, inner, highlight, shadow);
        RecalcLayout();
    };
}

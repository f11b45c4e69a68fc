/*
 * Keeps child windows in a fixed grid and paints the frames and bars around them. CreateStatic
 * sets the grid and must succeed before CreateView, which fills one cell, raises the recorded size
 * of its column and row, and lays the grid out again. PaneRect turns those sizes and the current
 * client area into a rectangle. RecalcLayout and OnPaint both work from it, which keeps panes and
 * borders in step. No pane pointers are stored: a cell's child id leads back to its window.
 */
#include "CSplitterWnd.h"

#include "CDC.h"
#include "CView.h"

#include <algorithm>

namespace {

// Has to agree with the length of m_colWidth and m_rowHeight. It is also the id step from one row
// to the next, so raising it alone would let CreateStatic accept grids that overrun those arrays.
const int kMaxPanes = 16;

} // namespace

// The top and left lines stop one pixel short, which leaves the top right and bottom left corners
// to bottomRight. For a 10 by 5 rectangle at the origin, the top line covers x 0 to 8 and the
// right line is x 9 over the full height. The DC gets its old background colour back, since each
// fill changes it.
void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (!dc || width <= 0 || height <= 0)
        return;
    // ExtTextOut with an opaque rectangle fills without making a brush.
    auto fill = [dc](int x, int y, int cx, int cy, COLORREF colour) {
        RECT line{x, y, x + cx, y + cy};
        ::SetBkColor(dc, colour);
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    };
    COLORREF previous = ::GetBkColor(dc);
    fill(rect.left, rect.top, width - 1, 1, topLeft);
    fill(rect.left, rect.top, 1, height - 1, topLeft);
    fill(rect.right - 1, rect.top, 1, height, bottomRight);
    fill(rect.left, rect.bottom - 1, width, 1, bottomRight);
    ::SetBkColor(dc, previous);
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    // A non-null m_hWnd is refused too, so the grid can't change under panes that already exist.
    if (!parent || rows < 1 || cols < 1 || rows > kMaxPanes || cols > kMaxPanes || m_hWnd)
        return FALSE;
    m_nRows = rows;
    m_nCols = cols;
    std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
    std::fill(std::begin(m_rowHeight), std::end(m_rowHeight), 0);
    RECT rect{};
    parent->GetClientRect(&rect);
    const wchar_t* className =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, className, L"", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id);
}

// Column numbers stay below 16, so ids of different cells can't collide: row 1, column 2 is
// AFX_IDW_PANE_FIRST + 18.
int CSplitterWnd::IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * kMaxPanes + col; }

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return nullptr;
    HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return pane ? CWnd::FromHandle(pane) : nullptr;
}

BOOL CSplitterWnd::CreateView(int row, int col, const ViewFactory& newView, SIZE size, CCreateContext* context)
{
    if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    // A cell takes one view; a second would share its id and GetDlgItem could not tell them apart.
    if (::GetDlgItem(m_hWnd, IdFromRowCol(row, col)))
        return FALSE;
    // With neither a factory nor a context this ends up as the empty newView, which the next test
    // rejects.
    const ViewFactory& factory = newView ? newView : (context ? context->m_newView : newView);
    if (!factory)
        return FALSE;
    CView* view = factory();
    if (!view)
        return FALSE;
    // Sizes only grow here: a view asking for 80 in a column already 100 wide leaves it at 100.
    // They must be recorded before RecalcLayout, which reads them through PaneRect.
    m_colWidth[col] = std::max(m_colWidth[col], static_cast<int>(size.cx));
    m_rowHeight[row] = std::max(m_rowHeight[row], static_cast<int>(size.cy));
    RECT rect{0, 0, size.cx, size.cy};
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, col)),
                      context)) {
        // A view that never got its window is not deleted by its window's end.
        if (!view->GetSafeHwnd())
            delete view;
        return FALSE;
    }
    // The view was created at the client origin; this moves it into its cell.
    RecalcLayout();
    return TRUE;
}

// Walks over the columns and rows before the cell, adding each size and one gap. With the default
// border 2 and gap 7, a first column of width 100 spans x 2 to 102 and the second starts at 109.
// If that one is last in a client area 300 wide, it ends at 298.
RECT CSplitterWnd::PaneRect(int row, int col) const
{
    RECT client{};
    GetClientRect(&client);
    // Every column but the last keeps its own width; the last one takes the rest.
    int x = client.left + m_cxBorder;
    for (int c = 0; c < col; ++c)
        x += m_colWidth[c] + m_cxSplitterGap;
    int y = client.top + m_cyBorder;
    for (int r = 0; r < row; ++r)
        y += m_rowHeight[r] + m_cySplitterGap;
    int right = col == m_nCols - 1 ? client.right - m_cxBorder : x + m_colWidth[col];
    int bottom = row == m_nRows - 1 ? client.bottom - m_cyBorder : y + m_rowHeight[row];
    // When the window is too small for the fixed columns or rows, the last pane shrinks to zero
    // size instead of getting a negative one.
    return RECT{x, y, std::max(x, right), std::max(y, bottom)};
}

RECT CSplitterWnd::BorderRect(int row, int col) const
{
    RECT rect = PaneRect(row, col);
    ::InflateRect(&rect, m_cxBorder, m_cyBorder);
    return rect;
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            if (!pane)
                continue;
            RECT wanted = PaneRect(row, col);
            // The window rectangle comes in screen coordinates and must be mapped to the client
            // area before it can be compared with PaneRect's result.
            RECT now{};
            ::GetWindowRect(pane, &now);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&now), 2);
            // The layout also runs while the borders paint: only a real change moves
            // the pane, so painting never feeds itself.
            if (::EqualRect(&wanted, &now))
                continue;
            ::SetWindowPos(pane, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                           wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const RECT& rect)
{
    if (!dc || !dc->GetSafeHdc()) {
        ::RedrawWindow(m_hWnd, &rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    switch (type) {
    // Two nested one-pixel frames, dark above and light below, give a sunken edge. Together they
    // fill the default border width of 2.
    case splitBorder: {
        RECT inner = rect;
        Draw3dRect(*dc, inner, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::InflateRect(&inner, -1, -1);
        Draw3dRect(*dc, inner, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
        break;
    }
    default: dc->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE)); break;
    }
}

void CSplitterWnd::OnPaint()
{
    CPaintDC paint(this);
    CDC* dc = &paint;
    if (!dc->GetSafeHdc())
        return;
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            OnDrawSplitter(dc, splitBorder, BorderRect(row, col));
            if (col + 1 < m_nCols) {
                RECT pane = PaneRect(row, col);
                // The bar is what remains of the gap after both panes' borders and the share on
                // either side. With the defaults and a pane ending at 102, it runs from 105 to
                // 106, one pixel wide. Larger borders or shares can use up the gap, and then no
                // bar is drawn.
                RECT bar{pane.right + m_cxBorder + m_cxBorderShare, pane.top,
                         pane.right + m_cxSplitterGap - m_cxBorder - m_cxBorderShare, pane.bottom};
                if (bar.right > bar.left)
                    OnDrawSplitter(dc, splitBar, bar);
            }
            if (row + 1 < m_nRows) {
                RECT pane = PaneRect(row, col);
                RECT bar{pane.left, pane.bottom + m_cyBorder + m_cyBorderShare, pane.right,
                         pane.bottom + m_cySplitterGap - m_cyBorder - m_cyBorderShare};
                if (bar.bottom > bar.top)
                    OnDrawSplitter(dc, splitBar, bar);
            }
        }
    }
}

LRESULT CSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        RecalcLayout();
        // The borders move with the panes.
        Invalidate(TRUE);
        return Default();
    case WM_PAINT: OnPaint(); return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
        // The panes' commands and notifications belong to the frame around us.
        if (HWND parent = ::GetParent(m_hWnd))
            return ::SendMessageW(parent, message, wParam, lParam);
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

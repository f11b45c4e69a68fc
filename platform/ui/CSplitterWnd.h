// CSplitterWnd: a window that holds its panes (views) in a grid of rows and columns
// and draws the borders and bars around them. Only the static kind is here: the grid
// is fixed at creation and the user does not drag it.
//
// Each pane is a child with the id AFX_IDW_PANE_FIRST + 16 * row + column. The
// layout leaves m_cxBorder / m_cyBorder inside the client area around the grid and
// m_cxSplitterGap / m_cySplitterGap between panes; OnDrawSplitter paints each
// element and may be overridden for another look.
#pragma once

#include "CDocTemplate.h"
#include "CWnd.h"
#include "StockIds.h"

class CDC;

class CSplitterWnd : public CWnd {
public:
    // The kinds of element that OnDrawSplitter paints.
    enum ESplitType { splitBox = 0, splitBar = 1, splitIntersection = 2, splitBorder = 3 };

    CSplitterWnd() = default;

    // A static grid of rows x cols (at most 16 each) as a child of parent.
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // Makes a view with newView (the context's view factory when empty) as the pane
    // at (row, col), initially size pixels wide and high; the view joins the
    // context's document. The view deletes itself when its window goes.
    virtual BOOL CreateView(int row, int col, const ViewFactory& newView, SIZE size, CCreateContext* context);

    int IdFromRowCol(int row, int col) const;
    // The pane's window, null when there is none yet.
    CWnd* GetPane(int row, int col) const;

    // Places the panes in the client area.
    virtual void RecalcLayout();

    // Paints one element. A null dc asks for a repaint of rect instead.
    virtual void OnDrawSplitter(CDC* dc, ESplitType type, const RECT& rect);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The splitter's layout values, in pixels (each pair horizontal, vertical).
    int m_cxSplitter = 7, m_cySplitter = 7;       // width of a splitter bar
    int m_cxBorderShare = 1, m_cyBorderShare = 1; // space on either side of a bar
    int m_cxSplitterGap = 7, m_cySplitterGap = 7; // distance between two panes
    int m_cxBorder = 2, m_cyBorder = 2;           // border inside the client area

    // Where pane (row, col) goes in the client area, and the border around it.
    RECT PaneRect(int row, int col) const;
    RECT BorderRect(int row, int col) const;

private:
    void OnPaint();

    int m_nRows = 0;
    int m_nCols = 0;
    int m_colWidth[16] = {};
    int m_rowHeight[16] = {};
};

// A one-pixel frame: top and left edges in topLeft, bottom and right in
// bottomRight.
void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

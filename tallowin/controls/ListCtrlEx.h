// ListCtrlEx: one side's list of the comparison view. It keeps its twin in step (the
// scroll bars, the navigation keys, the wheel and clicks reach the other list through
// the view), colours its rows by the state of their variable, and owns the side's map.
//
// The rows live in the list's RowStore (Store()), which holds no window: the control
// is an owner-data list view (LVS_OWNERDATA on the template) that asks for each row's
// text when it paints it. At 100,000 rows a list view that holds its rows itself is
// far too slow to fill, empty and size. The list hears of each change of the store
// and tells the control its row count; the selection and focus are the control's,
// as usual, and every CListCtrl call is the control's own.
#pragma once

#include "CListCtrl.h"
#include "EnvironmentCommonDef.h"
#include "RowStore.h"
#include "ViewLink.h"

#include <string_view>
#include <vector>

class ListCtrlEx : public CListCtrl, private RowStore::Listener {
public:
    // One row of the store: its text and its name tag, owned.
    using Row = SideRow;

    ListCtrlEx();
    ~ListCtrlEx() override;

    // --- members shared with the view
    int m_nItemHeight = 0;       // height of one row in pixels, measured after a read
    int m_nSide = 1;             // 1 left, 2 right
    ListLink* m_pView = nullptr; // the view; null until a file is read into this side
    SIDE_MAP_t m_SideMap;        // this side's variables by name
    bool m_bCompared = false;    // rows are drawn in state colours only while set
    COLORREF m_SameColor = RGB(0, 0, 0);
    COLORREF m_DiffColor = RGB(255, 0, 0);
    COLORREF m_NewColor = RGB(0, 0, 255);

    // --- the rows
    // The rows shown and every row behind them. A change through the store reaches
    // the control at once, except between BeginBulkInsert and EndBulkInsert.
    RowStore& Store() { return m_store; }
    const RowStore& Store() const { return m_store; }
    // Appends many rows: between BeginBulkInsert and EndBulkInsert the control hears
    // nothing; it is told the row count once, at the end, and repaints later.
    void BeginBulkInsert();
    void EndBulkInsert();
    // Sizes the column to the widest row as the control draws it, measured from the
    // store as the control would measure its own rows.
    BOOL FitColumnToRows();
    // Holds the control's drawing (WM_SETREDRAW) through a load or a rebuild from its
    // first change of row count on, so its scroll bars are not redrawn at each one; the
    // outermost release lets it draw again and invalidates it. Nested holds count.
    void HoldRedraw();
    void ReleaseRedraw();

    // --- what is painted
    // Paints text in a row's label rectangle (client coordinates) as the list paints
    // its rows: each character at the font's advance width, set in from the label's
    // left, centred in its height, in the device context's font and text colour.
    static void DrawLabelText(HDC dc, const RECT& label, std::wstring_view text);

    // --- the list's own routines
    void RouteHScroll(UINT code, UINT position, CWnd* scrollBar);
    void RouteVScroll(UINT code, UINT position, CWnd* scrollBar);
    void RouteKeyScroll(UINT key);
    int RouteMouseScroll(UINT flags, short delta, POINT point);
    int GetItemHeight();
    void UnSelectAll();
    void SetNextItemState(int item);
    // Selects the shown rows given (ascending) besides those selected, at once: the
    // control repaints once for all of them, not once a row.
    void SelectRows(const std::vector<int>& rows);
    // Whether the shown row is on screen, in part at least.
    bool RowOnScreen(int row);

    // --- in step with the partner
    // The row on top, as far as the list can scroll; the first row when it has none.
    int GetTopRow();
    // Scrolls so that row is the top row, as far as the list can scroll.
    void ShowTopRow(int row);
    // Makes row the one the keys move from (the focused row and the anchor of a
    // Shift selection), without selecting it or scrolling to it.
    void MarkRow(int row);
    // Takes the partner's focused row, anchor, selected rows and selection style.
    void MarkLike(ListCtrlEx& partner);
    // Puts row on top of both lists; where one of two lists of one length cannot
    // scroll that far (a page of it holds more rows), both end on the lower top row.
    static void ShowTopRowInBoth(ListCtrlEx& first, ListCtrlEx& second, int row);

    // --- message handlers
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    void OnLButtonDown(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The list control's own processing of the user's message being handled right
    // now, whichever of the two lists it was sent to; nothing when the routine runs
    // outside such a message (a view operation calling it).
    void RunDefault();
    void OnButtonDown(POINT point);
    // True while this list handles a scroll message sent to it by the user (its own
    // scroll bar), not one routed to it from the partner.
    bool HandlingOwnMessage(UINT message) const;
    void OnGetDispInfo(NMLVDISPINFOW* info);
    // What the store tells: the control hears it, but during a bulk insert.
    void RowsReplaced() override;
    void ShownRowsChanged() override;
    void RowInserted(int row) override;
    void RowDeleted(int row) override;
    void RowTextChanged(int row) override;
    // Tells the control the row count (not between BeginBulkInsert and EndBulkInsert).
    void SyncCount();
    // Gives the control its row count, drawing held when a hold is on.
    void SetCount(int count, DWORD flags);
    void ShiftSelection(int from, int delta);
    // Holds the control's own painting while the states of many rows change; it
    // paints once when let go.
    class StatesChanging {
    public:
        explicit StatesChanging(ListCtrlEx& list);
        ~StatesChanging();
        StatesChanging(const StatesChanging&) = delete;
        StatesChanging& operator=(const StatesChanging&) = delete;

    private:
        ListCtrlEx& list_;
        bool held_ = false;
    };
    // Clears the selection, the focus and the anchor.
    void ClearSelection();
    // Clears the selection; keepMarks keeps the focused row and the anchor.
    void DeselectAll(bool keepMarks);
    // Drops a large selection at once; false (nothing done) for a few rows.
    bool DropSelection(bool keepMarks);
    // Before the control's own handling of a click on item (-1: none) or a key that
    // selects anew.
    void BeforeUserSelects(const MSG& message, int item);
    // The widest of the rows as the control draws them: their first
    // RowStore::kDrawnCharacters characters.
    int MeasureWidestText();
    // Draws what the control shows of the row's text in its label, in the device
    // context's font and text colour.
    void DrawRowText(HDC dc, int item);

    RowStore m_store;
    int m_bulkDepth = 0;
    int m_redrawHolds = 0;
    bool m_drawingHeld = false;
    bool m_hiddenForHold = false;
    bool m_paintingRows = false; // while the control paints
};

// Keeps a list in a bulk insert until End or until it goes away, an exception
// included, so the control is always told the rows the store has.
class ListBulkInsert {
public:
    explicit ListBulkInsert(ListCtrlEx& list) : list_(list) { list_.BeginBulkInsert(); }
    ~ListBulkInsert() { End(); }
    void End()
    {
        if (open_)
            list_.EndBulkInsert();
        open_ = false;
    }
    ListBulkInsert(const ListBulkInsert&) = delete;
    ListBulkInsert& operator=(const ListBulkInsert&) = delete;

private:
    ListCtrlEx& list_;
    bool open_ = true;
};

// Keeps the row that the user was looking at on top of both lists through a read or
// a rebuild: a list that is emptied and filled again starts again at row 0, and one
// whose rows are replaced keeps its own top as far as it can still scroll, so the
// two would fall out of step. Only the outermost of nested ones acts. The top row is
// the left list's, or the right's while the left has no rows.
class ListsInStep {
public:
    ListsInStep(ListCtrlEx& left, ListCtrlEx& right);
    ~ListsInStep();
    ListsInStep(const ListsInStep&) = delete;
    ListsInStep& operator=(const ListsInStep&) = delete;

private:
    ListCtrlEx& left_;
    ListCtrlEx& right_;
    bool outermost_;
    int top_ = 0;
};

// Holds the drawing of the lists given for as long as it lives.
class ListRedrawHold {
public:
    ListRedrawHold(ListCtrlEx& first, ListCtrlEx& second) : first_(first), second_(second)
    {
        first_.HoldRedraw();
        second_.HoldRedraw();
    }
    ~ListRedrawHold()
    {
        first_.ReleaseRedraw();
        second_.ReleaseRedraw();
    }
    ListRedrawHold(const ListRedrawHold&) = delete;
    ListRedrawHold& operator=(const ListRedrawHold&) = delete;

private:
    ListCtrlEx& first_;
    ListCtrlEx& second_;
};

// EntryCompareDlg: "Compare Entries" (190), one variable's two values compared entry
// by entry: a list of the entries (entry, left position, right position) drawn in the
// view's state colours, a line of counts, a button that copies the comparison as
// text, and Close. The view keeps one and fills it before each opening.
#pragma once

#include "CDialog.h"
#include "CListCtrl.h"
#include "EntryComparison.h"

class EntryCompareDlg : public CDialog {
public:
    EntryCompareDlg();

    // The list of the entries; each row's text colour follows its entry's state.
    class EntryList : public CListCtrl {
    public:
        explicit EntryList(const EntryCompareDlg& owner) : m_owner(owner) {}
        BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    private:
        const EntryCompareDlg& m_owner;
    };

    // What the next opening shows: the variable's name and its two values.
    void SetValues(const CString& name, const CString& left, const CString& right);
    // The colours of the rows: entries in the same order, moved ones, one-sided ones.
    void SetColours(COLORREF same, COLORREF moved, COLORREF oneSided);

    const EntryComparison& GetComparison() const { return m_comparison; }
    const CString& GetName() const { return m_name; }
    // The text colour of a row of the list.
    COLORREF RowColour(int row) const;

    // "Copy as Text": the comparison on the clipboard, one tab-separated line a row.
    void OnBnClickedCopy();

    EntryList m_EntryList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int PositionColumnWidth() const;
    int EntryColumnWidth() const;

    CString m_name;
    EntryComparison m_comparison;
    COLORREF m_sameColour = RGB(0, 0, 0);
    COLORREF m_movedColour = RGB(255, 0, 0);
    COLORREF m_oneSidedColour = RGB(0, 0, 255);
};

// RowStore: the rows of one side's list, without a window. It holds every row (its
// text and its name tag), the index of the rows shown while some are hidden,
// and the mapping between a shown row and its row of the store. The list that shows
// the store (ListCtrlEx) paints from it and is told of each change through its
// Listener, so the control always knows the row count.
//
// Every call that takes a row counts the rows shown: all rows of the store, or those
// ShowOnly left shown. Rows() and ReplaceRows work on the whole store.
#pragma once

#include "Alignment.h"

#include <string>
#include <string_view>
#include <vector>

class RowStore {
public:
    // What the list that shows the store hears of a change. Rows are shown rows.
    class Listener {
    public:
        // Every row was replaced (ReplaceRows, DeleteAllRows).
        virtual void RowsReplaced() = 0;
        // Another set of rows is shown (ShowOnly, ShowAllRows).
        virtual void ShownRowsChanged() = 0;
        // A row came in at row; the rows from there on moved down by one. An appended
        // row is the last one.
        virtual void RowInserted(int row) = 0;
        // The row at row went; the rows after it moved up by one.
        virtual void RowDeleted(int row) = 0;
        virtual void RowTextChanged(int row) = 0;

    protected:
        ~Listener() = default;
    };

    // The list view asks for a row's text with room for 260 characters, the end mark
    // included, and draws no more of it.
    static constexpr size_t kDrawnCharacters = 259;

    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // The one listener (the list), or null.
    void SetListener(Listener* listener) { listener_ = listener; }

    // --- the rows shown
    int RowCount() const { return static_cast<int>(hiding_ ? shown_.size() : rows_.size()); }
    // Inserts before row, or appends when row is past the end, tagged with a copy of tag
    // (null for none). The new row's index, -1 for a negative row.
    int InsertRow(int row, const wchar_t* text, const CString* tag = nullptr);
    // Appends a row that takes over text, tagged with a copy of tag (a reader's row);
    // its index.
    int AppendRow(CString&& text, const CString* tag);
    // Deletes the row; false when there is no such row.
    bool DeleteRow(int row);
    void DeleteAllRows() { ReplaceRows(std::vector<SideRow>()); }
    // The row's text; empty when there is no such row.
    CString RowText(int row) const;
    // Copies as much of the row's text as fits into buffer (length characters, the end
    // mark included); the characters copied. Empty when there is no such row.
    int CopyRowText(int row, wchar_t* buffer, int length) const;
    bool SetRowText(int row, const wchar_t* text);
    // The row's name tag, null for none or a row out of range. It stays valid until
    // the rows change.
    const CString* RowTag(int row) const;
    // The row is tagged with a copy of tag, or has none for null.
    bool SetRowTag(int row, const CString* tag);

    // --- every row of the store, shown or not
    const std::vector<SideRow>& Rows() const { return rows_; }
    // Replaces every row at once; every row is shown again.
    void ReplaceRows(std::vector<SideRow>&& rows);
    // Hands every row over and is left empty (its list told so).
    std::vector<SideRow> TakeRows();
    // Replaces count rows of the store from at with rows and hands back the rows taken
    // out; every row is shown again, as after ReplaceRows.
    std::vector<SideRow> ReplaceRowRange(size_t at, size_t count, std::vector<SideRow>&& rows);
    // Room for rows rows.
    void ReserveRows(size_t rows) { rows_.reserve(rows); }

    // --- rows kept but not shown
    // Shows only the store rows given (store indexes, ascending).
    void ShowOnly(std::vector<int>&& rows);
    void ShowAllRows();
    bool HidesRows() const { return hiding_; }
    // The store index of the shown row; -1 when there is no such row.
    int StoreIndex(int row) const;
    // The shown index of the store row, or of the first shown row after it (the row
    // count when there is none).
    int ShownIndexFrom(int storeRow) const;

    // --- what is painted and found
    // The text painted for the shown row: the start of its store row's text, as much
    // as the list view shows (kDrawnCharacters); empty when there is no such row. It
    // stays valid until the next call (a row held narrow is drawn from a copy).
    std::wstring_view DrawnText(int row) const;
    // The first shown row from start on whose text begins with text (partial) or is
    // text, ignoring case; past the end it goes on from the first row when wrap is
    // set. -1 for none. A start out of range starts at the first row.
    int FindRow(int start, const wchar_t* text, bool partial, bool wrap) const;

private:
    // Every row shown again, and the listener told the rows were replaced.
    void EveryRowChanged();

    std::vector<SideRow> rows_;
    // The characters drawn of the row last drawn, when it is held narrow.
    mutable std::wstring drawn_;
    // While hiding_, the store indexes of the rows shown, ascending.
    std::vector<int> shown_;
    bool hiding_ = false;
    Listener* listener_ = nullptr;
};

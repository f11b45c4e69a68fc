/*
 * Keeps a list's rows in rows_ and, while some are hidden, the positions of the shown ones in
 * shown_. Most calls take a shown row number, which StoreIndex turns into a position in rows_;
 * inserting and deleting keep the two in step. The listener, when there is one, is told after both
 * are up to date, so it can read the store from its callback. A changed tag is not announced.
 */
#include "RowStore.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

// The positions in shown_ belong to the rows as they were, so replacing rows ends the hiding
// before the listener hears of it.
void RowStore::EveryRowChanged()
{
    shown_.clear();
    hiding_ = false;
    if (listener_)
        listener_->RowsReplaced();
}

int RowStore::InsertRow(int row, const wchar_t* text, const CString* tag)
{
    if (row < 0)
        return -1;
    // A row past the end is appended; only a negative one is refused.
    const int at = std::min(row, RowCount());
    SideRow inserted(text ? CString(text) : CString(), tag);
    if (hiding_) {
        // The new row is shown, before the shown row that held its place.
        const bool append = at == RowCount();
        // An append goes behind the hidden rows at the end as well. With shown_ {1, 4}, inserting
        // at 1 stores the row at 4 and leaves {1, 4, 5}.
        const int storeAt = append ? static_cast<int>(rows_.size()) : shown_[at];
        // The later rows move down by one; this runs before the new entry goes in, which must not
        // be shifted.
        for (size_t k = at; k < shown_.size(); ++k)
            ++shown_[k];
        shown_.insert(shown_.begin() + at, storeAt);
        rows_.insert(rows_.begin() + storeAt, std::move(inserted));
    } else {
        rows_.insert(rows_.begin() + at, std::move(inserted));
    }
    if (listener_)
        listener_->RowInserted(at);
    return at;
}

int RowStore::AppendRow(CString&& text, const CString* tag)
{
    rows_.emplace_back(std::move(text), tag);
    if (hiding_)
        shown_.push_back(static_cast<int>(rows_.size()) - 1);
    const int at = RowCount() - 1;
    if (listener_)
        listener_->RowInserted(at);
    return at;
}

bool RowStore::DeleteRow(int row)
{
    const int stored = StoreIndex(row);
    if (stored < 0)
        return false;
    rows_.erase(rows_.begin() + stored);
    if (hiding_) {
        shown_.erase(shown_.begin() + row);
        // The shown rows behind the deleted one move up in the store: {1, 4, 6} without row 1
        // becomes {1, 5}.
        for (size_t k = row; k < shown_.size(); ++k)
            --shown_[k];
    }
    if (listener_)
        listener_->RowDeleted(row);
    return true;
}

CString RowStore::RowText(int row) const
{
    const int stored = StoreIndex(row);
    return stored < 0 ? CString() : rows_[stored].text;
}

int RowStore::CopyRowText(int row, wchar_t* buffer, int length) const
{
    if (!buffer || length <= 0)
        return 0;
    buffer[0] = 0;
    const int stored = StoreIndex(row);
    if (stored < 0)
        return 0;
    const twcore::Chars text = rows_[stored].text.Text();
    // length includes the terminating zero: "abcde" into a buffer of 4 copies "abc" and returns 3.
    const int copied = std::min(static_cast<int>(text.size()), length - 1);
    for (int i = 0; i < copied; ++i)
        buffer[i] = text[static_cast<size_t>(i)];
    buffer[copied] = 0;
    return copied;
}

bool RowStore::SetRowText(int row, const wchar_t* text)
{
    const int stored = StoreIndex(row);
    if (stored < 0)
        return false;
    rows_[stored].text = text ? text : L"";
    if (listener_)
        listener_->RowTextChanged(row);
    return true;
}

const CString* RowStore::RowTag(int row) const
{
    const int stored = StoreIndex(row);
    return stored < 0 ? nullptr : rows_[stored].Tag();
}

bool RowStore::SetRowTag(int row, const CString* tag)
{
    const int stored = StoreIndex(row);
    if (stored < 0)
        return false;
    rows_[stored].SetTag(tag);
    return true;
}

void RowStore::ReplaceRows(std::vector<SideRow>&& rows)
{
    rows_ = std::move(rows);
    EveryRowChanged();
}

std::vector<SideRow> RowStore::TakeRows()
{
    std::vector<SideRow> rows = std::move(rows_);
    rows_.clear();
    EveryRowChanged();
    return rows;
}

std::vector<SideRow> RowStore::ReplaceRowRange(size_t at, size_t count, std::vector<SideRow>&& rows)
{
    // at and count are positions in the store, not shown rows, and are cut to what is there: 5
    // rows from 8 in a store of 10 removes two.
    at = std::min(at, rows_.size());
    count = std::min(count, rows_.size() - at);
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    // The rows are moved out before the erase, which would destroy them. begin() is then asked for
    // again, as the erase ends these iterators.
    std::vector<SideRow> removed(std::make_move_iterator(first), std::make_move_iterator(last));
    rows_.erase(first, last);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    rows.clear();
    EveryRowChanged();
    return removed;
}

void RowStore::ShowOnly(std::vector<int>&& rows)
{
    // The positions must be ascending and within rows_, which is not checked here; the binary
    // search in ShownIndexFrom and the shifts on insert and delete rely on it.
    shown_ = std::move(rows);
    // A flag of its own, because an empty shown_ is valid and means that no row is shown.
    hiding_ = true;
    if (listener_)
        listener_->ShownRowsChanged();
}

void RowStore::ShowAllRows()
{
    if (!hiding_)
        return;
    // The index goes with its memory: a list shows all its rows most of the time.
    std::vector<int>().swap(shown_);
    hiding_ = false;
    if (listener_)
        listener_->ShownRowsChanged();
}

int RowStore::StoreIndex(int row) const
{
    if (row < 0 || row >= RowCount())
        return -1;
    return hiding_ ? shown_[row] : row;
}

int RowStore::ShownIndexFrom(int storeRow) const
{
    if (!hiding_)
        return std::min(std::max(storeRow, 0), RowCount());
    // The first shown row at or after storeRow, or the number of shown rows when none follows:
    // with {1, 4}, 2 gives 1 and 5 gives 2.
    return static_cast<int>(std::lower_bound(shown_.begin(), shown_.end(), storeRow) - shown_.begin());
}

std::wstring_view RowStore::DrawnText(int row) const
{
    // The position shown maps to its row of the store: while rows are hidden the two
    // differ.
    const int stored = StoreIndex(row);
    if (stored < 0)
        return std::wstring_view();
    const twcore::Chars text = rows_[stored].text.Text();
    const size_t drawn = std::min(text.size(), kDrawnCharacters);
    if (!text.narrow)
        return std::wstring_view(text.Wide(), drawn);
    // A row held narrow is drawn from a wide copy of what is drawn of it, so the row
    // stays as it is held.
    drawn_.resize(drawn);
    for (size_t i = 0; i < drawn; ++i)
        drawn_[i] = text[i];
    // This view points into drawn_, which the next call for a narrow row overwrites, so it has to
    // be used before that.
    return drawn_;
}

int RowStore::FindRow(int start, const wchar_t* text, bool partial, bool wrap) const
{
    if (!text)
        return -1;
    const size_t length = std::wcslen(text);
    const int count = RowCount();
    const int first = start < 0 || start >= count ? 0 : start;
    std::wstring wide;
    // Looks at each shown row at most once: with 5 rows, start 3 and wrap, the order is 3, 4, 0,
    // 1, 2.
    for (int step = 0; step < count; ++step) {
        int row = first + step;
        if (row >= count) {
            if (!wrap)
                break;
            row -= count;
        }
        const twcore::Chars chars = rows_[StoreIndex(row)].text.Text();
        // A row held narrow is compared through a wide copy of its own.
        if (chars.narrow)
            wide = chars.str();
        std::wstring_view held = chars.narrow ? std::wstring_view(wide) : std::wstring_view(chars.Wide(), chars.size());
        // partial asks whether the row begins with text, so an empty text matches the first row
        // looked at. Letter case is ignored either way.
        if (partial ? held.size() >= length && _wcsnicmp(held.data(), text, length) == 0
                    : _wcsicmp(held.data(), text) == 0)
            return row;
    }
    return -1;
}

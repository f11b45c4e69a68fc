// The rows of a comparison: the two sides' lines laid out side by side, each name in
// the same row on both sides and a filler row opposite a name one side lacks. The
// lists take these rows as they are (ListCtrlEx's rows are SideRows).
#pragma once

#include "SideId.h"
#include "SideRecords.h"

#include <memory>
#include <vector>

// The text of a filler row: the row opposite a name the other side lacks.
extern const wchar_t* const FILLER_ROW_TEXT;

// One row of a side's list: its text, and its name tag (item data), a heap CString
// with the variable's name, null for a filler. Whoever holds the row owns the tag.
struct SideRow {
    CString text;
    CString* tag = nullptr;
};

// The name tag of a row of text: the text before its first "=", null for a filler or
// a row without "=".
std::unique_ptr<CString> RowNameTag(const CString& text);

// Rows whose tags are owned here until Release hands them to a list.
class OwnedRows {
public:
    OwnedRows() = default;
    OwnedRows(OwnedRows&& other) noexcept : rows_(std::move(other.rows_)) { other.rows_.clear(); }
    OwnedRows& operator=(OwnedRows&& other) noexcept;
    OwnedRows(const OwnedRows&) = delete;
    OwnedRows& operator=(const OwnedRows&) = delete;
    ~OwnedRows() { DeleteTags(); }

    void Reserve(size_t rows) { rows_.reserve(rows); }
    // Adds a row of text with a tag holding name (no tag when name is null).
    void Add(CString&& text, const CString* name);
    const std::vector<SideRow>& Rows() const { return rows_; }
    // The rows with their tags; this is left empty.
    std::vector<SideRow> Release();

private:
    void DeleteTags();
    std::vector<SideRow> rows_;
};

// Both lists' rows after a comparison, laid out and merged into rows a side at a
// time: the view hands the driving side's rows to its list, which lets go of its old
// rows, before it takes the other side's, so only one list's old and new rows are
// held at once.
class AlignedRows {
public:
    AlignedRows();
    AlignedRows(AlignedRows&&) noexcept;
    AlignedRows& operator=(AlignedRows&&) noexcept;
    ~AlignedRows();

    // The side with more records (the left on a tie), which drives the layout.
    SideId Driving() const { return driving_; }
    // The rows of side, each tagged; a side's rows are taken once (empty after).
    OwnedRows Take(SideId side);

private:
    friend AlignedRows AlignSides(SideData left, SideData right);
    struct Plan;
    std::unique_ptr<Plan> plans_[2];
    SideId driving_ = SideId::Left;
};

// Lays out the two sides after ClassifySides has set their states. The driving side
// gives one row per record whose name its map holds, in record order, with its
// partner or a filler opposite; each name only the other side has then goes at its
// index among that side's records, in both lists. The rows share the records' texts;
// the records and maps must outlive the result.
AlignedRows AlignSides(SideData left, SideData right);

// The rows of a comparison: the two sides' lines laid out side by side, each name in
// the same row on both sides and a filler row opposite a name one side lacks. The
// lists take these rows as they are (ListCtrlEx's rows are SideRows).
#pragma once

#include "SideId.h"
#include "SideRecords.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The text of a filler row: the row opposite a name the other side lacks.
extern const wchar_t* const FILLER_ROW_TEXT;

// One row of a side's list: its text, and its name tag (item data), the variable's
// name, or none (a filler, a line without "=", a row not tagged yet). A name may be
// empty (a line "=x"), so whether the row has a tag is held apart from the name. The
// tag is held in the row: a copy of a record's name shares that name's text.
struct SideRow {
    SideRow() = default;
    SideRow(CString rowText, const CString* rowTag = nullptr)
        : text(std::move(rowText)), name(rowTag ? *rowTag : CString()), tagged(rowTag != nullptr)
    {
    }

    // The row's tag, null for none; it lives as long as the row stays as it is.
    const CString* Tag() const { return tagged ? &name : nullptr; }
    // The row takes a copy of tag, or has none for null.
    void SetTag(const CString* tag)
    {
        if (tag)
            name = *tag;
        else
            name.Empty();
        tagged = tag != nullptr;
    }

    CString text;
    CString name; // the tag's text, empty without one
    bool tagged = false;
};

// The name tag of a row of text: the text before its first "=", none for a filler or
// a row without "=".
std::optional<CString> RowNameTag(const CString& text);

// Both lists' rows after a comparison, laid out in one pass straight into the rows
// the lists take.
class AlignedRows {
public:
    AlignedRows();
    AlignedRows(AlignedRows&&) noexcept;
    AlignedRows& operator=(AlignedRows&&) noexcept;
    ~AlignedRows();

    // The side with more records (the left on a tie), which drives the layout.
    SideId Driving() const { return driving_; }
    // The rows of side, each tagged; a side's rows are taken once (empty after).
    std::vector<SideRow> Take(SideId side);

private:
    friend AlignedRows AlignSides(SideData left, SideData right);
    std::vector<SideRow> rows_[2];
    SideId driving_ = SideId::Left;
};

// Lays out the two sides after ClassifySides has set their states. The driving side
// gives one row per record whose name its map holds, in record order, with its
// partner or a filler opposite; each name only the other side has then goes at its
// index among that side's records, in both lists. The rows share the records' texts;
// the records and maps must outlive the result.
AlignedRows AlignSides(SideData left, SideData right);

// A side built from lines as the reader builds it, without a file, and rows of texts.
#pragma once

#include "Alignment.h"
#include "SideRecords.h"

#include <string>
#include <vector>

struct TestSide {
    RECORD_LIST_t records;
    SIDE_MAP_t map;
    LISTING_INFO_t listing;
    // The rows the reader would append, in order.
    std::vector<CString> rows;

    SideData Data() { return SideData{records, map}; }
};

// Builds side from lines, sharing texts with other's map (an empty map: nothing to
// share). The reader's rows are untagged, as when a rebuild follows.
inline void BuildSide(TestSide& side, const std::vector<std::wstring>& lines, SIDE_MAP_t& other)
{
    SideBuilder builder(side.Data(), side.listing, other, false);
    for (const std::wstring& text : lines) {
        CString line(text.c_str(), static_cast<int>(text.size()));
        builder.TakeLine(line, text.find(L'\0') != std::wstring::npos);
        side.rows.push_back(line);
    }
}

inline void BuildSide(TestSide& side, const std::vector<std::wstring>& lines)
{
    SIDE_MAP_t none;
    BuildSide(side, lines, none);
}

// Untagged rows of texts, as a list's store holds them after a display mode or a
// filter; the edits and the modes go by the texts.
inline std::vector<SideRow> RowsOf(const std::vector<std::wstring>& texts)
{
    std::vector<SideRow> rows;
    for (const std::wstring& text : texts)
        rows.push_back(SideRow{CString(text.c_str(), static_cast<int>(text.size())), nullptr});
    return rows;
}

// What the names display and the values display show for a side: from its rows when
// the normal display switches to one of them, from its record list when one display
// switches to the other.
#pragma once

#include "Alignment.h"
#include "SideRecords.h"

#include <vector>

// Each row's name, in the rows' order; a row without "=" (a filler too) shows its
// whole text.
std::vector<CString> RowNames(const std::vector<SideRow>& rows);

// The value shown for each row, in the rows' order: from the side's map by the row's
// name; a filler stays a filler. False when a row with "=" names no variable of the
// map. A row without "=" is looked up by its whole text and gives no value when the
// map does not hold it, so values may come out shorter than the rows.
bool RowValues(const std::vector<SideRow>& rows, const SIDE_MAP_t& map, std::vector<CString>& values);

// The names (names) or values of the side's records, in file order. The lines of a
// name the side no longer holds (deleted or cut) stay in its record list, where they
// keep the places of the lines around them; they are not shown.
std::vector<CString> RecordTexts(const RECORD_LIST_t& records, const SIDE_MAP_t& map, bool names);

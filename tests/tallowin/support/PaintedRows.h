// What a comparison list paints, row by row, for the tests of what the user sees: the
// rows on screen, the text the list's drawing takes for each, and the list painted as
// it paints itself, compared with the texts it should show.
#pragma once

#include "ListCtrlEx.h"

#include <string>
#include <vector>

namespace twtest {

// The shown rows on screen: from the top row to the last row that begins inside the
// client area.
std::vector<int> VisibleRows(const ListCtrlEx& list);

// The text the list's drawing paints for each row on screen, in order.
std::vector<std::wstring> DrawnRows(const ListCtrlEx& list);

// Paints the list through its own painting (custom draw included) into a bitmap and
// compares each row on screen with expected[row] (expected holds every shown row)
// painted by itself in the list's font: the pixels that differ from the row's
// background must be the same. Empty when every row on screen shows its text;
// otherwise one line per row that does not.
std::string PaintedRowsDiffer(const ListCtrlEx& list, const std::vector<std::wstring>& expected);

// Paints the list through its own painting into a bitmap and gives the rows on screen
// whose label is painted in another colour than the list's background: the rows drawn
// as selected.
std::vector<int> RowsPaintedSelected(const ListCtrlEx& list);

} // namespace twtest

// The Find dialog's match: a row matches when the text looked for occurs in it, letter
// case as typed. And the filter bar's: a row is kept when it is the text, in any
// letter case.
#pragma once

#include "Alignment.h"
#include "CString.h"
#include "CStringArray.h"

#include <vector>

// The indexes of the rows that hold text, ascending; none for an empty text.
std::vector<int> RowsContaining(const CStringArray& rows, const CString& text);

// The rows that are text ignoring letter case, in order, without their name tags (the
// rows a filter keeps are drawn without state colours).
std::vector<SideRow> RowsEqualTo(const std::vector<SideRow>& rows, const CString& text);

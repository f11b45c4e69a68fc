// The Find dialog's match: a row matches when the text looked for occurs in it, letter
// case as typed.
#pragma once

#include "CString.h"
#include "CStringArray.h"

#include <vector>

// The indexes of the rows that hold text, ascending; none for an empty text.
std::vector<int> RowsContaining(const CStringArray& rows, const CString& text);

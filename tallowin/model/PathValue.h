// A PATH value as the Path editor shows it: its entries, cut at every ";".
#pragma once

#include "CString.h"

#include <vector>

// The entries of value: cut at every ";", empty pieces dropped.
std::vector<CString> SplitPathValue(const CString& value);
// The entries joined by ";"; entries before the first non-empty one add nothing.
CString JoinPathEntries(const std::vector<CString>& entries);

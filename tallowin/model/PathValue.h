// A PATH value as the Path editor shows it: its entries, cut at every ";".
#pragma once

#include "CString.h"

#include <vector>

// The entries of value: cut at every ";", empty pieces dropped.
std::vector<CString> SplitPathValue(const CString& value);
// The entries joined by ";"; entries before the first non-empty one add nothing.
CString JoinPathEntries(const std::vector<CString>& entries);
// What a save of the editor's rows writes over the value it loaded: the loaded value
// as it was when the rows still say what it says (so its empty entries, which the
// rows do not show, stay), otherwise the rows joined.
CString PathValueToWrite(const CString& loaded, const std::vector<CString>& rows);

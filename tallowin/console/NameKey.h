// A variable's name as names are matched: ignoring letter case, as Windows matches
// them.
#pragma once

#include "CString.h"

CString FoldedName(const CString& name);

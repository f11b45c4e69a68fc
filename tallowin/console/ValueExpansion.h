// A value with its %NAME% references replaced, as Windows expands a variable's value:
// a reference to a name the lookup knows becomes that name's value; any other "%"
// stays as it is, and a "%" that closed an unknown name may open the next one. Values
// put in are not expanded again.
#pragma once

#include "CString.h"

#include <functional>

using ValueLookup = std::function<bool(const CString& name, CString& value)>;

CString ExpandedValue(const CString& value, const ValueLookup& lookup);

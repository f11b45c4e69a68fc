// A `reg export` (or Registry Editor export) file of an Environment key, in the
// Registry Editor's 5.00 form (UTF-16) or REGEDIT4 (8-bit): the values of every key
// named ...\Environment become NAME=VALUE lines. Strings lose their escapes,
// expandable strings (hex(2):) are decoded as the text they hold, and a line ending
// in a backslash goes on on the next. Values of other types, other keys' values and
// deletions are noted, not shown.
#pragma once

#include "ListingForms.h"

bool IsRegistryExportHeader(const CString& line);
bool ReadRegistryExport(const std::vector<CString>& lines, FormListing& listing);

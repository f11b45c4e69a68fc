// PowerShell's `Get-ChildItem Env: | Export-Csv` (or ConvertTo-Csv): an optional
// "#TYPE ..." line, a header naming the columns (Name, Key, Value), then one row a
// variable, its fields quoted with doubled quotes inside. The Name and Value columns
// become NAME=VALUE lines; a quoted field may go on over line ends.
#pragma once

#include "ListingForms.h"

bool IsPowerShellCsvStart(const CString& line);
bool ReadPowerShellCsv(const std::vector<CString>& lines, FormListing& listing);

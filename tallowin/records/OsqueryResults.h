// osquery's default_environment results: the JSON array `osqueryi --json` prints (one
// machine, no host named), or a result log of JSON lines (a snapshot line sets a
// host's rows, differential lines add and remove rows, batched or one a line), one
// host per hostIdentifier, in the order the hosts first appear. Each row's variable
// and value become a NAME=VALUE line, values as the registry stores them.
#pragma once

#include "ListingForms.h"

bool IsOsqueryResultsStart(const CString& line);
bool ReadOsqueryResults(const std::vector<CString>& lines, FormListing& listing);

// What is wrong in a Path: entries whose folder does not exist (after %NAME%
// references are expanded) and entries that repeat an earlier one (matched as Windows
// matches folders, ignoring letter case and one trailing backslash).
#pragma once

#include "CString.h"

#include <functional>
#include <vector>

struct PathEntryCheck {
    bool missing = false;  // the folder is not there
    bool repeated = false; // an earlier entry names the same folder
};

struct PathCheckCounts {
    int entries = 0;
    int missing = 0;
    int repeated = 0;
};

// Whether a folder exists; the real one asks the file system.
using FolderExists = std::function<bool(const CString& folder)>;
bool FolderExistsOnDisk(const CString& folder);
// The entry with its %NAME% references expanded from this process's environment.
CString ExpandEntry(const CString& entry);

// One check a entry; an empty entry is neither missing nor a repeat.
std::vector<PathEntryCheck> CheckPathEntries(const std::vector<CString>& entries,
                                             const FolderExists& exists = FolderExistsOnDisk);
PathCheckCounts CountPathChecks(const std::vector<PathEntryCheck>& checks);
// "12 entries, 2 missing, 1 repeated"
CString PathCheckCountsText(const PathCheckCounts& counts);
// The positions of the entries that repeat an earlier one, first to last.
std::vector<int> RepeatedEntryPositions(const std::vector<CString>& entries);

// A list value (Path, PATHEXT, PSModulePath, ...) compared entry by entry: both values
// split at ";", entries matched the way Windows matches folders (ignoring letter case
// and one trailing backslash), and each entry marked as in both sides in the same
// order, in both sides but moved, or on one side only.
#pragma once

#include "CString.h"

#include <vector>

enum class EntryState {
    Same,  // on both sides, in the order both share
    Moved, // on both sides, out of the order both share
    LeftOnly,
    RightOnly,
};

struct EntryRow {
    CString entry; // as the left value has it, or the right one for a right-only entry
    int left = 0;  // 1-based position in the left value, 0 when not there
    int right = 0; // 1-based position in the right value, 0 when not there
    EntryState state = EntryState::Same;
};

struct EntryComparison {
    // The left entries in their order, each right-only entry placed after the entry
    // that comes before it in the right value.
    std::vector<EntryRow> rows;
    int inBoth = 0;
    int onlyLeft = 0;
    int onlyRight = 0;
    int moved = 0;
};

// The entries of a list value; an empty value has one empty entry.
std::vector<CString> SplitEntries(const CString& value);
// The form two entries are matched by: upper case, one trailing backslash dropped.
CString EntryMatchKey(const CString& entry);
EntryComparison CompareEntries(const CString& left, const CString& right);

// What the comparison's list shows for an entry: "(empty)" for an empty one.
CString EntryDisplayText(const CString& entry);
// "In both: 3, only left: 1, only right: 2, moved: 1"
CString EntryCountsText(const EntryComparison& comparison);
// The comparison as text, one tab-separated line a row (entry, left position, right
// position, state), after a header line, ending with the counts.
CString EntryComparisonText(const EntryComparison& comparison);

// Stepping through the row pairs whose two texts differ, forward and backward, from
// the two search starts the view keeps (the row a step or a click left them on).
// No wrap-around in either direction.
#pragma once

#include "CString.h"

#include <functional>

// A pair is a difference for the steps when its two texts differ ignoring letter case
// (the colours count case; the steps pass over it). A row one list lacks reads empty.
bool RowTextsDiffer(const CString& left, const CString& right);

struct DifferenceStarts {
    int next = 0;     // the first row the next forward step examines
    int previous = 0; // the first row the next backward step examines
};

// Whether row differs, for the rows of one pair of lists.
using RowDiffers = std::function<bool(int row)>;

// The first differing row from starts.next up to count - 1, or -1 when there is none
// (the starts are then left as they are). On a find the next step starts below the
// row (on the last row, at that row again) and the backward one above it (-1 above
// row 0).
int StepToNextDifference(DifferenceStarts& starts, int count, const RowDiffers& differs);

// The first differing row from starts.previous down to row 0, or -1 when there is
// none (the starts are then left as they are). On a find the backward step starts
// above the row (on row 0, at row 0 again) and the forward one below it.
int StepToPreviousDifference(DifferenceStarts& starts, const RowDiffers& differs);

/*
 * Each search scans from its own start and on a find moves both, so reversing direction skips the
 * row just found.
 */
#include "DifferenceSteps.h"

bool RowTextsDiffer(const CString& left, const CString& right) { return left.CompareNoCase(right) != 0; }

int StepToNextDifference(DifferenceStarts& starts, int count, const RowDiffers& differs)
{
    for (int row = starts.next < 0 ? 0 : starts.next; row < count; ++row) {
        if (!differs(row))
            continue;
        starts.next = row + 1 < count ? row + 1 : row;
        starts.previous = row - 1;
        return row;
    }
    return -1;
}

int StepToPreviousDifference(DifferenceStarts& starts, const RowDiffers& differs)
{
    // No count caps this start; callers must keep it below the row count.
    for (int row = starts.previous; row >= 0; --row) {
        if (!differs(row))
            continue;
        starts.previous = row > 0 ? row - 1 : 0;
        // On the last of 5 rows, next becomes 5, so a forward step returns -1.
        starts.next = row + 1;
        return row;
    }
    return -1;
}

// The steps through the differing row pairs: where each step looks, what it finds and
// where it leaves the two starts.
#include "DifferenceSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 'd' marks a differing row, '.' one that is the same.
RowDiffers Pattern(const std::string& rows)
{
    // The lambda keeps its own copy of the pattern, so it may outlive the argument. A row outside
    // the pattern counts as not differing, which lets a step ask about any row number.
    return [rows](int row) { return row >= 0 && row < static_cast<int>(rows.size()) && rows[row] == 'd'; };
}

TEST(DifferenceSteps, ForwardAndBackwardFindTheRowAndMoveTheStarts)
{
    // A find at row r leaves the next start at r + 1 and the previous one at r - 1: row 2 of
    // "..d.d" gives {3, 1}. At the ends they differ: forward on the last row 3 keeps next at 3,
    // and backward on row 0 keeps previous at 0, so repeating the step finds the same row again.
    // Forward on row 0 does leave previous at -1.
    struct Case {
        const char* name;
        std::string rows;
        bool forward;
        DifferenceStarts from;
        int found;
        DifferenceStarts after; // the starts as left, also when nothing was found
    } cases[] = {
        {"forward from the start", "..d.d", true, {0, 0}, 2, {3, 1}},
        {"forward finds row 0", "d...", true, {0, 0}, 0, {1, -1}},
        {"forward stays on the last row", "...d", true, {3, 0}, 3, {3, 2}},
        {"forward from a start below 0", "d.", true, {-4, 0}, 0, {1, -1}},
        {"forward past every difference", "d...", true, {1, 0}, -1, {1, 0}},
        {"forward on no rows", "", true, {0, 0}, -1, {0, 0}},
        {"backward from the start", "d.d..", false, {4, 4}, 2, {3, 1}},
        {"backward reaches row 0", "d...", false, {3, 3}, 0, {1, 0}},
        {"backward on row 0 stays there", "d...", false, {1, 0}, 0, {1, 0}},
        {"backward with only row 0 differing after a click", "d..", false, {2, 2}, 0, {1, 0}},
        {"backward past every difference", "..d.", false, {1, 1}, -1, {1, 1}},
        {"backward above row 0", "d...", false, {1, -1}, -1, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DifferenceStarts starts = c.from;
        const int found = c.forward ? StepToNextDifference(starts, static_cast<int>(c.rows.size()), Pattern(c.rows))
                                    : StepToPreviousDifference(starts, Pattern(c.rows));
        // A step that finds nothing returns -1 and must leave both starts untouched, so they are
        // compared in those cases too.
        EXPECT_EQ(c.found, found);
        EXPECT_EQ(c.after.next, starts.next);
        EXPECT_EQ(c.after.previous, starts.previous);
    }
}

TEST(DifferenceSteps, TextsDifferIgnoringLetterCaseOnly)
{
    // Letter case is ignored in the value as well as in the name, and a filler's single space
    // differs from a line of text.
    EXPECT_FALSE(RowTextsDiffer(L"Path=C:\\A", L"PATH=c:\\a"));
    EXPECT_TRUE(RowTextsDiffer(L"A=1", L"A=2"));
    EXPECT_TRUE(RowTextsDiffer(L" ", L"A=1"));
    EXPECT_TRUE(RowTextsDiffer(L"A=1", L""));
    EXPECT_FALSE(RowTextsDiffer(L"", L""));
}

} // namespace

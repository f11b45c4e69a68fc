// The classification of a comparison: every name of the two maps gets its state on
// its side (the same value on both sides, another value, or a name one side lacks).
// Names match as Windows matches them, ignoring letter case.
#pragma once

#include "EnvironmentCommonDef.h"

struct ComparisonCounts {
    int same = 0;      // names whose lines are equal
    int different = 0; // names both sides have with other lines
    int added = 0;     // names of one side only, counted on either side
};

// Sets the state of every record of both maps and counts them.
ComparisonCounts ClassifySides(SIDE_MAP_t& left, SIDE_MAP_t& right);

// Every record of map back to not compared, as a side read alone has it.
void ForgetStates(SIDE_MAP_t& map);

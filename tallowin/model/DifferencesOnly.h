// Differences only: which row pairs of the two lists are the same and are hidden from
// both lists at once, so the two stay aligned.
#pragma once

#include "Alignment.h"
#include "SideRecords.h"

#include <vector>

// Two rows are the same pair when they show one text and that text is no variable
// that the comparison found to differ: in the names display, two rows of one name
// are the same only while the variable's lines are. Two tagged rows show whole lines:
// one line on both sides is the same, and so is one variable spelt in two ways whose
// values the comparison found the same. The names display (namesShown) shows names,
// which match ignoring letter case. left and right are the two sides' maps.
bool SamePair(const SIDE_MAP_t& left, const SIDE_MAP_t& right, const SideRow& l, const SideRow& r, bool namesShown);

// The store rows each list shows with differences only, ascending: every pair but
// the same ones. A row without a partner (the longer list after a filter, or a side
// alone) is a difference.
struct ShownPairs {
    std::vector<int> left;
    std::vector<int> right;
};
ShownPairs DifferingPairs(const std::vector<SideRow>& left, const std::vector<SideRow>& right,
                          const SIDE_MAP_t& leftMap, const SIDE_MAP_t& rightMap, bool namesShown);

// Two listings compared as the window compares them (the model's sides, their
// classification and the row layout), for the console: every variable with its
// values and state, the counts, and the row pairs the window's report shows.
#pragma once

#include "ComparisonReport.h"
#include "NamePatterns.h"
#include "VariableName.h"

#include <string>
#include <unordered_map>

#include <vector>

struct VariableResult {
    CString name;      // as the left side spells it, else as the right does
    CString rightName; // as the right side spells it
    CString left;
    CString right;
    bool onLeft = false;
    bool onRight = false;
    PairMark state = PairMark::Same;
};

struct ListingComparison {
    // The left side's variables in its order, then those only the right side has, in
    // its order.
    std::vector<VariableResult> variables;
    int same = 0;
    int different = 0;
    int leftOnly = 0;
    int rightOnly = 0;
    std::vector<ReportPair> pairs;

    bool Differ() const { return different + leftOnly + rightOnly > 0; }
};

// A hash map keyed by variable names as names match (every spelling finds the entry).
struct NameKeyHash {
    size_t operator()(const std::wstring& name) const { return NameHash(name); }
};
struct NameKeyEqual {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return SameName(a, b); }
};
template <class Value> using NameKeyedMap = std::unordered_map<std::wstring, Value, NameKeyHash, NameKeyEqual>;

struct ComparisonRules {
    const NamePatterns* ignore = nullptr; // names left out
    bool expand = false;                  // %NAME% taken from the side's own variables
};

// The lines of a side as they are compared: the ignored names left out and, with
// expand, each value's references replaced.
std::vector<CString> PreparedLines(std::vector<CString> lines, const ComparisonRules& rules);

ListingComparison CompareListings(std::vector<CString> left, std::vector<CString> right, const ComparisonRules& rules);

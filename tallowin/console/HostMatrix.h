// Many machines' environments at once: every host's variables gathered by name (names
// matched ignoring letter case), and for each variable the groups of hosts that hold
// the same value, largest first, and the hosts that lack it. A reference (a baseline
// listing, or each variable's most common value) says which hosts drift.
#pragma once

#include "ListingComparison.h"

#include <string>
#include <unordered_map>
#include <vector>

struct HostListing {
    CString host;
    std::vector<CString> lines;
};

struct ValueGroup {
    CString value;
    std::vector<int> hosts; // indices into the matrix's hosts, in host order
};

struct MatrixVariable {
    CString name;                   // as the first host that has it spells it
    std::vector<ValueGroup> groups; // largest first; equal sizes in the order first seen
    std::vector<int> missing;       // hosts without it
    // The reference: the group the hosts should be in (-1: the variable should be
    // absent), with no reference the variable drifts when it is not the same on all.
    int reference = -1;
    bool hasReference = false;

    bool Drifts() const;
    // The hosts that differ from the reference (every host outside the largest group
    // without one), in host order.
    std::vector<int> Drifting() const;
};

enum class MatrixReference { None, Baseline, Majority };

struct HostMatrix {
    std::vector<CString> hosts;
    std::vector<MatrixVariable> variables; // sorted by name, ignoring case
    MatrixReference reference = MatrixReference::None;
    CString baselineLabel;

    // The variables that drift, in name order.
    std::vector<const MatrixVariable*> Drifting() const;
    // How many hosts drift in some variable.
    int DriftingHosts() const;
};

// Gathers the hosts (each listing prepared by rules, as a comparison prepares its
// sides) and, with a baseline (its lines) or by majority, sets each variable's
// reference.
HostMatrix BuildMatrix(std::vector<HostListing> hosts, const ComparisonRules& rules, MatrixReference reference,
                       const std::vector<CString>* baseline);

/*
 * Turns the listings of many hosts into one table of variables, with the hosts grouped by the
 * value they hold. BuildMatrix gathers the lines host by host, works out who lacks each variable,
 * sorts the groups and only then sets the reference, because a reference is an index into the
 * sorted groups. Drifts and Drifting read that result for one variable, and the matrix's own
 * totals are built on them. A host is known by its position in the listings, which is also its
 * index in matrix.hosts.
 */
#include "HostMatrix.h"

#include "SideRecords.h"

#include <algorithm>

namespace {

// A variable while lines are still being taken in; only its variable member moves on into the
// matrix. The indices in groupOf hold until the groups are sorted.
struct Gathered {
    MatrixVariable variable;
    std::unordered_map<std::wstring, int> groupOf; // value -> index into groups
    std::vector<int> firstSeen;                    // per group, the order it came in
    int lastHost = -1;                             // a host's repeated name counts once
};

} // namespace

bool MatrixVariable::Drifts() const
{
    // Two values, or one host without the variable, are enough to drift when there is no
    // reference.
    if (!hasReference)
        return groups.size() > 1 || !missing.empty();
    return !Drifting().empty();
}

std::vector<int> MatrixVariable::Drifting() const
{
    std::vector<int> drifting;
    if (!hasReference) {
        // Without a reference the hosts outside the largest group drift, absence
        // counting as a group: a variable on one host of thirty drifts on that one.
        if (groups.size() > 1 || !missing.empty()) {
            // Only a clear majority makes absence the norm: with 5 hosts on one value and 5
            // without the variable, the value wins and the 5 lacking hosts drift. With groups of 6
            // and 3 and 1 host lacking, the 3 and the 1 drift.
            bool absentMost = groups.empty() || missing.size() > groups[0].hosts.size();
            for (size_t g = absentMost ? 0 : 1; g < groups.size(); ++g)
                drifting.insert(drifting.end(), groups[g].hosts.begin(), groups[g].hosts.end());
            if (!absentMost)
                drifting.insert(drifting.end(), missing.begin(), missing.end());
        }
    } else {
        // With a reference of -1 no index matches, so the hosts of every group drift, and those
        // that lack the variable are as they should be.
        for (size_t g = 0; g < groups.size(); ++g) {
            if (static_cast<int>(g) != reference)
                drifting.insert(drifting.end(), groups[g].hosts.begin(), groups[g].hosts.end());
        }
        if (reference >= 0)
            drifting.insert(drifting.end(), missing.begin(), missing.end());
    }
    // The hosts were appended group by group; sorting brings back host order. No host comes twice,
    // since it is either in one group or among the missing.
    std::sort(drifting.begin(), drifting.end());
    return drifting;
}

// The pointers lead into variables, so they hold only as long as that vector is neither changed
// nor destroyed.
std::vector<const MatrixVariable*> HostMatrix::Drifting() const
{
    std::vector<const MatrixVariable*> drifting;
    for (const MatrixVariable& variable : variables) {
        if (variable.Drifts())
            drifting.push_back(&variable);
    }
    return drifting;
}

int HostMatrix::DriftingHosts() const
{
    // One flag per host, so that a host drifting in several variables counts once.
    std::vector<bool> drifts(hosts.size(), false);
    for (const MatrixVariable& variable : variables) {
        for (int host : variable.Drifting())
            drifts[static_cast<size_t>(host)] = true;
    }
    return static_cast<int>(std::count(drifts.begin(), drifts.end(), true));
}

// Takes the listings by value and moves their lines out. The baseline is read only when reference
// is Baseline.
HostMatrix BuildMatrix(std::vector<HostListing> listings, const ComparisonRules& rules, MatrixReference reference,
                       const std::vector<CString>* baseline)
{
    HostMatrix matrix;
    matrix.reference = reference;
    NameKeyedMap<size_t> index; // name -> gathered
    std::vector<Gathered> gathered;
    // Serves two purposes: without into, the lines are added to the groups as those of host; with
    // into, they only fill that map with names and values, and no variable or group is made.
    auto take = [&](const std::vector<CString>& lines, int host, NameKeyedMap<CString>* into) {
        for (const CString& line : lines) {
            int equals = NameLength(line);
            // A line with nothing before its equals sign, or with no name at all, makes no
            // variable.
            if (equals <= 0)
                continue;
            CString name = line.Left(equals);
            std::wstring key = name.str();
            if (into) {
                // emplace leaves an existing entry alone, so the baseline's first line of a name
                // counts, as it does for a host.
                into->emplace(std::move(key), line.Mid(equals + 1));
                continue;
            }
            auto found = index.find(key);
            if (found == index.end()) {
                // The size before emplace_back is the new element's position. Positions are kept
                // instead of pointers because gathered may move its elements as it grows.
                found = index.emplace(std::move(key), gathered.size()).first;
                gathered.emplace_back();
                gathered.back().variable.name = name;
            }
            Gathered& variable = gathered[found->second];
            // This works because a host's lines are taken in one run: with PATH=a and then path=b
            // on host 2, lastHost is already 2 at the second line.
            if (variable.lastHost == host)
                continue; // the first line of a name wins, as on a side
            variable.lastHost = host;
            CString value = line.Mid(equals + 1);
            // Names match in every spelling but values must be equal to the letter, so C:\Temp and
            // c:\temp make two groups.
            auto group = variable.groupOf.find(value.str());
            if (group == variable.groupOf.end()) {
                group = variable.groupOf.emplace(value.str(), static_cast<int>(variable.variable.groups.size())).first;
                variable.variable.groups.push_back(ValueGroup{value, {}});
            }
            variable.variable.groups[static_cast<size_t>(group->second)].hosts.push_back(host);
        }
    };
    matrix.hosts.reserve(listings.size());
    for (size_t h = 0; h < listings.size(); ++h) {
        matrix.hosts.push_back(listings[h].host);
        take(PreparedLines(std::move(listings[h].lines), rules), static_cast<int>(h), nullptr);
    }
    NameKeyedMap<CString> reference_values;
    if (reference == MatrixReference::Baseline && baseline) {
        std::vector<CString> lines = PreparedLines(*baseline, rules);
        take(lines, -1, &reference_values);
        // A variable that only the baseline has is missing on every host.
        for (const CString& line : lines) {
            int equals = NameLength(line);
            if (equals <= 0)
                continue;
            std::wstring key = line.Left(equals).str();
            // The new entry gets no groups, so the loop below lists each host as missing it. Its
            // name is spelled as the baseline has it.
            if (index.find(key) == index.end()) {
                index.emplace(key, gathered.size());
                gathered.emplace_back();
                gathered.back().variable.name = line.Left(equals);
            }
        }
    }

    const int hostCount = static_cast<int>(matrix.hosts.size());
    for (auto& entry : index) {
        Gathered& g = gathered[entry.second];
        MatrixVariable& variable = g.variable;
        // Marks the hosts found in a group; those left unmarked are the missing ones, collected in
        // host order.
        std::vector<bool> has(static_cast<size_t>(hostCount), false);
        for (const ValueGroup& group : variable.groups)
            for (int host : group.hosts)
                has[static_cast<size_t>(host)] = true;
        for (int host = 0; host < hostCount; ++host)
            if (!has[static_cast<size_t>(host)])
                variable.missing.push_back(host);
        // Largest first; a stable sort keeps equal sizes in the order first seen.
        std::vector<ValueGroup> groups = std::move(variable.groups);
        std::stable_sort(groups.begin(), groups.end(),
                         [](const ValueGroup& a, const ValueGroup& b) { return a.hosts.size() > b.hosts.size(); });
        variable.groups = std::move(groups);
        if (reference == MatrixReference::Baseline) {
            variable.hasReference = true;
            auto value = reference_values.find(entry.first);
            // Stays -1 when the baseline has no such variable, which means that the hosts should
            // lack it.
            variable.reference = -1;
            if (value != reference_values.end()) {
                for (size_t i = 0; i < variable.groups.size(); ++i)
                    if (variable.groups[i].value == value->second)
                        variable.reference = static_cast<int>(i);
                if (variable.reference < 0) {
                    // No host holds the baseline's value: it is a group of no hosts.
                    variable.groups.push_back(ValueGroup{value->second, {}});
                    variable.reference = static_cast<int>(variable.groups.size()) - 1;
                }
            }
        } else if (reference == MatrixReference::Majority) {
            variable.hasReference = true;
            // The most common value, or absence when more hosts lack it than hold any
            // one value.
            bool absent = variable.groups.empty() || variable.missing.size() > variable.groups[0].hosts.size();
            // Of 10 hosts, 4 with one value, 1 with another and 5 without the variable give -1.
            // With 5 against 5 the value is taken, because absence needs more hosts.
            variable.reference = absent ? -1 : 0;
        }
    }
    matrix.variables.reserve(gathered.size());
    // The positions in index lead to emptied elements after this move, so it has to come after the
    // last use of index.
    for (Gathered& g : gathered)
        matrix.variables.push_back(std::move(g.variable));
    std::stable_sort(matrix.variables.begin(), matrix.variables.end(),
                     [](const MatrixVariable& a, const MatrixVariable& b) {
                         return ::CompareStringOrdinal(a.name, a.name.GetLength(), b.name, b.name.GetLength(), TRUE) ==
                                CSTR_LESS_THAN;
                     });
    return matrix;
}

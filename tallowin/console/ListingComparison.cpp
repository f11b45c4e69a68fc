/*
 * Compares two listings and gives the console the variables, their counts and the aligned rows.
 * CompareListings prepares the lines of both sides by the rules, builds a Side from each, has the
 * two maps classified and then reads the results out of them. StateOf translates the state kept in
 * a record, so it is of use only after ClassifySides. The rows come last, from the same two sides,
 * with RowText and RowTag evening out sides of different length.
 */
#include "ListingComparison.h"

#include "Alignment.h"
#include "SideComparison.h"
#include "SideRecords.h"
#include "ValueExpansion.h"

namespace {

// What is built from one listing. Data bundles the records and the map for the builder and for the
// alignment.
struct Side {
    RECORD_LIST_t records;
    SIDE_MAP_t map;
    LISTING_INFO_t listing;
    SideData Data() { return SideData{records, map}; }
};

// Feeds the lines to a builder that is also given the other side's map: an empty one for the left
// side, the finished left map for the right side.
void Build(Side& side, std::vector<CString>& lines, SIDE_MAP_t& other)
{
    SideBuilder builder(side.Data(), side.listing, other, false);
    for (CString& line : lines)
        builder.TakeLine(line, line.Find(L'\0') >= 0);
}

// A new record exists on one side only, and left says which mark that becomes. A state that is
// neither new nor different counts as the same.
PairMark StateOf(const FILE_INFO_t& record, bool left)
{
    if (record.state == ROW_STATE_NEW)
        return left ? PairMark::LeftOnly : PairMark::RightOnly;
    return record.state == ROW_STATE_DIFFERENT ? PairMark::Different : PairMark::Same;
}

// Gives an empty text both for a row past the end of the shorter side and for a filler row.
CString RowText(const std::vector<SideRow>& rows, size_t row)
{
    if (row >= rows.size())
        return CString();
    const CString& text = rows[row].text;
    return text == FILLER_ROW_TEXT ? CString() : text;
}

const CString* RowTag(const std::vector<SideRow>& rows, size_t row)
{
    return row < rows.size() ? rows[row].Tag() : nullptr;
}

} // namespace

// Drops ignored names first, then expands. With neither asked for, the lines come back untouched.
std::vector<CString> PreparedLines(std::vector<CString> lines, const ComparisonRules& rules)
{
    const bool ignoring = rules.ignore && !rules.ignore->Empty();
    if (!ignoring && !rules.expand)
        return lines;
    std::vector<CString> kept;
    kept.reserve(lines.size());
    for (CString& line : lines) {
        int equals = NameLength(line);
        // A line without a name cannot match a pattern and is kept.
        if (ignoring && equals >= 0 && rules.ignore->Matches(line.Left(equals)))
            continue;
        kept.push_back(std::move(line));
    }
    if (!rules.expand)
        return kept;
    // The first line of a name gives its value, as the side's map keeps it.
    NameKeyedMap<CString> values;
    // Only the kept lines are gathered, so a reference to an ignored name is not found: with TEMP
    // ignored, the lookup for %TEMP% fails.
    for (const CString& line : kept) {
        int equals = NameLength(line);
        if (equals >= 0)
            values.emplace(line.Left(equals).str(), line.Mid(equals + 1));
    }
    // Answers from the values as they were listed, before expansion, so the result does not depend
    // on which line is expanded first.
    auto lookup = [&](const CString& name, CString& value) {
        auto found = values.find(name.str());
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    };
    for (CString& line : kept) {
        int equals = NameLength(line);
        // The search starts behind the equals sign; a percent sign in the name alone does not
        // count, and a value without one is left as it is.
        if (equals >= 0 && line.Find(L'%', equals + 1) >= 0)
            line = line.Left(equals + 1) + ExpandedValue(line.Mid(equals + 1), lookup);
    }
    return kept;
}

ListingComparison CompareListings(std::vector<CString> leftLines, std::vector<CString> rightLines,
                                  const ComparisonRules& rules)
{
    leftLines = PreparedLines(std::move(leftLines), rules);
    rightLines = PreparedLines(std::move(rightLines), rules);
    Side left, right;
    SIDE_MAP_t none;
    // The left side has to be finished first, because the right one is built against its map.
    Build(left, leftLines, none);
    Build(right, rightLines, left.map);
    ClassifySides(left.map, right.map);

    ListingComparison result;
    result.variables.reserve(static_cast<size_t>(left.map.GetCount()));
    MapFollower partners(right.map);
    for (SIDE_MAP_t::CPair* entry = left.map.PGetFirstAssoc(); entry; entry = left.map.PGetNextAssoc(entry)) {
        VariableResult variable;
        variable.name = entry->value.name;
        variable.left = entry->value.value;
        variable.onLeft = true;
        variable.state = StateOf(entry->value, true);
        // A variable on the left only has no partner to look up, so its right fields stay empty
        // and onRight false.
        if (variable.state != PairMark::LeftOnly) {
            if (FILE_INFO_t* partner = partners.Find(entry->key)) {
                variable.rightName = partner->name;
                variable.right = partner->value;
                variable.onRight = true;
            }
        }
        result.variables.push_back(std::move(variable));
    }
    // The second pass adds what the first could not see. Records that are not new have a partner
    // and were listed with the left side, so taking them again would count them twice.
    for (SIDE_MAP_t::CPair* entry = right.map.PGetFirstAssoc(); entry; entry = right.map.PGetNextAssoc(entry)) {
        if (entry->value.state != ROW_STATE_NEW)
            continue;
        VariableResult variable;
        variable.name = entry->value.name;
        variable.rightName = entry->value.name;
        variable.right = entry->value.value;
        variable.onRight = true;
        variable.state = PairMark::RightOnly;
        result.variables.push_back(std::move(variable));
    }
    for (const VariableResult& variable : result.variables) {
        switch (variable.state) {
        case PairMark::Same: ++result.same; break;
        case PairMark::Different: ++result.different; break;
        case PairMark::LeftOnly: ++result.leftOnly; break;
        case PairMark::RightOnly: ++result.rightOnly; break;
        }
    }

    AlignedRows aligned = AlignSides(left.Data(), right.Data());
    const std::vector<SideRow> leftRows = aligned.Take(SideId::Left);
    const std::vector<SideRow> rightRows = aligned.Take(SideId::Right);
    // The longer side sets the number of rows; the shorter one gives empty texts and null tags
    // beyond its end.
    const size_t rows = std::max(leftRows.size(), rightRows.size());
    result.pairs.reserve(rows);
    for (size_t row = 0; row < rows; ++row)
        result.pairs.push_back(
            ReportPair{RowText(leftRows, row), RowText(rightRows, row),
                       MarkOfPair(RowTag(leftRows, row), RowTag(rightRows, row), left.map, right.map)});
    return result;
}

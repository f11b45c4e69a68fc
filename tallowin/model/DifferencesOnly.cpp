#include "DifferencesOnly.h"

#include <algorithm>

namespace {

bool SameState(const SIDE_MAP_t& map, const CString& name)
{
    const SIDE_MAP_t::CPair* own = map.PLookup(name);
    return own && own->value.state == ROW_STATE_SAME;
}

} // namespace

bool SamePair(const SIDE_MAP_t& left, const SIDE_MAP_t& right, const SideRow& l, const SideRow& r, bool namesShown)
{
    if (l.tagged && r.tagged) {
        if (l.text == r.text)
            return true;
        return SameName(l.name.View(), r.name.View()) && SameState(left, l.name) && SameState(right, r.name);
    }
    if (namesShown ? !SameName(l.text.View(), r.text.View()) : l.text != r.text)
        return false;
    if (l.text == FILLER_ROW_TEXT)
        return true;
    // An untagged row without "=" is looked up by its whole text.
    CString parsed = l.text;
    const CString* name = l.Tag();
    if (!name) {
        NameOfRow(l.text, parsed);
        name = &parsed;
    }
    const SIDE_MAP_t::CPair* own = left.PLookup(*name);
    const SIDE_MAP_t::CPair* partner = right.PLookup(*name);
    if (own && partner)
        return own->value.state == ROW_STATE_SAME && partner->value.state == ROW_STATE_SAME;
    return true;
}

ShownPairs DifferingPairs(const std::vector<SideRow>& left, const std::vector<SideRow>& right,
                          const SIDE_MAP_t& leftMap, const SIDE_MAP_t& rightMap, bool namesShown)
{
    ShownPairs shown;
    shown.left.reserve(left.size());
    shown.right.reserve(right.size());
    const size_t pairs = std::max(left.size(), right.size());
    for (size_t k = 0; k < pairs; ++k) {
        bool both = k < left.size() && k < right.size();
        if (both && SamePair(leftMap, rightMap, left[k], right[k], namesShown))
            continue;
        if (k < left.size())
            shown.left.push_back(static_cast<int>(k));
        if (k < right.size())
            shown.right.push_back(static_cast<int>(k));
    }
    return shown;
}

#include "DifferencesOnly.h"

#include <algorithm>

namespace {

// The same pair as SamePair tells it, with find giving a side's record of a name
// (null for none) as a look-up in that side's map does.
template <class Find>
bool SamePairFound(Find& leftFind, Find& rightFind, const SideRow& l, const SideRow& r, bool namesShown)
{
    auto same = [](const FILE_INFO_t* record) { return record && record->state == ROW_STATE_SAME; };
    if (l.tagged && r.tagged) {
        if (l.text == r.text)
            return true;
        return SameName(l.name.Text(), r.name.Text()) && same(leftFind(l.name)) && same(rightFind(r.name));
    }
    if (namesShown ? !SameName(l.text.Text(), r.text.Text()) : l.text != r.text)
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
    const FILE_INFO_t* own = leftFind(*name);
    const FILE_INFO_t* partner = rightFind(*name);
    if (own && partner)
        return own->state == ROW_STATE_SAME && partner->state == ROW_STATE_SAME;
    return true;
}

} // namespace

bool SamePair(const SIDE_MAP_t& left, const SIDE_MAP_t& right, const SideRow& l, const SideRow& r, bool namesShown)
{
    struct LookUp {
        const SIDE_MAP_t& map;
        const FILE_INFO_t* operator()(const CString& name) const
        {
            const SIDE_MAP_t::CPair* found = map.PLookup(name);
            return found ? &found->value : nullptr;
        }
    };
    LookUp leftFind{left};
    LookUp rightFind{right};
    return SamePairFound(leftFind, rightFind, l, r, namesShown);
}

ShownPairs DifferingPairs(const std::vector<SideRow>& left, const std::vector<SideRow>& right,
                          const SIDE_MAP_t& leftMap, const SIDE_MAP_t& rightMap, bool namesShown)
{
    ShownPairs shown;
    shown.left.reserve(left.size());
    shown.right.reserve(right.size());
    // The rows come in about their maps' order, so their names are followed through
    // the maps rather than looked up (the follower only reads the map).
    struct Follow {
        MapFollower follower;
        const FILE_INFO_t* operator()(const CString& name) { return follower.Find(name); }
    };
    Follow leftFind{MapFollower(const_cast<SIDE_MAP_t&>(leftMap))};
    Follow rightFind{MapFollower(const_cast<SIDE_MAP_t&>(rightMap))};
    const size_t pairs = std::max(left.size(), right.size());
    for (size_t k = 0; k < pairs; ++k) {
        bool both = k < left.size() && k < right.size();
        if (both && SamePairFound(leftFind, rightFind, left[k], right[k], namesShown))
            continue;
        if (k < left.size())
            shown.left.push_back(static_cast<int>(k));
        if (k < right.size())
            shown.right.push_back(static_cast<int>(k));
    }
    return shown;
}

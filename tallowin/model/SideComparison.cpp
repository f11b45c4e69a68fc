#include "SideComparison.h"

#include "SideRecords.h"

ComparisonCounts ClassifySides(SIDE_MAP_t& left, SIDE_MAP_t& right)
{
    ComparisonCounts counts;
    bool leftPrimary = left.GetCount() >= right.GetCount();
    SIDE_MAP_t& primary = leftPrimary ? left : right;
    SIDE_MAP_t& secondary = leftPrimary ? right : left;

    // The walk through the primary map gives every name both maps have its state
    // on both sides; what is left unmarked on the secondary side is new there.
    for (SIDE_MAP_t::CPair* entry = secondary.PGetFirstAssoc(); entry; entry = secondary.PGetNextAssoc(entry))
        entry->value.state = ROW_STATE_NOT_COMPARED;
    MapFollower partners(secondary);
    for (SIDE_MAP_t::CPair* own = primary.PGetFirstAssoc(); own; own = primary.PGetNextAssoc(own)) {
        FILE_INFO_t* partner = partners.Find(own->key);
        if (!partner) {
            own->value.state = ROW_STATE_NEW;
            ++counts.added;
            continue;
        }
        // One variable, each side with its own spelling of the name: the values decide.
        int state = own->value.value == partner->value ? ROW_STATE_SAME : ROW_STATE_DIFFERENT;
        own->value.state = state;
        partner->state = state;
        if (state == ROW_STATE_SAME)
            ++counts.same;
        else
            ++counts.different;
    }
    for (SIDE_MAP_t::CPair* entry = secondary.PGetFirstAssoc(); entry; entry = secondary.PGetNextAssoc(entry)) {
        if (entry->value.state == ROW_STATE_NOT_COMPARED) {
            entry->value.state = ROW_STATE_NEW;
            ++counts.added;
        }
    }
    return counts;
}

void ForgetStates(SIDE_MAP_t& map)
{
    for (SIDE_MAP_t::CPair* entry = map.PGetFirstAssoc(); entry; entry = map.PGetNextAssoc(entry))
        entry->value.state = ROW_STATE_NOT_COMPARED;
}

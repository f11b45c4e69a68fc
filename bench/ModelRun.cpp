/*
 * Loads one listing at a time; when the other side already has rows, the load also classifies both
 * maps and replaces the rows of both sides.
 */
#include "ModelRun.h"

#include "ListingPreload.h"

namespace bench {

bool ModelSides::Load(SideId sideId, const wchar_t* path)
{
    Side& side = sides_[IndexOf(sideId)];
    Side& other = sides_[IndexOf(Other(sideId))];
    if (!side.rows.Rows().empty() || !side.map.IsEmpty() || !side.records.IsEmpty()) {
        side.rows.DeleteAllRows();
        side.map.RemoveAll();
        side.records.RemoveAll();
    }
    side.listing.Clear();
    ListingReader file;
    // Opening comes after the clearing, so a failed open leaves this side empty, and the other
    // side's rows and the counts as they were.
    if (!file.Open(path))
        return false;
    // The same read as the view's.
    bool rebuilt = !other.rows.Rows().empty();
    ReadListing(file, SideData{side.records, side.map}, side.rows, side.listing, other.map, !rebuilt);
    side.listing.Stamp(path);
    // With one side loaded, counts_ is left untouched.
    if (!rebuilt)
        return true;

    Side& left = sides_[IndexOf(SideId::Left)];
    Side& right = sides_[IndexOf(SideId::Right)];
    counts_ = ClassifySides(left.map, right.map);
    AlignedRows aligned = AlignSides(SideData{left.records, left.map}, SideData{right.records, right.map});
    for (SideId laid : {aligned.Driving(), Other(aligned.Driving())})
        sides_[IndexOf(laid)].rows.ReplaceRows(aligned.Take(laid));
    return true;
}

} // namespace bench

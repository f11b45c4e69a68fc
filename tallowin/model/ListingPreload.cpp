#include "ListingPreload.h"

#include <algorithm>
#include <utility>

namespace {

// Room up front for a side of a file of bytes bytes, so the map and the rows do not
// grow step by step through a long listing.
void MakeRoomForListing(ULONGLONG bytes, SIDE_MAP_t& map, RowStore& rows)
{
    // The map is given room for fewer names than a listing of short lines has (it
    // grows when it must): its table is most of what a name costs beyond its line.
    size_t expected = static_cast<size_t>(std::min<ULONGLONG>(bytes / 48 + 16, 4000000));
    map.InitHashTable(static_cast<UINT>(std::min<ULONGLONG>(bytes / 96 + 16, 2000000)));
    rows.ReserveRows(expected);
}

} // namespace

int ReadListing(ListingReader& file, SideData side, RowStore& rows, LISTING_INFO_t& listing, SIDE_MAP_t& otherMap,
                bool tagRows)
{
    MakeRoomForListing(file.Length(), side.map, rows);
    SideBuilder builder(side, listing, otherMap, tagRows);
    int misplaced = 0;
    CString line;
    for (;;) {
        // Most lines come as the file's bytes, kept as the side keeps them.
        twcore::Chars bytes;
        const CString* tag = nullptr;
        if (file.ReadLineBytes(bytes))
            tag = builder.TakeLineBytes(bytes, line, file.LineEnd());
        else if (file.ReadLine(line))
            tag = builder.TakeLine(line, file.LineHasNul(), file.LineEnd());
        else
            break;
        if (rows.AppendRow(std::move(line), tag) != builder.Lines() - 1)
            ++misplaced;
    }
    listing.encoding = file.Encoding();
    file.NoteFormUnshown(listing);
    listing.layout = file.Layout();
    file.Close();
    return misplaced;
}

ListingPreload::ListingPreload(const CString& left, const CString& right)
{
    paths_[0] = left;
    paths_[1] = right;
    // The load trims a path's end before it opens it.
    for (CString& path : paths_)
        path.TrimRight();
    // Left, then right, as the load reads them: the right side is built against the
    // left side's map, so the lines both sides have share their texts as they do in
    // the load's own read. (Read side by side, both reads contend for the heap and
    // take longer together than one after the other.)
    worker_ = std::thread([this] {
        // With a right listing to come, the comparison lays the left side out anew and
        // tags its rows: the reader tags them only when nothing is to be opposite.
        Read(SideId::Left, paths_[IndexOf(SideId::Right)].IsEmpty());
        Finish(SideId::Left);
        Read(SideId::Right, !compare_[IndexOf(SideId::Left)]);
        Finish(SideId::Right);
        Compare();
    });
}

ListingPreload::~ListingPreload() { Wait(); }

void ListingPreload::Wait()
{
    if (worker_.joinable())
        worker_.join();
}

void ListingPreload::Finish(SideId side)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        done_[IndexOf(side)] = true;
    }
    finished_.notify_all();
}

void ListingPreload::Read(SideId sideId, bool alone)
{
    PreloadedSide& side = sides_[IndexOf(sideId)];
    const CString& path = paths_[IndexOf(sideId)];
    try {
        ListingReader file;
        if (path.IsEmpty() || !file.Open(path))
            return;
        side.tagged = alone;
        SIDE_MAP_t none;
        if (ReadListing(file, SideData{side.records, side.map}, side.rows, side.listing,
                        sideId == SideId::Left ? none : sides_[IndexOf(SideId::Left)].map, side.tagged) != 0)
            return;
        side.listing.Stamp(path);
        side.read = side.listing.stamped;
        // The load compares two lists that both have rows.
        compare_[IndexOf(sideId)] = side.read && !side.rows.Rows().empty();
    } catch (...) {
        // Anything that went wrong is the load's own read to meet and report.
        side.read = false;
        compare_[IndexOf(sideId)] = false;
    }
}

void ListingPreload::Compare()
{
    if (!compare_[0] || !compare_[1])
        return;
    PreloadedSide& left = sides_[IndexOf(SideId::Left)];
    PreloadedSide& right = sides_[IndexOf(SideId::Right)];
    // Whatever comes of it, the states are no longer those of a side read alone.
    left.classified = true;
    right.classified = true;
    try {
        auto comparison = std::make_unique<PreloadedComparison>();
        comparison->counts = ClassifySides(left.map, right.map);
        AlignedRows aligned = AlignSides(SideData{left.records, left.map}, SideData{right.records, right.map});
        comparison->driving = aligned.Driving();
        for (SideId side : {aligned.Driving(), Other(aligned.Driving())})
            comparison->rows[IndexOf(side)] = aligned.Take(side);
        comparison_ = std::move(comparison);
    } catch (...) {
        // The load compares the sides itself.
        comparison_.reset();
    }
}

void ListingPreload::WaitFor(SideId side)
{
    std::unique_lock<std::mutex> hold(lock_);
    finished_.wait(hold, [&] { return done_[IndexOf(side)]; });
}

PreloadedSide* ListingPreload::Take(SideId sideId, const CString& path)
{
    WaitFor(sideId);
    PreloadedSide& side = sides_[IndexOf(sideId)];
    if (!side.read || taken_[IndexOf(sideId)] || path != paths_[IndexOf(sideId)])
        return nullptr;
    // A file that is gone or was written since is the load's to read.
    LISTING_INFO_t now;
    now.Stamp(path);
    if (!now.stamped || side.listing.ChangedOnDisk(path))
        return nullptr;
    taken_[IndexOf(sideId)] = true;
    return &side;
}

bool ListingPreload::HandOver(SideId side, RECORD_LIST_t& records, SIDE_MAP_t& map)
{
    if (!taken_[IndexOf(side)] || handedOver_[IndexOf(side)])
        return false;
    Wait();
    sides_[IndexOf(side)].records.Swap(records);
    sides_[IndexOf(side)].map.Swap(map);
    handedOver_[IndexOf(side)] = true;
    return true;
}

PreloadedComparison* ListingPreload::TakeComparison()
{
    Wait();
    if (dropped_ || !handedOver_[0] || !handedOver_[1])
        return nullptr;
    return comparison_.get();
}

void ListingPreload::DropComparison() { dropped_ = true; }

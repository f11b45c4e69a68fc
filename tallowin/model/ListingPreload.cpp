#include "ListingPreload.h"

#include <algorithm>
#include <utility>

int ReadListingLines(ListingReader& file, SideBuilder& builder, RowStore& rows, LISTING_INFO_t& listing)
{
    int misplaced = 0;
    CString line;
    while (file.ReadLine(line)) {
        std::unique_ptr<CString> tag = builder.TakeLine(line, file.LineHasNul(), file.LineEnd());
        if (rows.AppendRow(std::move(line), tag.release()) != builder.Lines() - 1)
            ++misplaced;
    }
    listing.encoding = file.Encoding();
    file.NoteFormUnshown(listing);
    listing.layout = file.Layout();
    file.Close();
    return misplaced;
}

void MakeRoomForListing(ULONGLONG bytes, SIDE_MAP_t& map, RowStore& rows)
{
    // The map is given room for fewer names than a listing of short lines has (it
    // grows when it must): its table is most of what a name costs beyond its line.
    size_t expected = static_cast<size_t>(std::min<ULONGLONG>(bytes / 48 + 16, 4000000));
    map.InitHashTable(static_cast<UINT>(std::min<ULONGLONG>(bytes / 96 + 16, 2000000)));
    rows.ReserveRows(expected);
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
        Read(SideId::Left);
        Read(SideId::Right);
    });
}

ListingPreload::~ListingPreload() { Wait(); }

void ListingPreload::Wait()
{
    if (worker_.joinable())
        worker_.join();
}

void ListingPreload::Read(SideId sideId)
{
    PreloadedSide& side = sides_[IndexOf(sideId)];
    const CString& path = paths_[IndexOf(sideId)];
    try {
        ListingReader file;
        if (path.IsEmpty() || !file.Open(path))
            return;
        MakeRoomForListing(file.Length(), side.map, side.rows);
        // The left side is loaded first, with nothing opposite: the reader tags its
        // rows. The right side's load compares, which rebuilds and tags its rows.
        PreloadedSide& left = sides_[IndexOf(SideId::Left)];
        bool alone = sideId == SideId::Left || left.rows.Rows().empty();
        side.tagged = alone;
        SIDE_MAP_t none;
        SideBuilder builder(SideData{side.records, side.map}, side.listing, sideId == SideId::Left ? none : left.map,
                            side.tagged);
        if (ReadListingLines(file, builder, side.rows, side.listing) != 0)
            return;
        side.listing.Stamp(path);
        side.read = side.listing.stamped;
    } catch (...) {
        // Anything that went wrong is the load's own read to meet and report.
        side.read = false;
    }
}

PreloadedSide* ListingPreload::Take(SideId sideId, const CString& path)
{
    Wait();
    PreloadedSide& side = sides_[IndexOf(sideId)];
    if (!side.read || path != paths_[IndexOf(sideId)])
        return nullptr;
    // A file that is gone or was written since is the load's to read.
    LISTING_INFO_t now;
    now.Stamp(path);
    if (!now.stamped || side.listing.ChangedOnDisk(path))
        return nullptr;
    side.read = false;
    return &side;
}

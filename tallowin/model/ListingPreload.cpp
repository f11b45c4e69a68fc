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
        Read(SideId::Left, true);
        // Known before the left side can be taken.
        bool leftRows = !sides_[IndexOf(SideId::Left)].rows.Rows().empty();
        Finish(SideId::Left);
        Read(SideId::Right, !leftRows);
        Finish(SideId::Right);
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
        MakeRoomForListing(file.Length(), side.map, side.rows);
        // A side loaded with nothing opposite has its rows tagged by the reader; the
        // load of a side with rows opposite compares, which rebuilds and tags them.
        side.tagged = alone;
        SIDE_MAP_t none;
        SideBuilder builder(SideData{side.records, side.map}, side.listing,
                            sideId == SideId::Left ? none : sides_[IndexOf(SideId::Left)].map, side.tagged);
        if (ReadListingLines(file, builder, side.rows, side.listing) != 0)
            return;
        side.listing.Stamp(path);
        side.read = side.listing.stamped;
    } catch (...) {
        // Anything that went wrong is the load's own read to meet and report.
        side.read = false;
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

void ListingPreload::HandOverMap(SideId side, SIDE_MAP_t& map)
{
    if (side == SideId::Left)
        Wait();
    sides_[IndexOf(side)].map.Swap(map);
}

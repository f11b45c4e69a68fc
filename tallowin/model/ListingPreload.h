// The two listings a start names, read ahead: while the program waits before it loads
// them, a worker reads each, left then right, into a side of its own (records, map, rows and listing
// record, as the view's own read makes them), so the load takes a side as read
// instead of reading it again. A side whose read failed, or whose file changed since,
// is not offered: the load then reads the file itself and says what it says.
#pragma once

#include "EnvironmentCommonDef.h"
#include "ListingFile.h"
#include "RowStore.h"
#include "SideId.h"
#include "SideRecords.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// Reads every line of the open file into an emptied side through builder, each line
// a row appended to rows, then notes the file's encoding, form and layout in listing
// and closes the file. The number of lines whose row did not come in at its line's
// index (none when rows was empty).
int ReadListingLines(ListingReader& file, SideBuilder& builder, RowStore& rows, LISTING_INFO_t& listing);

// Room up front for a side of a file of bytes bytes, so the map and the rows do not
// grow step by step through a long listing.
void MakeRoomForListing(ULONGLONG bytes, SIDE_MAP_t& map, RowStore& rows);

// A side read ahead of its load.
struct PreloadedSide {
    RECORD_LIST_t records;
    SIDE_MAP_t map;
    RowStore rows;
    LISTING_INFO_t listing;
    // The rows carry their name tags.
    bool tagged = false;
    // The file was opened and read whole.
    bool read = false;
};

class ListingPreload {
public:
    // Starts reading both listings (paths as given on the command line).
    ListingPreload(const CString& left, const CString& right);
    // Waits for the reads.
    ~ListingPreload();
    ListingPreload(const ListingPreload&) = delete;
    ListingPreload& operator=(const ListingPreload&) = delete;

    // Returns once both reads are over.
    void Wait();
    // Returns once the side's read is over.
    void WaitFor(SideId side);
    // The side read from path, when it was read whole from a file that is still as it
    // was read; null otherwise (the load reads the file itself). Waits for that side's
    // read only: the left side is handed over while the right side is still read.
    // The side's map stays here until HandOverMap.
    PreloadedSide* Take(SideId side, const CString& path);
    // Trades the map of a side taken with map, once no read uses it any more (the
    // right side's read follows the left side's map).
    void HandOverMap(SideId side, SIDE_MAP_t& map);

private:
    // alone: nothing is opposite the side when it is loaded.
    void Read(SideId side, bool alone);
    // The side's read is over, whatever came of it.
    void Finish(SideId side);

    CString paths_[2];
    PreloadedSide sides_[2];
    std::mutex lock_;
    std::condition_variable finished_;
    bool done_[2] = {false, false};
    std::thread worker_;
};

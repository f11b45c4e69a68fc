// The two listings a start names, read ahead: while the program waits before it loads
// them, a worker reads each, left then right, into a side of its own (records, map,
// rows and listing record, as the view's own read makes them), then compares the two
// as the load would, so the load takes the sides as read and the lists' rows as laid
// out instead of reading and comparing again. A side whose read failed, or whose file
// changed since, is not offered: the load then reads the file itself and says what it
// says, and compares as it always does.
#pragma once

#include "EnvironmentCommonDef.h"
#include "ListingFile.h"
#include "RowStore.h"
#include "SideComparison.h"
#include "SideId.h"
#include "SideRecords.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Reads every line of the open file into an emptied side (its records and map, its
// rows and its listing record), built against otherMap as SideBuilder builds it, each
// line a row appended to rows (tagged when tagRows), with room made up front for the
// file's size; then notes the file's encoding, form and layout in listing and closes
// the file. The number of lines whose row did not come in at its line's index (none
// when rows was empty).
int ReadListing(ListingReader& file, SideData side, RowStore& rows, LISTING_INFO_t& listing, SIDE_MAP_t& otherMap,
                bool tagRows);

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
    // The map's states were set by the comparison of the two sides read ahead.
    bool classified = false;
};

// The two sides read ahead, compared as the load of the right side compares them: the
// counts, and each list's rows laid out and tagged.
struct PreloadedComparison {
    ComparisonCounts counts;
    SideId driving = SideId::Left;
    std::vector<SideRow> rows[2];
};

class ListingPreload {
public:
    // Starts reading both listings (paths as given on the command line), left then
    // right, and then comparing them.
    ListingPreload(const CString& left, const CString& right);
    // Waits for the reads and the comparison.
    ~ListingPreload();
    ListingPreload(const ListingPreload&) = delete;
    ListingPreload& operator=(const ListingPreload&) = delete;

    // Returns once both reads and their comparison are over.
    void Wait();
    // Returns once the side's read is over.
    void WaitFor(SideId side);
    // The side read from path, when it was read whole from a file that is still as it
    // was read; null otherwise (the load reads the file itself). Waits for that side's
    // read only: the left side is handed over while the right side is still read, and
    // the right one while both are compared. Its rows, listing record and flags are
    // the load's to take at once; its records and map stay here until HandOver.
    PreloadedSide* Take(SideId side, const CString& path);
    // Trades the records and map of the side taken with records and map, once no read
    // or comparison uses them any more (the right side's read follows the left side's
    // map, their comparison both sides'). False, nothing traded, when the side was not
    // taken or was handed over already.
    bool HandOver(SideId side, RECORD_LIST_t& records, SIDE_MAP_t& map);
    // The comparison of the two sides, once both were taken and handed over as read
    // and compared; null otherwise (a side was read by the load itself, a read or the
    // comparison failed, or the comparison was dropped). Waits for the comparison.
    PreloadedComparison* TakeComparison();
    // The lists no longer hold the sides read ahead as read: no comparison is offered.
    void DropComparison();

private:
    // alone: nothing is opposite the side when it is loaded.
    void Read(SideId side, bool alone);
    // The two sides' comparison, as the load compares two lists with rows.
    void Compare();
    // The side's read is over, whatever came of it.
    void Finish(SideId side);

    CString paths_[2];
    PreloadedSide sides_[2];
    // Written by the worker before each side's read is over, read by the load after.
    bool compare_[2] = {false, false};
    std::unique_ptr<PreloadedComparison> comparison_;
    bool taken_[2] = {false, false};
    bool handedOver_[2] = {false, false};
    bool dropped_ = false;
    std::mutex lock_;
    std::condition_variable finished_;
    bool done_[2] = {false, false};
    std::thread worker_;
};

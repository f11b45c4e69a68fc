// Letting go of a load off the user's path. A side read again would otherwise give
// back every line's texts, record, map entry and row one block at a time while the
// user waits: at a million lines that is some 200 ms a side. What is handed off here
// is let go of by one release thread instead, in the order handed off, a piece at a
// time, and only while no load is being read: a read and the release thread taking
// and giving blocks of the one heap at once would slow the read down more than the
// release saves.
//
// This is safe because what is handed off is no longer reachable from the side it
// left, the texts it shares with the other side (or with the new load) are counted
// atomically, and the small-block heap takes and gives blocks under its lock.
#pragma once

#include "Alignment.h"
#include "EnvironmentCommonDef.h"

#include <memory>
#include <vector>

// Anything whose destructor does the letting go.
class ReleasedLoad {
public:
    virtual ~ReleasedLoad() = default;
    // Lets go of a piece; true when what is left goes with the destructor.
    virtual bool ReleaseSome() { return true; }
};

// Destroys load on the release thread (at once where no thread can run, or once the
// program is ending).
void ReleaseLater(std::unique_ptr<ReleasedLoad> load);
// Hands off rows, their tags with them; rows is left empty.
void ReleaseRows(std::vector<SideRow>& rows);
// Hands off a side's map and records; both are left empty, the map without a table.
void ReleaseSide(SIDE_MAP_t& map, RECORD_LIST_t& records);
// Returns once everything handed off so far is destroyed. Not while a ReleaseHold
// is alive on the calling thread.
void WaitForReleases();
// What has been handed off and is not destroyed yet.
int PendingReleases();

// While one is alive the release thread lets go of nothing (past the piece it is at):
// what is handed off waits. A read holds one from start to end; a test, to look at a
// reload with its old load still held.
class ReleaseHold {
public:
    ReleaseHold();
    ~ReleaseHold();
    ReleaseHold(const ReleaseHold&) = delete;
    ReleaseHold& operator=(const ReleaseHold&) = delete;
};

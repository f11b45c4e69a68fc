#include "LoadRelease.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <utility>

namespace {

// A piece: about a millisecond of giving blocks back, so a read that starts waits no
// longer for the release thread to step aside.
constexpr int kPiece = 4096;

class ReleasedRows : public ReleasedLoad {
public:
    explicit ReleasedRows(std::vector<SideRow>&& rows) : rows_(std::move(rows)) {}
    ~ReleasedRows() override
    {
        for (SideRow& row : rows_)
            delete row.tag;
    }
    bool ReleaseSome() override
    {
        for (int n = 0; n < kPiece && !rows_.empty(); ++n) {
            delete rows_.back().tag;
            rows_.pop_back();
        }
        return rows_.empty();
    }

private:
    std::vector<SideRow> rows_;
};

class ReleasedSide : public ReleasedLoad {
public:
    ReleasedSide(SIDE_MAP_t& map, RECORD_LIST_t& records)
    {
        map_.Swap(map);
        records_.Swap(records);
    }
    bool ReleaseSome() override
    {
        int n = 0;
        for (; n < kPiece && !records_.IsEmpty(); ++n)
            records_.RemoveAt(records_.GetHeadPosition());
        for (; n < kPiece && !map_.IsEmpty(); ++n)
            map_.RemoveKey(map_.PGetFirstAssoc()->key);
        return records_.IsEmpty() && map_.IsEmpty();
    }

private:
    SIDE_MAP_t map_;
    RECORD_LIST_t records_;
};

// Reads under way (and tests' holds); no thread is made for them.
std::atomic<int> g_holds{0};

// The queue and its thread. Made once and never destroyed: a load handed off while
// the program's statics go away is still let go of (at once). At exit the queue is
// emptied first, so the thread is never cut off in the middle of giving blocks back
// (it would leave the heap's lock taken).
class Releaser {
public:
    Releaser()
    {
        ::InitializeCriticalSection(&lock_);
        work_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        idle_ = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
        if (work_ && idle_)
            // It needs little stack: the room is only reserved, not committed.
            thread_ =
                ::CreateThread(nullptr, 64 * 1024, &Releaser::Run, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    }

    void Add(std::unique_ptr<ReleasedLoad> load)
    {
        ::EnterCriticalSection(&lock_);
        bool queued = thread_ && !closed_;
        if (queued) {
            queue_.push_back(std::move(load));
            ::ResetEvent(idle_);
        }
        ::LeaveCriticalSection(&lock_);
        if (queued)
            ::SetEvent(work_);
        // Otherwise load goes here and now.
    }

    void Wait()
    {
        if (thread_)
            ::WaitForSingleObject(idle_, INFINITE);
    }

    int Pending()
    {
        ::EnterCriticalSection(&lock_);
        int pending = static_cast<int>(queue_.size());
        ::LeaveCriticalSection(&lock_);
        return pending;
    }

    void Wake()
    {
        if (thread_)
            ::SetEvent(work_);
    }

    // From exit on, loads go at once; what is queued is let go of first.
    void Close()
    {
        ::EnterCriticalSection(&lock_);
        closed_ = true;
        g_holds = 0;
        ::LeaveCriticalSection(&lock_);
        if (thread_) {
            ::SetEvent(work_);
            Wait();
        }
    }

private:
    static DWORD WINAPI Run(void* self)
    {
        static_cast<Releaser*>(self)->Loop();
        return 0;
    }

    void Loop()
    {
        for (;;) {
            ::WaitForSingleObject(work_, INFINITE);
            for (;;) {
                ::EnterCriticalSection(&lock_);
                if (queue_.empty())
                    ::SetEvent(idle_);
                // A hold's end wakes the thread again.
                if (queue_.empty() || g_holds.load() > 0) {
                    ::LeaveCriticalSection(&lock_);
                    break;
                }
                ReleasedLoad* load = queue_.front().get();
                ::LeaveCriticalSection(&lock_);
                if (!load->ReleaseSome())
                    continue;
                ::EnterCriticalSection(&lock_);
                std::unique_ptr<ReleasedLoad> done = std::move(queue_.front());
                queue_.pop_front();
                ::LeaveCriticalSection(&lock_);
            }
        }
    }

    CRITICAL_SECTION lock_;
    HANDLE work_ = nullptr;
    HANDLE idle_ = nullptr;
    HANDLE thread_ = nullptr;
    std::deque<std::unique_ptr<ReleasedLoad>> queue_;
    bool closed_ = false;
};

// Made at the first hand-off: a program that never reads a side again runs no thread.
std::atomic<Releaser*> g_releaser{nullptr};

void CloseReleaser() { g_releaser.load()->Close(); }

Releaser& TheReleaser()
{
    static Releaser* releaser = [] {
        auto* made = new Releaser();
        g_releaser = made;
        std::atexit(CloseReleaser);
        return made;
    }();
    return *releaser;
}

} // namespace

void ReleaseLater(std::unique_ptr<ReleasedLoad> load)
{
    if (load)
        TheReleaser().Add(std::move(load));
}

void ReleaseRows(std::vector<SideRow>& rows)
{
    if (rows.empty())
        return;
    ReleaseLater(std::make_unique<ReleasedRows>(std::move(rows)));
    rows.clear();
}

void ReleaseSide(SIDE_MAP_t& map, RECORD_LIST_t& records)
{
    if (map.IsEmpty() && records.IsEmpty()) {
        map.RemoveAll();
        return;
    }
    ReleaseLater(std::make_unique<ReleasedSide>(map, records));
}

void WaitForReleases()
{
    if (Releaser* releaser = g_releaser.load())
        releaser->Wait();
}

int PendingReleases()
{
    Releaser* releaser = g_releaser.load();
    return releaser ? releaser->Pending() : 0;
}

ReleaseHold::ReleaseHold() { ++g_holds; }

ReleaseHold::~ReleaseHold()
{
    if (--g_holds == 0) {
        if (Releaser* releaser = g_releaser.load())
            releaser->Wake();
    }
}

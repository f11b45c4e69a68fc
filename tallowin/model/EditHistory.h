// What Undo and Redo of the lists' edits go back and forth through: each edit leaves
// the state from before it, under the edit's name ("Delete"), and Undo gives that
// state back while it keeps the state it replaces for Redo. A new edit drops what
// could be redone.
//
// A state can be large (a side of a million lines), so the history is bounded twice:
// by the number of steps and by what the states it keeps hold in all (State::Held(),
// the rows and records of the state). The oldest steps go first, those to undo before
// those to redo; the step just made always stays, so the last edit can be undone
// whatever its size.
#pragma once

#include "CString.h"

#include <cstddef>
#include <deque>
#include <utility>

template <class State> class EditHistory {
public:
    explicit EditHistory(size_t steps = 100, size_t held = 4000000) : steps_(steps), heldLimit_(held) {}

    // An edit named what has changed the state; before is the state it replaced.
    void Push(const CString& what, State before)
    {
        redo_.clear();
        undo_.push_back({what, std::move(before)});
        Bound(undo_);
    }
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the edit Undo (Redo) takes back (does again); empty when none.
    CString UndoName() const { return undo_.empty() ? CString() : undo_.back().what; }
    CString RedoName() const { return redo_.empty() ? CString() : redo_.back().what; }

    // The state Undo (Redo) would give back; null when none.
    const State* NextUndo() const { return undo_.empty() ? nullptr : &undo_.back().state; }
    const State* NextRedo() const { return redo_.empty() ? nullptr : &redo_.back().state; }

    // The state from before the last edit, which now replaces current; false when
    // there is nothing to undo (state left as it is).
    bool Undo(State& current) { return Step(undo_, redo_, current); }
    // The state the last undone edit made, which now replaces current.
    bool Redo(State& current) { return Step(redo_, undo_, current); }
    void Clear()
    {
        undo_.clear();
        redo_.clear();
    }
    // The steps kept, and what their states hold in all.
    size_t Steps() const { return undo_.size() + redo_.size(); }
    size_t Held() const
    {
        size_t held = 0;
        for (const auto* steps : {&undo_, &redo_}) {
            for (const Entry& entry : *steps)
                held += entry.state.Held();
        }
        return held;
    }

private:
    struct Entry {
        CString what;
        State state;
    };
    bool Step(std::deque<Entry>& from, std::deque<Entry>& to, State& current)
    {
        if (from.empty())
            return false;
        Entry entry = std::move(from.back());
        from.pop_back();
        std::swap(entry.state, current);
        to.push_back(std::move(entry));
        Bound(to);
        return true;
    }
    // Drops the oldest steps, never the last one of latest (the step just made).
    void Bound(std::deque<Entry>& latest)
    {
        size_t held = Held();
        auto tooMuch = [&] { return Steps() > 1 && (Steps() > steps_ || held > heldLimit_); };
        for (std::deque<Entry>* steps : {&undo_, &redo_}) {
            while (tooMuch() && steps->size() > (steps == &latest ? 1u : 0u)) {
                held -= steps->front().state.Held();
                steps->pop_front();
            }
        }
    }

    size_t steps_;
    size_t heldLimit_;
    std::deque<Entry> undo_;
    std::deque<Entry> redo_;
};

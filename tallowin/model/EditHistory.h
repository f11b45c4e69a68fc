// What Undo and Redo of the lists' edits go back and forth through: each edit leaves a
// step under its name ("Delete") that takes the state back to what it was before it;
// Undo applies it, which turns it into the step that does the edit again, kept for
// Redo. A new edit drops what could be redone.
//
// A step can be large (a side of a million lines), so the history is bounded twice:
// by the number of steps and by what the steps hold in all (State::Held(), the rows
// and records of the step). The oldest steps go first, those to undo before those to
// redo; the step just made always stays, so the last edit can be undone whatever its
// size.
#pragma once

#include "CString.h"

#include <cstddef>
#include <deque>
#include <utility>

template <class State> class EditHistory {
public:
    explicit EditHistory(size_t steps = 100, size_t held = 4000000) : steps_(steps), heldLimit_(held) {}

    // An edit named what has changed the state; back is the step that undoes it.
    void Push(const CString& what, State back)
    {
        redo_.clear();
        undo_.push_back({what, std::move(back)});
        Bound(undo_);
    }
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the edit Undo (Redo) takes back (does again); empty when none.
    CString UndoName() const { return undo_.empty() ? CString() : undo_.back().what; }
    CString RedoName() const { return redo_.empty() ? CString() : redo_.back().what; }

    // Takes back the last edit: apply(step) applies the step and leaves in it the
    // step that does the edit again. False when there is nothing to undo.
    template <class Apply> bool Undo(Apply apply) { return Step(undo_, redo_, apply); }
    // Does again the edit undone last, the same way.
    template <class Apply> bool Redo(Apply apply) { return Step(redo_, undo_, apply); }
    void Clear()
    {
        undo_.clear();
        redo_.clear();
    }
    // The steps kept, and what they hold in all.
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
    template <class Apply> bool Step(std::deque<Entry>& from, std::deque<Entry>& to, Apply& apply)
    {
        if (from.empty())
            return false;
        Entry entry = std::move(from.back());
        from.pop_back();
        apply(entry.state);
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

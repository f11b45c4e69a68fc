// The steps of Undo and Redo over a state that is a number (and holds as much as it
// says): a step is the number to go back to, and applying it leaves the number it
// replaced.
#include "EditHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Number {
    int value = 0;
    size_t held = 1;
    size_t Held() const { return held; }
    Number& operator=(int v)
    {
        value = v;
        return *this;
    }
    bool operator==(int v) const { return value == v; }
};
void PrintTo(const Number& n, std::ostream* out) { *out << n.value << " (holds " << n.held << ")"; }

bool Undo(EditHistory<Number>& history, Number& state)
{
    return history.Undo([&](Number& step) { std::swap(step, state); });
}
bool Redo(EditHistory<Number>& history, Number& state)
{
    return history.Redo([&](Number& step) { std::swap(step, state); });
}

TEST(EditHistory, UndoAndRedoWalkTheStatesBackAndForthUnderTheirEditsNames)
{
    EditHistory<Number> history;
    Number state;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(Undo(history, state));
    EXPECT_EQ(state, 0);

    // Three edits: 0 -> 1 (Delete), 1 -> 2 (Cut), 2 -> 3 (Move Up).
    const wchar_t* names[] = {L"Delete", L"Cut", L"Move Up"};
    for (int i = 0; i < 3; ++i) {
        history.Push(names[i], state);
        state = i + 1;
    }
    struct Step {
        bool undo;
        bool done;
        int state;
        const wchar_t* undoName;
        const wchar_t* redoName;
    } steps[] = {
        {true, true, 2, L"Cut", L"Move Up"}, {true, true, 1, L"Delete", L"Cut"},   {false, true, 2, L"Cut", L"Move Up"},
        {true, true, 1, L"Delete", L"Cut"},  {true, true, 0, L"", L"Delete"},      {true, false, 0, L"", L"Delete"},
        {false, true, 1, L"Delete", L"Cut"}, {false, true, 2, L"Cut", L"Move Up"}, {false, true, 3, L"Move Up", L""},
        {false, false, 3, L"Move Up", L""},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << n++);
        EXPECT_EQ(s.done, s.undo ? Undo(history, state) : Redo(history, state));
        EXPECT_EQ(state, s.state);
        EXPECT_EQ(CString(s.undoName), history.UndoName());
        EXPECT_EQ(CString(s.redoName), history.RedoName());
    }
}

TEST(EditHistory, ANewEditDropsWhatCouldBeRedoneAndTheOldestGoBeyondTheLimit)
{
    EditHistory<Number> history(2);
    Number state;
    history.Push(L"a", state);
    state = 1;
    history.Push(L"b", state);
    state = 2;
    ASSERT_TRUE(Undo(history, state));
    EXPECT_EQ(state, 1);
    history.Push(L"c", state);
    state = 5;
    EXPECT_FALSE(history.CanRedo());
    history.Push(L"d", state);
    state = 6;
    // Two kept: d (from 5) and c (from 1); a is gone.
    EXPECT_TRUE(Undo(history, state));
    EXPECT_EQ(state, 5);
    EXPECT_TRUE(Undo(history, state));
    EXPECT_EQ(state, 1);
    EXPECT_FALSE(Undo(history, state));
    history.Clear();
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(CString(), history.UndoName());
}

// The states kept hold at most the limit in all, the oldest going first; the step just
// made stays however much it holds.
TEST(EditHistory, WhatTheStatesHoldBoundsTheStepsKept)
{
    EditHistory<Number> history(100, 10);
    Number state;
    auto push = [&](size_t held) {
        Number before = state;
        before.held = held;
        history.Push(L"edit", before);
        state = state.value + 1;
    };
    push(4); // from 0
    push(4); // from 1
    EXPECT_EQ(2u, history.Steps());
    push(4); // from 2: 12 held, the step from 0 goes
    EXPECT_EQ(2u, history.Steps());
    EXPECT_EQ(8u, history.Held());
    push(25); // from 3: more than the limit alone, kept alone
    EXPECT_EQ(1u, history.Steps());
    EXPECT_EQ(25u, history.Held());

    // Undo keeps the state it replaces for Redo: the current one, which holds 1.
    EXPECT_TRUE(Undo(history, state));
    EXPECT_EQ(state, 3);
    EXPECT_EQ(1u, history.Held());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(Redo(history, state));
    EXPECT_EQ(state, 4);

    // An undo whose replaced state is large drops the oldest steps to undo.
    history.Clear();
    state.held = 1;
    push(3); // from 4
    push(3); // from 5
    state.held = 9;
    EXPECT_TRUE(Undo(history, state)); // 6 (holding 9) kept for Redo; the step from 4 goes
    EXPECT_EQ(state, 5);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(Redo(history, state));
    EXPECT_EQ(state, 6);
    EXPECT_EQ(9u, state.held);
}

} // namespace

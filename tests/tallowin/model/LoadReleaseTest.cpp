// Letting go of a load off the caller's path: what is handed off goes on the release
// thread, in order, and the texts it shares with the other side or the new load stay.
#include "LoadRelease.h"

#include "SideFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring Text(const CString& text) { return std::wstring(text.View()); }

struct Destroyed {
    int order;
    DWORD thread;
};

class Probe : public ReleasedLoad {
public:
    Probe(int order, std::vector<Destroyed>& log) : order_(order), log_(log) {}
    ~Probe() override { log_.push_back(Destroyed{order_, ::GetCurrentThreadId()}); }

private:
    int order_;
    std::vector<Destroyed>& log_;
};

std::vector<std::wstring> Lines(int count, const wchar_t* value)
{
    std::vector<std::wstring> lines;
    for (int n = 0; n < count; ++n)
        lines.push_back(L"NAME" + std::to_wstring(n) + L"=" + (n % 3 ? L"same" : value) + std::to_wstring(n));
    return lines;
}

std::vector<std::wstring> RecordLines(const TestSide& side)
{
    std::vector<std::wstring> lines;
    for (POSITION at = side.records.GetHeadPosition(); at;)
        lines.push_back(Text(side.records.GetNext(at).line));
    return lines;
}

TEST(LoadRelease, WhatIsHandedOffGoesOnTheReleaseThreadInOrder)
{
    std::vector<Destroyed> log;
    {
        ReleaseHold hold;
        for (int n = 0; n < 3; ++n)
            ReleaseLater(std::make_unique<Probe>(n, log));
        // Nothing is let go of while held, and nothing on the caller's path.
        EXPECT_EQ(3, PendingReleases());
        EXPECT_TRUE(log.empty());
    }
    WaitForReleases();
    EXPECT_EQ(0, PendingReleases());
    ASSERT_EQ(3u, log.size());
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(n, log[n].order);
        EXPECT_NE(::GetCurrentThreadId(), log[n].thread);
    }
}

TEST(LoadRelease, ASideReadAgainLeavesTheOtherSidesSharedTextsWhole)
{
    const int kLines = 20000;
    TestSide left;
    TestSide right;
    BuildSide(left, Lines(kLines, L"left"));
    BuildSide(right, Lines(kLines, L"right"), left.map);
    const std::vector<std::wstring> rightLines = RecordLines(right);
    {
        ReleaseHold hold;
        ReleaseSide(left.map, left.records);
        // The side is empty at once, its old load waiting for the release thread.
        EXPECT_TRUE(left.map.IsEmpty());
        EXPECT_TRUE(left.records.IsEmpty());
        EXPECT_EQ(1, PendingReleases());
        left.rows.clear();
        left.listing.Clear();
        BuildSide(left, Lines(kLines, L"again"), right.map);
    }
    // The right side's texts, shared with the old left load, are read and copied here
    // while that load is let go of.
    size_t characters = 0;
    for (POSITION at = right.records.GetHeadPosition(); at;) {
        CString copy = right.records.GetNext(at).line;
        characters += copy.View().size();
    }
    WaitForReleases();
    EXPECT_GT(characters, 0u);
    EXPECT_EQ(rightLines, RecordLines(right));
    EXPECT_EQ(Lines(kLines, L"again"), RecordLines(left));
    ASSERT_EQ(kLines, left.map.GetCount());
    EXPECT_EQ(L"NAME1=same1", Text(left.map[L"NAME1"].line));
    EXPECT_EQ(L"NAME3=again3", Text(left.map[L"NAME3"].line));
    EXPECT_EQ(L"NAME3=right3", Text(right.map[L"NAME3"].line));
}

TEST(LoadRelease, RowsHandedOffLeaveTheirListEmptyAndTheirTextsToOthers)
{
    TestSide side;
    BuildSide(side, Lines(1000, L"v"));
    std::vector<SideRow> rows;
    for (const CString& text : side.rows)
        rows.push_back(SideRow{text, RowNameTag(text).release()});
    ReleaseRows(rows);
    EXPECT_TRUE(rows.empty());
    WaitForReleases();
    EXPECT_EQ(L"NAME0=v0", Text(side.rows[0]));
    EXPECT_EQ(L"NAME0=v0", Text(side.records.GetHead().line));

    // Nothing to hand off: nothing waits.
    ReleaseRows(rows);
    SIDE_MAP_t map;
    RECORD_LIST_t records;
    ReleaseSide(map, records);
    EXPECT_EQ(0, PendingReleases());
}

} // namespace

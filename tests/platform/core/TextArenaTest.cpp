// A reader makes a listing's lines and names in a text arena: they are strings like
// any other, the arena's chunks take no block of the heap, and a chunk goes back to
// the system once its arena has moved on and the last string of its texts is gone.
#include "CString.h"
#include "HeapCount.h"
#include "HeldText.h"
#include "StringChanges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

const wchar_t kLine[] = L"Name=Path=C:\\a;C:\\b";
const wchar_t kValue[] = L"Path=C:\\a;C:\\b";
const char kNarrowLine[] = "Name=Path=C:\\a;C:\\b";

bool InArena(const CString& text) { return twcore::ArenaChunkOf(text.TextAddress()) != nullptr; }

} // namespace

TEST(TextArena, TextsAreStringsThatOutliveTheArena)
{
    CString line;
    CString fromWide;
    CString value;
    {
        TextArena arena;
        line = CString(arena, kNarrowLine, static_cast<int>(sizeof(kNarrowLine) - 1));
        fromWide = CString(arena, std::wstring_view(kLine));
        value = line.Mid(5);
        EXPECT_TRUE(InArena(line));
        EXPECT_TRUE(InArena(fromWide));
        EXPECT_NE(line.TextAddress(), fromWide.TextAddress());
        EXPECT_EQ(twtest::HeldAt(line, 5), value.TextAddress()) << "the end still shares the line";
    }
    EXPECT_EQ(kLine, line.str());
    EXPECT_EQ(kLine, fromWide.str());
    EXPECT_EQ(L"Path=C:\\a;C:\\b", value.str());
    EXPECT_EQ(line, fromWide);
    EXPECT_EQ(static_cast<int>(wcslen(kLine)), line.GetLength());

    TextArena arena;
    EXPECT_TRUE(CString(arena, "", 0).IsEmpty());
    EXPECT_FALSE(InArena(CString(arena, std::wstring_view())));
}

TEST(TextArena, AChunkGoesOnceItsArenaMovedOnAndItsLastStringIsGone)
{
    std::vector<CString> texts;
    const void* first = nullptr;
    {
        TextArena arena;
        // About 4 MB of texts: several chunks.
        for (int i = 0; i < 20000; ++i)
            texts.emplace_back(arena, std::wstring(L"VAR_") + std::to_wstring(i) + L"=" + std::wstring(90, L'x'));
        first = texts.front().TextAddress();
        EXPECT_NE(twcore::ArenaChunkOf(first), twcore::ArenaChunkOf(texts.back().TextAddress()));
    }
    for (int i = 0; i < 20000; i += 1999)
        EXPECT_EQ(std::wstring(L"VAR_") + std::to_wstring(i) + L"=" + std::wstring(90, L'x'), texts[i].str());
    CString kept = texts.front().Mid(4);
    const void* last = texts.back().TextAddress();
    texts.clear();
    EXPECT_NE(twcore::ArenaChunkOf(first), nullptr) << "a share of its first text keeps the chunk";
    EXPECT_EQ(twcore::ArenaChunkOf(last), nullptr) << "the last chunk went with its texts";
    EXPECT_EQ(std::wstring(L"0=") + std::wstring(90, L'x'), kept.str());
    kept.Empty();
    EXPECT_EQ(twcore::ArenaChunkOf(first), nullptr);

    // The chunk an arena still fills stays while the arena lives.
    TextArena arena;
    const void* gone = nullptr;
    {
        CString one(arena, std::wstring_view(kLine));
        gone = one.TextAddress();
    }
    EXPECT_NE(twcore::ArenaChunkOf(gone), nullptr);
    arena.Seal();
    EXPECT_EQ(twcore::ArenaChunkOf(gone), nullptr);
}

TEST(TextArena, TextsTakeNoBlockOfTheHeap)
{
    TextArena arena;
    std::vector<CString> texts;
    texts.reserve(10000);
    heapcount::Span making;
    for (int i = 0; i < 10000; ++i)
        texts.emplace_back(arena, kNarrowLine, static_cast<int>(sizeof(kNarrowLine) - 1));
    std::vector<CString> copies(texts.begin(), texts.end());
    EXPECT_LE(making.Taken(), 1u) << "only the copies' vector";
    // A text too long for a chunk goes on the heap.
    std::wstring longText(200000, L'v');
    CString big(arena, longText);
    EXPECT_FALSE(InArena(big));
    EXPECT_EQ(longText, big.str());
}

TEST(TextArena, AChangeReachesOnlyTheStringItIsMadeOn)
{
    TextArena arena;
    for (const StringChange& c : kStringChanges) {
        // On a copy of a text: the text and its other copies and ends keep theirs.
        CString text(arena, std::wstring_view(kValue));
        CString copy = text;
        CString end = text.Mid(5);
        CString changed = text;
        c.apply(changed);
        EXPECT_EQ(c.after, changed.str()) << c.name;
        EXPECT_EQ(kValue, text.str()) << c.name;
        EXPECT_EQ(kValue, copy.str()) << c.name;
        EXPECT_EQ(L"C:\\a;C:\\b", end.str()) << c.name;
        // On the end of a line: the line keeps its text.
        CString line(arena, std::wstring_view(kLine));
        CString value = line.Mid(5);
        c.apply(value);
        EXPECT_EQ(c.after, value.str()) << c.name;
        EXPECT_EQ(kLine, line.str()) << c.name;
        // On a text no other string holds.
        CString alone(arena, std::wstring_view(kValue));
        c.apply(alone);
        EXPECT_EQ(c.after, alone.str()) << c.name;
    }
}

// Writer threads copy and drop rows' texts while the user-interface thread drops the
// records; the chunk goes once, after the last of them.
TEST(TextArena, TextsCopiedAndDroppedOnSeveralThreadsKeepTheirText)
{
    std::vector<CString> lines;
    const void* first = nullptr;
    {
        TextArena arena;
        for (int i = 0; i < 4; ++i)
            lines.emplace_back(arena, std::wstring_view(kLine));
        first = lines[0].TextAddress();
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong, mine = lines[t]] {
            for (int i = 0; i < 20000; ++i) {
                CString copy = mine;
                CString end = copy.Mid(5);
                if (copy != kLine || end != L"Path=C:\\a;C:\\b")
                    ++wrong;
            }
        });
    }
    lines.clear();
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(twcore::ArenaChunkOf(first), nullptr);
}

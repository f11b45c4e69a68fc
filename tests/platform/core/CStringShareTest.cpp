// A record's value is the end of its line, sharing the line's text: whatever is done
// to either string, the other keeps its text, and the end outlives the whole.
#include "CString.h"
#include "StringChanges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

const wchar_t kLine[] = L"Name=Path=C:\\a;C:\\b";
const wchar_t kValue[] = L"Path=C:\\a;C:\\b";

} // namespace

TEST(CStringShare, TheEndOfATextSharesItsCharacters)
{
    const CString line(kLine);
    struct Case {
        const char* how;
        CString end;
    } cases[] = {
        {"Mid", line.Mid(5)},
        {"Mid with a count to the end", line.Mid(5, 99)},
        {"Right", line.Right(14)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.GetString() + 5, c.end.GetString()) << c.how;
        EXPECT_EQ(14, c.end.GetLength()) << c.how;
        EXPECT_EQ(kValue, c.end.str()) << c.how;
        EXPECT_EQ(0, wcscmp(kValue, c.end)) << c.how << ": the end has the whole's final 0";
    }
    // The rest of a string is the string itself; past its end, nothing.
    EXPECT_EQ(line.GetString(), line.Mid(0).GetString());
    EXPECT_TRUE(line.Mid(99).IsEmpty());
    EXPECT_TRUE(line.Right(0).IsEmpty());
}

TEST(CStringShare, AChangeReachesOnlyTheStringItIsMadeOn)
{
    for (const StringChange& c : kStringChanges) {
        // On the end: the whole keeps its text.
        CString line(kLine);
        CString value = line.Mid(5);
        c.apply(value);
        EXPECT_EQ(c.after, value.str()) << c.name;
        EXPECT_EQ(kLine, line.str()) << c.name;
        // On the whole: the end keeps its text.
        CString whole(kValue);
        CString end = whole.Mid(0, 99);
        CString endOfEnd = CString(L"X=" + whole).Mid(2);
        c.apply(whole);
        EXPECT_EQ(c.after, whole.str()) << c.name;
        EXPECT_EQ(kValue, end.str()) << c.name;
        EXPECT_EQ(kValue, endOfEnd.str()) << c.name;
        // On the end of an end, and on a copy of an end.
        CString outer(kLine);
        CString inner = outer.Mid(2).Mid(3);
        CString copy = inner;
        c.apply(copy);
        EXPECT_EQ(c.after, copy.str()) << c.name;
        EXPECT_EQ(kValue, inner.str()) << c.name;
        EXPECT_EQ(kLine, outer.str()) << c.name;
    }
}

TEST(CStringShare, TheEndOutlivesTheWhole)
{
    CString value;
    CString endOfEnd;
    {
        CString line(kLine);
        value = line.Mid(5);
        endOfEnd = value.Mid(5);
        line = L"changed";
    }
    EXPECT_EQ(kValue, value.str());
    EXPECT_EQ(L"C:\\a;C:\\b", endOfEnd.str());
    value.Empty();
    EXPECT_EQ(L"C:\\a;C:\\b", endOfEnd.str());
    EXPECT_EQ(9, endOfEnd.GetLength());
}

// The whole is found from its end by going back to a 0: a whole with a 0 before the
// end gives a copy instead, and a 0 in the end itself is kept.
TEST(CStringShare, ZerosInTheTextAreKept)
{
    const wchar_t text[] = {L'A', 0, L'B', L'=', L'C', 0, L'D'};
    const CString line(text, 7);
    ASSERT_EQ(7, line.GetLength());

    CString afterZero = line.Mid(3);
    EXPECT_NE(line.GetString() + 3, afterZero.GetString()) << "a copy";
    EXPECT_EQ(std::wstring(text + 3, 4), afterZero.str());

    const wchar_t tail[] = {L'N', L'=', L'C', 0, L'D'};
    const CString named(tail, 5);
    CString value = named.Mid(2);
    EXPECT_EQ(named.GetString() + 2, value.GetString()) << "shared";
    EXPECT_EQ(3, value.GetLength());
    EXPECT_EQ(std::wstring(tail + 2, 3), value.str());
    CString valueOfValue = value.Mid(2);
    EXPECT_EQ(std::wstring(1, L'D'), valueOfValue.str());
}

TEST(CStringShare, EndsCompareAndFindAsTheirOwnText)
{
    const CString line(L"A=B=C");
    CString value = line.Mid(2);
    EXPECT_TRUE(value == CString(L"B=C"));
    EXPECT_TRUE(value == L"B=C");
    EXPECT_FALSE(value < CString(L"B=C"));
    EXPECT_EQ(1, value.Find(L'='));
    EXPECT_EQ(-1, value.Find(L'A'));
    EXPECT_EQ(L"B", value.Left(1).str());
    EXPECT_EQ(L"X:B=C", (L"X:" + value).str());
    EXPECT_EQ(L"B=C!", (value + L'!').str());
    EXPECT_EQ(0, value.Compare(L"B=C"));
}

// A string is one pointer to its NUL-terminated characters, so a string passed by
// value (to the log library) is that pointer, the empty string and an end included.
TEST(CStringShare, AStringIsOnePointerToItsCharacters)
{
    static_assert(sizeof(CString) == sizeof(const wchar_t*), "one pointer");
    const CString line(kLine);
    const CString empty;
    const CString value = line.Mid(5);
    for (const CString* s : {&line, &empty, &value}) {
        const wchar_t* bits = nullptr;
        std::memcpy(&bits, s, sizeof bits);
        EXPECT_EQ(s->GetString(), bits);
        EXPECT_EQ(s->str(), std::wstring(bits));
    }
    EXPECT_EQ(L'\0', *static_cast<const wchar_t*>(empty));
}

// Writer threads copy and drop the rows' texts while the user-interface thread drops
// the records that hold the whole lines.
TEST(CStringShare, EndsCopiedOnSeveralThreadsKeepTheirText)
{
    std::vector<CString> ends;
    {
        CString line(kLine);
        for (int i = 0; i < 4; ++i)
            ends.push_back(line.Mid(5));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                CString copy = ends[t];
                CString endOfEnd = copy.Mid(5);
                if (copy != kValue || endOfEnd != L"C:\\a;C:\\b")
                    ++wrong;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    for (const CString& end : ends)
        EXPECT_EQ(kValue, end.str());
}

#include "CString.h"
#include "CException.h"
#include "StringChanges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(CString, FormatUsesWideStringsAndNumbers)
{
    CString s;
    s.Format(L"%s, Line num - %d", L".\\File.cpp", 42);
    EXPECT_EQ(s, L".\\File.cpp, Line num - 42");
    s.AppendFormat(L" %03d", 7);
    EXPECT_EQ(s, L".\\File.cpp, Line num - 42 007");
}

TEST(CString, OutsideTextInAnArgumentIsNotInterpreted)
{
    CString s;
    // The format is scanned once, so percent signs that arrive through an argument are copied as
    // plain characters and take no further arguments.
    s.Format(L"%s", L"100% %s %d");
    EXPECT_EQ(s, L"100% %s %d");
}

TEST(CString, TrimRightKeepsInnerAndLeadingBlanks)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* right;
    } cases[] = {
        {L" C:\\a b.txt  ", L" C:\\a b.txt"},
        {L"\t\r\n", L""},
        {L"", L""},
        {L"x", L"x"},
    };
    for (const auto& c : cases) {
        CString r(c.in);
        EXPECT_EQ(r.TrimRight(), c.right) << c.in;
    }
}

TEST(CString, FindAndSplitAtFirstEquals)
{
    CString line(L"A=B=C");
    int eq = line.Find(L'=');
    ASSERT_EQ(eq, 1);
    EXPECT_EQ(line.Left(eq), L"A");
    EXPECT_EQ(line.Mid(eq + 1), L"B=C");
    // Index 0 is a hit and -1 is the miss, so a caller must compare with -1 and not test the
    // result for truth.
    EXPECT_EQ(CString(L"=abc").Find(L'='), 0);
    EXPECT_EQ(CString(L"abc").Find(L'='), -1);
    EXPECT_EQ(line.Find(L"=C"), 3);
    // The result counts from the start of the string, not from the place where the search began:
    // starting at 2 still gives 3. A start past the end finds nothing.
    EXPECT_EQ(line.Find(L'=', 2), 3);
    EXPECT_EQ(line.Find(L'=', 10), -1);
    EXPECT_EQ(line.ReverseFind(L'='), 3);
}

// Texts are compared and searched several characters at a time (eight, two, one): a
// difference, and the character searched for, at every place of texts of every short
// length.
TEST(CString, EqualityAndFindSeeEveryPlace)
{
    for (int length = 0; length < 40; ++length) {
        std::wstring text;
        for (int i = 0; i < length; ++i)
            text += static_cast<wchar_t>(L'a' + i);
        const CString whole(text.c_str(), length);
        // The same characters in another text, and a share of the end of a longer one.
        const CString longer = CString(L"x=") + whole;
        EXPECT_TRUE(whole == CString(text.c_str(), length)) << length;
        EXPECT_TRUE(whole == longer.Mid(2)) << length;
        EXPECT_FALSE(whole == longer) << length;
        for (int at = 0; at < length; ++at) {
            SCOPED_TRACE(testing::Message() << "length " << length << " at " << at);
            for (wchar_t other : {L'=', static_cast<wchar_t>(text[at] + 0x100), static_cast<wchar_t>(0)}) {
                std::wstring changed = text;
                changed[at] = other;
                const CString different(changed.c_str(), length);
                EXPECT_FALSE(whole == different);
                EXPECT_FALSE(different == whole);
            }
            std::wstring marked = text;
            marked[at] = L'=';
            const CString withEquals(marked.c_str(), length);
            EXPECT_EQ(at, withEquals.Find(L'='));
            EXPECT_EQ(at, withEquals.Find(L'=', at));
            EXPECT_EQ(-1, withEquals.Find(L'=', at + 1));
            // A character whose halves look like "=" beside another is not one.
            marked[at] = static_cast<wchar_t>(0x3D00);
            EXPECT_EQ(-1, CString(marked.c_str(), length).Find(L'='));
            // The end of a text with a NUL before it is a text of its own, as it reads.
            std::wstring withNul = text;
            withNul[at] = L'\0';
            const CString nul(withNul.c_str(), length);
            for (int from = 1; from < length; ++from) {
                const CString end = nul.Mid(from);
                EXPECT_EQ(withNul.substr(static_cast<size_t>(from)), end.str()) << "from " << from;
                EXPECT_EQ(length - from, end.GetLength()) << "from " << from;
            }
        }
    }
}

TEST(CString, SubstringsClampTheirBounds)
{
    CString s(L"abcdef");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Left(99), L"abcdef");
    EXPECT_EQ(s.Mid(4), L"ef");
    EXPECT_EQ(s.Mid(9), L"");
    EXPECT_EQ(s.Mid(2, 99), L"cdef");
    EXPECT_EQ(s.Right(2), L"ef");
    EXPECT_EQ(s.Right(99), L"abcdef");
}

TEST(CString, ReplaceDoublesBackslashes)
{
    CString p(L"C:\\x\\a.txt");
    // Text just put in is not searched again, or doubling would never end. The two backslashes
    // become four, and the next call turns the two pairs back into two single ones.
    EXPECT_EQ(p.Replace(L"\\", L"\\\\"), 2);
    EXPECT_EQ(p, L"C:\\\\x\\\\a.txt");
    EXPECT_EQ(p.Replace(L"\\\\", L"\\"), 2);
    EXPECT_EQ(p, L"C:\\x\\a.txt");
    // An empty search text matches nowhere, so nothing is inserted.
    EXPECT_EQ(p.Replace(L"", L"x"), 0);
}

TEST(CString, CompareIsExactCompareNoCaseIsNot)
{
    EXPECT_NE(CString(L"Path"), CString(L"PATH"));
    EXPECT_EQ(CString(L"Path").CompareNoCase(L"PATH"), 0);
    EXPECT_LT(CString(L"a").Compare(L"b"), 0);
}

TEST(CString, BytesBecomeCharactersOfTheSameCode)
{
    // Each byte becomes one character with no UTF-8 decoding, so the three mark bytes stay in the
    // text: 3 + 3 = 6. The X also ends the last hex escape; a letter from A to F there would be
    // read as part of it.
    CString s("\xEF\xBB\xBFX=1");
    ASSERT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s[0], 0xEF);
    EXPECT_EQ(s[2], 0xBF);
}

TEST(CString, OutOfRangeIndexThrowsPlatformException)
{
    CString s(L"ab");
    try {
        // For a length of 2 the valid indexes are 0 and 1. The exception is thrown as a pointer,
        // so the handler has to release it with Delete.
        s.GetAt(2);
        FAIL() << "no exception";
    } catch (CException* e) {
        wchar_t text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, 256));
        e->Delete();
    }
}

TEST(CString, BufferRoundTrip)
{
    CString s;
    wchar_t* b = s.GetBufferSetLength(10);
    wcscpy(b, L"hello");
    // Without an argument, ReleaseBuffer takes the length from the first 0 in the buffer: 5 here,
    // not the 10 that were asked for.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s, L"hello");
}

// A buffer written whole takes the length asked for and ends there, shorter or longer
// than the text before it, in the string's own block or a new one.
TEST(CString, BufferToOverwriteEndsAtItsLength)
{
    CString s(L"0123456789");
    for (int length : {4, 0, 7, 30, 2}) {
        wchar_t* chars = s.GetBufferToOverwrite(length);
        for (int i = 0; i < length; ++i)
            chars[i] = L'x';
        EXPECT_EQ(s.GetLength(), length);
        EXPECT_EQ(wcslen(s.GetString()), static_cast<size_t>(length));
        EXPECT_EQ(s.str(), std::wstring(static_cast<size_t>(length), L'x'));
    }
}

// Copies share their text until one changes: every change reaches only the string it
// is made on, whichever copy it is and whatever the change.
TEST(CString, ChangingACopyLeavesTheOthersAsTheyWere)
{
    const CString original(L"Path=C:\\a;C:\\b");
    for (const StringChange& c : kStringChanges) {
        CString first = original;
        CString second = first;
        c.apply(second);
        EXPECT_EQ(c.after, second.str()) << c.name;
        EXPECT_EQ(L"Path=C:\\a;C:\\b", first.str()) << c.name;
        EXPECT_EQ(L"Path=C:\\a;C:\\b", original.str()) << c.name;
        // And the other way round: the copy stays when the first one changes.
        CString third = first;
        c.apply(first);
        EXPECT_EQ(c.after, first.str()) << c.name;
        EXPECT_EQ(L"Path=C:\\a;C:\\b", third.str()) << c.name;
    }
}

// The lists' texts are copied on the user-interface thread while writer threads copy
// and drop the same texts.
TEST(CString, CopiesOnSeveralThreadsAtOnceKeepTheText)
{
    const CString shared(L"TEMP=C:\\Users\\me\\AppData\\Local\\Temp");
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CString copy = shared;
                CString other = copy;
                if (i % 3 == 0)
                    other += L'x';
                // Every third pass has changed other by now, and that must not show in copy or in
                // shared.
                if (copy != shared || copy.GetLength() != shared.GetLength())
                    ++wrong;
            }
        });
    }
    // All threads are joined before the count is read, and before the strings they refer to go
    // away.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(L"TEMP=C:\\Users\\me\\AppData\\Local\\Temp", shared.str());
}

// A reader moves each line into its row and reads the next into the same string.
TEST(CString, MovingLeavesTheSourceEmpty)
{
    CString line(L"A=1");
    CString row(std::move(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(L"A=1", row.str());
    CString other(L"B=2");
    row = std::move(other);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(L"B=2", row.str());
    // A string that was moved from can be filled again, and the new text does not reach the row
    // that took the old one.
    other = L"C=3";
    EXPECT_EQ(L"B=2", row.str());
}

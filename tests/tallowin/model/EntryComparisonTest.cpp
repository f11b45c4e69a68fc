#include "EntryComparison.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row as "entry L R state", with "-" for a position that is not there, so a
// whole comparison reads as one line of text in a table.
std::wstring Describe(const EntryComparison& comparison)
{
    static const wchar_t* const states[] = {L"same", L"moved", L"left", L"right"};
    std::wstring text;
    for (const EntryRow& row : comparison.rows) {
        if (!text.empty())
            text += L" | ";
        text += EntryDisplayText(row.entry).str();
        text += L' ';
        text += row.left ? std::to_wstring(row.left) : L"-";
        text += L' ';
        text += row.right ? std::to_wstring(row.right) : L"-";
        text += L' ';
        text += states[static_cast<int>(row.state)];
    }
    return text;
}

struct EntryCase {
    const wchar_t* name;
    const wchar_t* left;
    const wchar_t* right;
    const wchar_t* rows;
    int inBoth, onlyLeft, onlyRight, moved;
};

const EntryCase kCases[] = {
    {L"equal values", L"C:\\a;C:\\b", L"C:\\a;C:\\b", L"C:\\a 1 1 same | C:\\b 2 2 same", 2, 0, 0, 0},
    {L"letter case and one trailing backslash are ignored", L"C:\\Windows;C:\\Tools\\", L"c:\\WINDOWS\\;C:\\tools",
     L"C:\\Windows 1 1 same | C:\\Tools\\ 2 2 same", 2, 0, 0, 0},
    {L"two trailing backslashes are not one", L"C:\\a\\\\", L"C:\\a", L"C:\\a\\\\ 1 - left | C:\\a - 1 right", 0, 1, 1,
     0},
    {L"right-only entries stand where the right value has them", L"A;B;C", L"X;A;Y;B;C;Z",
     L"X - 1 right | A 1 2 same | Y - 3 right | B 2 4 same | C 3 5 same | Z - 6 right", 3, 0, 3, 0},
    {L"left-only entries keep their place", L"A;L;B", L"A;B", L"A 1 1 same | L 2 - left | B 3 2 same", 2, 1, 0, 0},
    {L"an entry out of the shared order has moved", L"A;B;C;D", L"B;C;D;A",
     L"A 1 4 moved | B 2 1 same | C 3 2 same | D 4 3 same", 4, 0, 0, 1},
    {L"two entries swapped: one of them has moved", L"A;B", L"B;A", L"A 1 2 moved | B 2 1 same", 2, 0, 0, 1},
    {L"empty entries match each other in turn", L"a;;b", L"a;;;b",
     L"a 1 1 same | (empty) 2 2 same | (empty) - 3 right | b 3 4 same", 3, 0, 1, 0},
    {L"repeats match the repeats of the other side in order", L"A;B;A", L"A;A", L"A 1 1 same | B 2 - left | A 3 2 same",
     2, 1, 0, 0},
    {L"right-only entries before the first shared one stand just before it", L"L;A;B", L"X;A;B",
     L"L 1 - left | X - 1 right | A 2 2 same | B 3 3 same", 2, 1, 1, 0},
    {L"values without a semicolon are one entry each", L"first", L"second", L"first 1 - left | second - 1 right", 0, 1,
     1, 0},
    {L"two empty values", L"", L"", L"(empty) 1 1 same", 1, 0, 0, 0},
};

TEST(EntryComparison, EntriesAreMatchedPlacedAndMarked)
{
    for (const EntryCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.name).c_str());
        EntryComparison result = CompareEntries(c.left, c.right);
        EXPECT_EQ(Describe(result), c.rows);
        EXPECT_EQ(result.inBoth, c.inBoth);
        EXPECT_EQ(result.onlyLeft, c.onlyLeft);
        EXPECT_EQ(result.onlyRight, c.onlyRight);
        EXPECT_EQ(result.moved, c.moved);
    }
}

// Two long Path values, one reversed in part and with extra entries: every entry of
// both sides appears exactly once, with its positions, and the moved count is the
// smallest that explains the new order.
TEST(EntryComparison, LongValuesKeepEveryEntryOnce)
{
    CString left, right;
    for (int i = 1; i <= 200; ++i) {
        CString entry;
        entry.Format(L"C:\\Program Files\\Tool%03d\\bin", i);
        left += (i > 1 ? L";" : L"") + entry;
    }
    // The right value: entries 1..150 in order, then 200 down to 151 in reverse,
    // with three of its own and the case and a backslash changed on some.
    for (int i = 1; i <= 150; ++i) {
        CString entry;
        entry.Format(i % 10 ? L"C:\\Program Files\\Tool%03d\\bin" : L"c:\\program files\\tool%03d\\BIN\\", i);
        right += (i > 1 ? L";" : L"") + entry;
    }
    for (int i = 200; i >= 151; --i) {
        CString entry;
        entry.Format(L";C:\\Program Files\\Tool%03d\\bin", i);
        right += entry;
    }
    right += L";D:\\one;D:\\two;D:\\three";

    EntryComparison result = CompareEntries(left, right);
    EXPECT_EQ(result.inBoth, 200);
    EXPECT_EQ(result.onlyLeft, 0);
    EXPECT_EQ(result.onlyRight, 3);
    EXPECT_EQ(result.moved, 49); // of 151..200 reversed, one stays in the shared order
    ASSERT_EQ(result.rows.size(), 203u);
    std::vector<int> seenRight(204, 0);
    int nextLeft = 1;
    for (const EntryRow& row : result.rows) {
        if (row.left)
            EXPECT_EQ(row.left, nextLeft++);
        ++seenRight[row.right];
    }
    EXPECT_EQ(nextLeft, 201);
    for (int j = 1; j <= 203; ++j)
        EXPECT_EQ(seenRight[j], 1) << j;
    // The three right-only entries follow the right value's last entry, Tool151.
    EXPECT_EQ(result.rows[150].entry, L"C:\\Program Files\\Tool151\\bin");
    EXPECT_EQ(result.rows[153].entry, L"D:\\three");
    EXPECT_EQ(result.rows[153].state, EntryState::RightOnly);
}

TEST(EntryComparison, TextHasAHeaderARowEachAndTheCounts)
{
    EntryComparison result = CompareEntries(L"C:\\a;;C:\\b", L"C:\\b;C:\\c");
    EXPECT_EQ(EntryComparisonText(result), L"Entry\tLeft\tRight\tState\r\n"
                                           L"C:\\a\t1\t\tleft only\r\n"
                                           L"(empty)\t2\t\tleft only\r\n"
                                           L"C:\\b\t3\t1\tsame\r\n"
                                           L"C:\\c\t\t2\tright only\r\n"
                                           L"In both: 1, only left: 2, only right: 1, moved: 0\r\n");
}

} // namespace

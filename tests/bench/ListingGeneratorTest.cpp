/*
 * Checks generated listing pairs by parsing them independently and comparing the result with the
 * planned counts. Read turns the text of one side into lines, first values and tallies, and
 * Compare matches two such sides by name. The parameterized test runs both over several sizes,
 * while the remaining tests cover seeds, name order and writing to disk.
 */
#include "ListingGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// What a reader of the comparer's kind finds in one side: lines split at CR LF, names
// before the first "=", the first occurrence of a name wins.
struct Side {
    std::vector<std::string> lines;
    std::unordered_map<std::string, std::string> firstValue;
    std::size_t repeated = 0, withoutEquals = 0, emptyLines = 0, highBytes = 0, longestLine = 0;
    std::string lineEndFault; // empty when every line ends with CR LF
    bool forbiddenByte = false;
};

// Stops at the first bad line end and keeps the lines before it, so lineEndFault must be checked
// before the other results are relied on. Empty text gives no lines and no fault.
Side Read(const std::string& text)
{
    Side side;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            side.lineEndFault = "last line has no line end";
            break;
        }
        // The first test keeps text[lf - 1] from reaching before the string when the text begins
        // with LF. An empty line ended by CR LF passes, since its LF is at start + 1.
        if (lf == start || text[lf - 1] != '\r') {
            side.lineEndFault = "bare LF at byte " + std::to_string(lf);
            break;
        }
        side.lines.push_back(text.substr(start, lf - 1 - start));
        start = lf + 1;
    }
    for (const std::string& line : side.lines) {
        side.longestLine = std::max(side.longestLine, line.size());
        // Unsigned bytes are needed for the test above 127. The CR of the line end is already cut
        // off, so one found here is a stray inside the line.
        for (unsigned char b : line) {
            if (b == '\r' || b == 0 || b == 0x1A)
                side.forbiddenByte = true;
            if (b > 127)
                ++side.highBytes;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            ++side.withoutEquals;
            side.emptyLines += line.empty();
            continue;
        }
        // emplace leaves an existing entry alone and reports false, so "a=1" followed by "a=2"
        // keeps "1" and adds one to repeated. Splitting at the first "=" turns "a=b=c" into the
        // value "b=c".
        if (!side.firstValue.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
            ++side.repeated;
    }
    return side;
}

struct Found {
    std::size_t same = 0, different = 0, leftOnly = 0, rightOnly = 0, longValues = 0, hugeValues = 0;
};

// Each distinct name falls into exactly one of same, different, leftOnly and rightOnly. The long
// and huge tallies overlap these groups and must not be added to them.
Found Compare(const Side& left, const Side& right)
{
    Found f;
    for (const auto& [name, value] : left.firstValue) {
        auto other = right.firstValue.find(name);
        if (other == right.firstValue.end()) {
            ++f.leftOnly;
            continue;
        }
        if (other->second == value)
            ++f.same;
        else
            ++f.different;
        // Measuring the shorter value means both sides must reach the length. Two values of 2048
        // bytes count as long; a huge pair needs at least 30001 bytes on each side and must
        // differ.
        std::size_t shorter = std::min(value.size(), other->second.size());
        if (shorter >= 2048 && shorter <= 8192)
            ++f.longValues;
        if (shorter > 30000 && other->second != value)
            ++f.hugeValues;
    }
    for (const auto& entry : right.firstValue)
        f.rightOnly += left.firstValue.count(entry.first) == 0;
    return f;
}

class ListingMix : public testing::TestWithParam<std::size_t> {};

TEST_P(ListingMix, HoldsThePlannedCountsOnBothSides)
{
    const std::size_t n = GetParam();
    const bench::GeneratedListings g = bench::GenerateListings(n, 20240611);
    const bench::ListingCounts planned = bench::PlannedCounts(n);
    const Side left = Read(g.left), right = Read(g.right);

    // Fatal checks, because Read gives up at a bad line end and the counts below would then
    // describe only part of the side.
    ASSERT_EQ(left.lineEndFault, "");
    ASSERT_EQ(right.lineEndFault, "");
    EXPECT_FALSE(left.forbiddenByte);
    EXPECT_FALSE(right.forbiddenByte);
    EXPECT_EQ(left.lines.size(), n);
    EXPECT_EQ(right.lines.size(), n);

    const Found f = Compare(left, right);
    EXPECT_EQ(f.same, planned.same);
    EXPECT_EQ(f.different, planned.different);
    EXPECT_EQ(f.leftOnly, planned.leftOnly);
    EXPECT_EQ(f.rightOnly, planned.rightOnly);
    EXPECT_EQ(f.longValues, planned.longValues);
    EXPECT_EQ(f.hugeValues, planned.hugeValues);
    for (const Side* side : {&left, &right}) {
        EXPECT_EQ(side->repeated, planned.repeated);
        EXPECT_EQ(side->withoutEquals, planned.withoutEquals);
        EXPECT_EQ(side->emptyLines, planned.withoutEquals ? 1u : 0u);
        EXPECT_LT(side->longestLine, 32767u);
    }

    // The generator reports what it made, and it is the documented mix.
    EXPECT_EQ(g.counts.same, planned.same);
    EXPECT_EQ(g.counts.lines, n);
    // For 1000 lines this means 60 left-only, 50 repeated, 20 without "=", 150 different and 4
    // long values. Same names get a tolerance of half a percentage point around 72%.
    if (n >= 1000) {
        EXPECT_EQ(planned.leftOnly, n * 6 / 100);
        EXPECT_EQ(planned.repeated, n * 5 / 100);
        EXPECT_EQ(planned.withoutEquals, n * 2 / 100);
        EXPECT_EQ(planned.different, n * 15 / 100);
        EXPECT_NEAR(double(planned.same) / double(n), 0.72, 0.005);
        EXPECT_EQ(planned.hugeValues, 1u);
        EXPECT_EQ(planned.longValues, n / 250);
        EXPECT_GT(left.highBytes + right.highBytes, 0u);
        EXPECT_GT(left.longestLine, 32000u);
    }
}

// Small sizes round every share down; the side still has exactly N lines.
INSTANTIATE_TEST_SUITE_P(Sizes, ListingMix, testing::Values(0, 1, 19, 20, 99, 100, 1000, 100000));

TEST(ListingGenerator, SameSeedSameBytesOtherSeedOtherListing)
{
    const auto a = bench::GenerateListings(1000, 7);
    const auto b = bench::GenerateListings(1000, 7);
    const auto c = bench::GenerateListings(1000, 8);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_NE(a.left, c.left);
    EXPECT_NE(a.right, c.right);
}

// Compares positions after reducing both sides to the first occurrence of each shared name, so
// one-sided names, repeats and lines without "=" cannot shift the sequences.
TEST(ListingGenerator, SharedNamesKeepNearlyTheLeftOrderOnTheRight)
{
    const auto g = bench::GenerateListings(1000, 3);
    auto namesInOrder = [](const std::string& text, const std::set<std::string>& keep) {
        std::vector<std::string> names;
        std::set<std::string> seen;
        for (const std::string& line : Read(text).lines) {
            std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            std::string name = line.substr(0, eq);
            if (keep.count(name) && seen.insert(name).second)
                names.push_back(name);
        }
        return names;
    };
    std::set<std::string> leftNames, shared;
    for (const auto& entry : Read(g.left).firstValue)
        leftNames.insert(entry.first);
    for (const auto& entry : Read(g.right).firstValue)
        if (leftNames.count(entry.first))
            shared.insert(entry.first);
    const auto left = namesInOrder(g.left, shared), right = namesInOrder(g.right, shared);
    // Equal sizes are required before the loop below indexes both vectors with the same i.
    ASSERT_EQ(left.size(), right.size());
    std::size_t moved = 0;
    // Counts differing positions, not moves: swapping two neighbours adds 2, and carrying a name
    // over a longer distance also counts the names it passes. With 870 shared names the limit is
    // 43, so at most 42 positions may differ.
    for (std::size_t i = 0; i < left.size(); ++i)
        moved += left[i] != right[i];
    EXPECT_GT(moved, 0u);
    EXPECT_LT(moved, left.size() / 20);
}

// Binary mode keeps CR LF untranslated, which a byte comparison needs. A file that cannot be
// opened yields an empty string.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(ListingGenerator, WritesBothSidesByteForByteOverLongerFiles)
{
    const std::filesystem::path left = "generated_left.txt", right = "generated_right.txt";
    const auto big = bench::GenerateListings(2000, 1);
    const auto small = bench::GenerateListings(300, 2);
    // The larger pair goes first, so a writer that failed to truncate would leave old bytes behind
    // the smaller one and break the equality below.
    ASSERT_TRUE(bench::WriteListings(big, left, right));
    ASSERT_TRUE(bench::WriteListings(small, left, right));
    EXPECT_EQ(FileBytes(left), small.left);
    EXPECT_EQ(FileBytes(right), small.right);
    std::filesystem::remove(left);
    std::filesystem::remove(right);
}

// Fails each side in turn, which shows that one good file is not enough for success. The test
// relies on no_such_folder being absent from the working directory. The removals at the end also
// work when a file was never created, since remove then just returns false.
TEST(ListingGenerator, ReportsAFileItCannotWrite)
{
    const auto g = bench::GenerateListings(100, 1);
    EXPECT_FALSE(bench::WriteListings(g, "no_such_folder/left.txt", "right_unwritten.txt"));
    EXPECT_FALSE(bench::WriteListings(g, "left_written.txt", "no_such_folder/right.txt"));
    std::filesystem::remove("left_written.txt");
    std::filesystem::remove("right_unwritten.txt");
}

} // namespace

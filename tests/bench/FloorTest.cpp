// The bench's floor does the comparer's job: on the same two listings it lays out the
// same rows, row for row on both sides, and counts the same names, as the model does.
// A floor that did less would make every ratio to it flatter than it is.
#include "Floor.h"
#include "ListingGenerator.h"
#include "ModelRun.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A side's rows as texts: the floor's record indexes turned back into their lines
// (a filler is the model's filler text), the model's rows as they are.
std::vector<std::wstring> FloorTexts(const bench::FloorSides& sides, int side)
{
    std::vector<std::wstring> texts;
    for (std::int32_t row : sides.rows[side]) {
        if (row < 0) {
            texts.emplace_back(FILLER_ROW_TEXT);
            continue;
        }
        const bench::FloorSides::Record& record = sides.records[side][static_cast<size_t>(row)];
        const char* line = sides.text[side].data() + record.offset;
        std::wstring text;
        for (std::uint32_t i = 0; i < record.length; ++i)
            text += static_cast<wchar_t>(static_cast<unsigned char>(line[i]));
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::wstring> ModelTexts(const bench::ModelSides& model, SideId side)
{
    std::vector<std::wstring> texts;
    for (const SideRow& row : model.RowsOf(side))
        texts.emplace_back(row.text.GetString());
    return texts;
}

// Both programs on the pair; the floor's rows and counts must be the model's.
void ExpectSameLayout(const std::string& left, const std::string& right)
{
    twtest::ScratchFolder folder(L"floor");
    std::wstring leftPath = folder.Write(L"left.txt", left);
    std::wstring rightPath = folder.Write(L"right.txt", right);
    bench::ModelSides model;
    ASSERT_TRUE(model.Load(SideId::Left, leftPath.c_str()));
    ASSERT_TRUE(model.Load(SideId::Right, rightPath.c_str()));
    bench::FloorSides sides;
    bench::FloorResult floor;
    ASSERT_TRUE(bench::RunFloor(leftPath, rightPath, sides, floor));

    EXPECT_EQ(ModelTexts(model, SideId::Left), FloorTexts(sides, 0));
    EXPECT_EQ(ModelTexts(model, SideId::Right), FloorTexts(sides, 1));
    EXPECT_EQ(static_cast<size_t>(model.Counts().same), floor.same);
    EXPECT_EQ(static_cast<size_t>(model.Counts().different), floor.different);
    EXPECT_EQ(static_cast<size_t>(model.Counts().added), floor.added);
    EXPECT_EQ(floor.rows, sides.rows[0].size());
}

struct Pair {
    const char* what;
    const char* left;
    const char* right;
};

const Pair kPairs[] = {
    {"each name opposite its partner, fillers opposite one-sided names", "A=1\r\nB=2\r\nC=3\r\n",
     "A=1\r\nC=4\r\nD=5\r\nE=6\r\n"},
    {"the right side longer: it drives the layout", "X=1\r\n", "Y=1\r\nX=2\r\nZ=3\r\n"},
    {"a repeated name shows its first line again, lines without \"=\" are no rows",
     "A=1\r\nfree text\r\n\r\nA=2\r\nB=1\r\n", "B=1\r\nA=1\r\nC=1\r\nC=2\r\n"},
    {"a value holding \"=\", an empty value, LF line ends and no last line end", "P=a=b\nQ=\nR=1", "Q=\nP=a=b\nR=2\n"},
    {"nothing in common", "A=1\r\nB=2\r\n", "C=1\r\nD=2\r\nE=3\r\n"},
};

class FloorPair : public testing::TestWithParam<Pair> {};

TEST_P(FloorPair, LaysOutTheModelsRows)
{
    SCOPED_TRACE(GetParam().what);
    ExpectSameLayout(GetParam().left, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Pairs, FloorPair, testing::ValuesIn(kPairs));

class FloorGenerated : public testing::TestWithParam<size_t> {};

TEST_P(FloorGenerated, LaysOutTheModelsRowsAndThePlannedCounts)
{
    const size_t lines = GetParam();
    bench::GeneratedListings listings = bench::GenerateListings(lines, 20240601u + lines);
    ExpectSameLayout(listings.left, listings.right);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FloorGenerated, testing::Values(100, 1000, 20000));

} // namespace

// A line both sides have is held once: the second side read shares the first side's
// texts (its record, map entry and row), a name both sides have shares its name, and
// a record's value is the end of its line. Whatever then happens to one side, the
// other keeps its own texts and its comparison.
#include "ViewFixture.h"
#include "HeldText.h"

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

const FILE_INFO_t& MapRecord(ListCtrlEx& list, const wchar_t* name)
{
    SIDE_MAP_t::CPair* pair = list.m_SideMap.PLookup(name);
    static const FILE_INFO_t none;
    return pair ? pair->value : none;
}

const char kLeft[] = "A=1\r\nB=2\r\nL=only left\r\nB=again\r\n";
const char kRight[] = "A=1\r\nB=3\r\nR=only right\r\n";

} // namespace

TEST_F(ViewTest, ALineBothSidesHaveIsHeldOnce)
{
    LoadLeftBytes(kLeft);
    LoadRightBytes(kRight);
    const FILE_INFO_t& leftA = MapRecord(Left(), L"A");
    const FILE_INFO_t& rightA = MapRecord(Right(), L"A");
    EXPECT_EQ(twtest::HeldAt(leftA.line), twtest::HeldAt(rightA.line)) << "the same line";
    EXPECT_EQ(twtest::HeldAt(leftA.name), twtest::HeldAt(rightA.name));
    EXPECT_EQ(twtest::HeldAt(leftA.value), twtest::HeldAt(rightA.value));
    EXPECT_EQ(twtest::HeldAt(rightA.line, 2), twtest::HeldAt(rightA.value)) << "the value is the end of the line";
    EXPECT_EQ(twtest::HeldAt(rightA.line), twtest::HeldAt(View().RecordsOf(SideId::Right).GetHead().line));

    const FILE_INFO_t& leftB = MapRecord(Left(), L"B");
    const FILE_INFO_t& rightB = MapRecord(Right(), L"B");
    EXPECT_EQ(twtest::HeldAt(leftB.name), twtest::HeldAt(rightB.name)) << "a name both sides have";
    EXPECT_EQ(L"B=2", leftB.line.str());
    EXPECT_EQ(L"B=3", rightB.line.str());
    EXPECT_EQ(L"3", rightB.value.str());

    EXPECT_EQ((Texts{L"A=1", L"B=2", L" ", L"L=only left", L"B=2"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L"B=3", L"R=only right", L" ", L"B=3"}), Rows(Right()));
    EXPECT_EQ(ROW_STATE_SAME, rightA.state);
    EXPECT_EQ(ROW_STATE_DIFFERENT, rightB.state);
    EXPECT_EQ(ROW_STATE_NEW, MapRecord(Left(), L"L").state);
    EXPECT_EQ(ROW_STATE_NEW, MapRecord(Right(), L"R").state);
}

TEST_F(ViewTest, ASideReadAgainLeavesTheTextsTheOtherSideShares)
{
    LoadLeftBytes(kLeft);
    LoadRightBytes(kRight);
    // The left side is read anew from another file: the right side's shared texts stay.
    LoadLeftBytes("A=9\r\nB=3\r\n");
    EXPECT_EQ((Texts{L"A=9", L"B=3", L" "}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L"B=3", L"R=only right"}), Rows(Right()));
    EXPECT_EQ(L"A=1", MapRecord(Right(), L"A").line.str());
    EXPECT_EQ(L"1", MapRecord(Right(), L"A").value.str());
    EXPECT_EQ(ROW_STATE_DIFFERENT, MapRecord(Right(), L"A").state);
    EXPECT_EQ(ROW_STATE_SAME, MapRecord(Right(), L"B").state);
    EXPECT_EQ(L"A=1", View().RecordsOf(SideId::Right).GetHead().line.str());

    // And the right side read again shares the new left's texts.
    LoadRightBytes("B=3\r\n");
    EXPECT_EQ(twtest::HeldAt(MapRecord(Left(), L"B").line), twtest::HeldAt(MapRecord(Right(), L"B").line));
    EXPECT_EQ((Texts{L"A=9", L"B=3"}), Rows(Left()));
    EXPECT_EQ((Texts{L" ", L"B=3"}), Rows(Right()));
}

TEST_F(ViewTest, ChangingASharedTextChangesOnlyItsOwnSide)
{
    LoadLeftBytes(kLeft);
    LoadRightBytes(kRight);
    ASSERT_TRUE(Right().Store().SetRowText(0, L"A=changed"));
    EXPECT_EQ(L"A=1", Rows(Left())[0]);
    EXPECT_EQ(L"A=1", MapRecord(Left(), L"A").line.str());
    EXPECT_EQ(L"A=1", MapRecord(Right(), L"A").line.str());

    FILE_INFO_t& rightA = Right().m_SideMap.PLookup(L"A")->value;
    rightA.value += L"0";
    rightA.line.SetAt(0, L'Z');
    EXPECT_EQ(L"10", rightA.value.str());
    EXPECT_EQ(L"Z=1", rightA.line.str());
    EXPECT_EQ(L"1", MapRecord(Left(), L"A").value.str());
    EXPECT_EQ(L"A=1", MapRecord(Left(), L"A").line.str());
    EXPECT_EQ(L"A=1", View().RecordsOf(SideId::Left).GetHead().line.str());
    EXPECT_EQ(L"A=1", View().RecordsOf(SideId::Right).GetHead().line.str());
    EXPECT_EQ(L"A", View().RecordsOf(SideId::Right).GetHead().name.str());

    // The left side emptied: the right keeps every text it shared.
    Left().Store().DeleteAllRows();
    Left().m_SideMap.RemoveAll();
    View().RecordsOf(SideId::Left).RemoveAll();
    EXPECT_EQ((Texts{L"A=changed", L"B=3", L"R=only right", L" ", L"B=3"}), Rows(Right()));
    EXPECT_EQ(L"A=1", View().RecordsOf(SideId::Right).GetHead().line.str());
    EXPECT_EQ(L"1", View().RecordsOf(SideId::Right).GetHead().value.str());
    EXPECT_EQ(L"3", MapRecord(Right(), L"B").value.str());
}

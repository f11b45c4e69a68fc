#include "ViewFixture.h"

using namespace viewtest;

TEST_F(ViewTest, Smoke)
{
    LoadLeftBytes("A=1\r\nB=2\r\nC=3\r\n");
    LoadRightBytes("A=1\r\nC=4\r\nD=5\r\nE=6\r\n");
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"B=2", L"C=3", L" ", L" "}), Rows(Left()));
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L" ", L"C=4", L"D=5", L"E=6"}), Rows(Right()));
    EXPECT_EQ(Rows(Left()), ShownRows(Left()));
}

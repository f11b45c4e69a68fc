// A side's name and its side token, both ways.
#include "SideId.h"

#include "SharedConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(SideId, TheOtherSideAndTheTokens)
{
    static_assert(Other(SideId::Left) == SideId::Right && Other(SideId::Right) == SideId::Left, "two sides");
    constexpr int table[2] = {10, 20};
    static_assert(BySide(table, SideId::Left) == 10 && BySide(table, SideId::Right) == 20, "left first");

    EXPECT_EQ(ID_LEFT_LIST_CTRL, TokenOf(SideId::Left));
    EXPECT_EQ(ID_RIGHT_LIST_CTRL, TokenOf(SideId::Right));

    struct Case {
        const wchar_t* token;
        bool isSide;
        SideId side; // when isSide
        SideId orRight;
    } cases[] = {
        {ID_LEFT_LIST_CTRL, true, SideId::Left, SideId::Left},
        {ID_RIGHT_LIST_CTRL, true, SideId::Right, SideId::Right},
        {nullptr, false, SideId::Left, SideId::Right},
        // A token is its pointer: the same text elsewhere is no side.
        {L"ID_LEFT_LIST_CTRL", false, SideId::Left, SideId::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token ? c.token : L"(null)");
        SideId side = SideId::Left;
        ASSERT_EQ(c.isSide, SideOfToken(c.token, side));
        if (c.isSide) {
            EXPECT_EQ(c.side, side);
        }
        EXPECT_EQ(c.orRight, SideOfTokenOrRight(c.token));
    }
}

} // namespace

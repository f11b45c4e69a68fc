// The value types the environment writers write and keep.
#include "RegistryTypes.h"

#include <gtest/gtest.h>

namespace {

// The two answers belong together: for an existing REG_DWORD the type to write is REG_SZ, just as
// for an absent value, and only TakesTextOver tells that text does not belong there. REG_NONE
// counts as a text type and is kept.
TEST(RegistryTypes, TextTypesAreKeptAndOtherTypesLeftAlone)
{
    struct Case {
        bool exists;
        DWORD existing;
        DWORD written;
        bool takesText;
    } cases[] = {
        {true, REG_SZ, REG_SZ, true},
        {true, REG_EXPAND_SZ, REG_EXPAND_SZ, true},
        {true, REG_NONE, REG_NONE, true},
        {true, REG_DWORD, REG_SZ, false},
        {true, REG_BINARY, REG_SZ, false},
        {true, REG_MULTI_SZ, REG_SZ, false},
        {true, REG_QWORD, REG_SZ, false},
        // An absent value is written as a string whatever type was asked about.
        {false, REG_EXPAND_SZ, REG_SZ, true},
        {false, REG_DWORD, REG_SZ, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exists " << c.exists << ", type " << c.existing);
        EXPECT_EQ(c.written, TypeToWriteOver(c.exists, c.existing));
        EXPECT_EQ(c.takesText, TakesTextOver(c.exists, c.existing));
    }
}

// Anything but a plain string choice matters here too: an empty choice falls back to
// REG_EXPAND_SZ, so the default type is the one whose %NAME% references get expanded.
TEST(RegistryTypes, ANewVariableIsAStringOnlyWhenChosenSo)
{
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), TypeOfChoice(L"REG_SZ"));
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), TypeOfChoice(L"REG_EXPAND_SZ"));
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), TypeOfChoice(L""));
}

} // namespace

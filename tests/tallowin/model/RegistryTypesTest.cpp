// The value types the environment writers write and keep.
#include "RegistryTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(RegistryTypes, TextTypesAreKeptAndOtherTypesLeftAlone)
{
    // The two answers are separate: over an existing REG_DWORD the type is REG_SZ, yet
    // TakesTextOver is false, so the type alone does not say that text may be written there.
    // REG_NONE counts as a text type and is kept.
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

// An empty choice falls to REG_EXPAND_SZ, not to the plain string.
TEST(RegistryTypes, ANewVariableIsAStringOnlyWhenChosenSo)
{
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), TypeOfChoice(L"REG_SZ"));
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), TypeOfChoice(L"REG_EXPAND_SZ"));
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), TypeOfChoice(L""));
}

TEST(RegistryTypes, AKeyMadeToMatchASideLosesOnlyTheTextValuesOutsideTheSkipListThatTheSideLacks)
{
    // The first two are held, matched without regard to case. NUMBER, LIST and BYTES are not text.
    // The unnamed value, Path, temp and programfiles are text and not held, yet stay.
    std::vector<RegistryValue> key = {
        {L"HELD", REG_SZ, StringValueData(L"1")},
        {L"held_other_case", REG_EXPAND_SZ, StringValueData(L"2")},
        {L"GONE", REG_SZ, StringValueData(L"3")},
        {L"GONE_EXPAND", REG_EXPAND_SZ, StringValueData(L"%A%")},
        {L"GONE_NONE", REG_NONE, {}},
        {L"NUMBER", REG_DWORD, {1, 0, 0, 0}},
        {L"LIST", REG_MULTI_SZ, {0, 0}},
        {L"BYTES", REG_BINARY, {1}},
        {L"", REG_SZ, StringValueData(L"default")},
        {L"Path", REG_EXPAND_SZ, StringValueData(L"C:\\")},
        {L"temp", REG_SZ, StringValueData(L"C:\\t")},
        {L"programfiles", REG_SZ, StringValueData(L"C:\\p")},
    };
    // NEW_ON_SIDE is not in the key, so it must not turn up in the result.
    std::vector<CString> held = {L"HELD", L"HELD_OTHER_CASE", L"NEW_ON_SIDE"};
    std::vector<CString> removed = ValuesNotHeld(key, held);
    std::vector<std::wstring> names;
    for (const CString& name : removed)
        names.push_back(name.str());
    // The names come in the key's order, and GONE_NONE is among them because REG_NONE counts as
    // text even without data.
    EXPECT_EQ((std::vector<std::wstring>{L"GONE", L"GONE_EXPAND", L"GONE_NONE"}), names);
    EXPECT_TRUE(ValuesNotHeld({}, held).empty());
    // The five are the three GONE names plus HELD and held_other_case, which nothing protects now.
    EXPECT_EQ(5u, ValuesNotHeld(key, {}).size()) << "with nothing held, every text value outside the skip list";
}

} // namespace

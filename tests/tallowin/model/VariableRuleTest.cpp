// What a writer of variables refuses, and how it says what it did not write.
#include "VariableRule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case goes through RefusalOf and then RefusalText, so the verdict and its wording are held
// together. The table also fixes which rule wins: an empty name with a value of 32,768 characters
// is refused as EmptyName, not as ValueTooLong. An empty value is no reason to refuse.
TEST(VariableRule, ANameMustBeThereWithoutEqualsAndAValueAtMost32767Characters)
{
    // The longest value still accepted. The cases that append one more L"v" have 32,768
    // characters, the shortest length that is refused.
    const std::wstring longest(32767, L'v');
    struct Case {
        std::wstring name;
        std::wstring value;
        VariableRefusal refusal;
        const wchar_t* text;
    } cases[] = {
        {L"TWTEST", L"value", VariableRefusal::None, L""},
        {L"TWTEST", L"", VariableRefusal::None, L""},
        {L"TWTEST", longest, VariableRefusal::None, L""},
        {L"TWTEST", longest + L"v", VariableRefusal::ValueTooLong,
         L"The value of TWTEST is longer than 32,767 characters, the most a variable can hold."},
        {L"", L"value", VariableRefusal::EmptyName,
         L"The variable has no name. Windows can not hold a variable without one."},
        {L"", longest + L"v", VariableRefusal::EmptyName,
         L"The variable has no name. Windows can not hold a variable without one."},
        {L"HOSTILE=N04", L"value", VariableRefusal::NameHoldsEquals,
         L"The name \"HOSTILE=N04\" holds \"=\". Windows can not read such a variable back."},
        {L"=C:", L"C:\\", VariableRefusal::NameHoldsEquals,
         L"The name \"=C:\" holds \"=\". Windows can not read such a variable back."},
        // A name is text, never a format.
        {L"%s%d%n", L"value", VariableRefusal::None, L""},
        {L"%s=%n", L"value", VariableRefusal::NameHoldsEquals,
         L"The name \"%s=%n\" holds \"=\". Windows can not read such a variable back."},
    };
    for (const Case& c : cases) {
        // The trace gives the value's length and not its text, which would put up to 32,768
        // characters into a failure message.
        SCOPED_TRACE(testing::Message() << "name '" << c.name << "', " << c.value.size() << " characters");
        VariableRefusal refusal = RefusalOf(CString(c.name), CString(c.value));
        EXPECT_EQ(static_cast<int>(c.refusal), static_cast<int>(refusal));
        // The text is made from the refusal and the name alone. For None it is empty, even for the
        // name "%s%d%n", and "%s=%n" must come back in the message character for character.
        EXPECT_EQ(std::wstring(c.text), std::wstring(RefusalText(refusal, CString(c.name)).View()));
    }
}

// The number named after the first variable is the count less one: 25 gives "and 24 more". A count
// of 1 drops that part and takes the singular, and 0 gives an empty text, so there is nothing to
// show when every variable was written. The first name "%s" must appear as it stands.
TEST(VariableRule, TheSummaryCountsWhatWasNotWrittenAndNamesTheFirst)
{
    struct Case {
        int count;
        const wchar_t* first;
        const wchar_t* text;
    } cases[] = {
        {0, L"", L""},
        {1, L"PATH", L"1 variable was not written (PATH); see the log"},
        {2, L"PATH", L"2 variables were not written (PATH and 1 more); see the log"},
        {3, L"PATH", L"3 variables were not written (PATH and 2 more); see the log"},
        {25, L"%s", L"25 variables were not written (%s and 24 more); see the log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(std::wstring(c.text), std::wstring(NotWrittenSummary(c.count, c.first).View()));
    }
}

// REG_DWORD and REG_QWORD share one wording. REG_RESOURCE_LIST stands for the types without a
// wording of their own, which must still give a whole sentence.
TEST(VariableRule, AValueThatIsNotTextIsNamedByItsKind)
{
    struct Case {
        DWORD type;
        const wchar_t* text;
    } cases[] = {
        {REG_DWORD, L"TWTEST is a number in the registry, not text."},
        {REG_QWORD, L"TWTEST is a number in the registry, not text."},
        {REG_BINARY, L"TWTEST is binary data in the registry, not text."},
        {REG_MULTI_SZ, L"TWTEST is a list of texts in the registry, not text."},
        {REG_RESOURCE_LIST, L"TWTEST is a value of another kind in the registry, not text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(std::wstring(c.text), std::wstring(NotTextReason(L"TWTEST", c.type).View()));
    }
}

} // namespace

// Names match as Windows matches them: ignoring letter case, one UTF-16 unit at a
// time by the system's upper-case table, as the case-blind ordinal comparison does.
#include "VariableName.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

namespace {

bool OrdinalIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

TEST(VariableName, NamesMatchAsWindowsMatchesThem)
{
    struct Case {
        const char* what;
        std::wstring a, b;
        bool same;
    } cases[] = {
        {"one spelling", L"Path", L"Path", true},
        {"ASCII case", L"Path", L"PATH", true},
        {"ASCII, digits and signs", L"ProgramFiles(x86)", L"PROGRAMFILES(X86)", true},
        {"another letter", L"Path", L"Pith", false},
        {"longer", L"Path", L"Paths", false},
        {"empty", L"", L"", true},
        {"empty and not", L"", L"A", false},
        {"signs are no letters", L"A[", L"A{", false},
        {"e acute", L"caf\u00e9", L"CAF\u00c9", true},
        {"e acute and plain e", L"caf\u00e9", L"CAFE", false},
        {"y diaeresis", L"\u00ff", L"\u0178", true},
        {"sharp s and SS", L"stra\u00dfe", L"STRASSE", false},
        {"sharp s and capital sharp s", L"\u00df", L"\u1e9e", false},
        {"sharp s alone", L"\u00df", L"\u00df", true},
        {"dotted capital I and i", L"\u0130", L"i", false},
        // The table maps no letter beyond ASCII onto an ASCII one: Turkish dotless i
        // and dotted capital I stay letters of their own.
        {"dotless i and I", L"\u0131", L"I", false},
        {"dotless i and i", L"\u0131", L"i", false},
        {"dotted capital I and I", L"\u0130", L"I", false},
        {"Turkish pair in a name", L"D\u0130R", L"d\u0131r", false},
        {"sigma and capital sigma", L"\u03c3", L"\u03a3", true},
        // One unit at a time: final sigma has no capital of its own in the table.
        {"final sigma and capital sigma", L"\u03c2", L"\u03a3", false},
        {"final and inner sigma", L"\u03c2", L"\u03c3", false},
        {"Cyrillic", L"\u043f\u0443\u0442\u044c", L"\u041f\u0423\u0422\u042c", true},
        {"fullwidth letters", L"\uff41", L"\uff21", true},
        {"a surrogate pair stays itself", L"\U00010428", L"\U00010400", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.same, SameName(c.a, c.b));
        EXPECT_EQ(c.same, SameName(c.b, c.a));
        // The platform's own comparison gives the same answer.
        EXPECT_EQ(c.same, OrdinalIgnoringCase(c.a, c.b));
        if (c.same) {
            EXPECT_EQ(NameHash(c.a), NameHash(c.b));
        }
    }
}

// A name's hash is taken two units at a time: over every name of two ASCII units, two
// names hash alike exactly when they are one name.
TEST(VariableName, TwoNamesOfASCIIUnitsHashAlikeWhenTheyAreOneName)
{
    std::map<size_t, std::wstring> byHash;
    std::map<std::wstring, size_t> byFolded;
    int wrong = 0;
    for (wchar_t a = 1; a < 0x80; ++a) {
        for (wchar_t b = 1; b < 0x80; ++b) {
            const wchar_t units[] = {a, b};
            const std::wstring_view name(units, 2);
            const std::wstring folded{FoldNameUnit(a), FoldNameUnit(b)};
            const size_t hash = NameHash(name);
            auto seen = byHash.emplace(hash, folded);
            auto known = byFolded.emplace(folded, hash);
            if ((seen.first->second != folded || known.first->second != hash) && ++wrong < 10)
                ADD_FAILURE() << "name " << std::hex << static_cast<unsigned>(a) << " " << static_cast<unsigned>(b);
        }
    }
    EXPECT_EQ(0, wrong);
}

// Every unit folds to the one the platform's comparison takes it for, and two
// neighbouring units compare in the order of what they fold to.
TEST(VariableName, EveryUnitFoldsAsThePlatformComparesIt)
{
    int wrong = 0;
    for (unsigned unit = 1; unit < 0x10000; ++unit) {
        const wchar_t c = static_cast<wchar_t>(unit);
        const wchar_t folded = FoldNameUnit(c);
        if (!OrdinalIgnoringCase(std::wstring_view(&c, 1), std::wstring_view(&folded, 1)) && ++wrong < 10)
            ADD_FAILURE() << "unit " << std::hex << unit << " folds to " << static_cast<unsigned>(folded);
        if (unit + 1 < 0x10000) {
            const wchar_t next = static_cast<wchar_t>(unit + 1);
            const bool same = folded == FoldNameUnit(next);
            if (same != OrdinalIgnoringCase(std::wstring_view(&c, 1), std::wstring_view(&next, 1)) && ++wrong < 10)
                ADD_FAILURE() << "units " << std::hex << unit << " and " << unit + 1;
        }
    }
    EXPECT_EQ(0, wrong);
}

} // namespace

// Names match as Windows matches them: ignoring letter case, one UTF-16 unit at a
// time by the system's upper-case table, as the case-blind ordinal comparison does.
#include "VariableName.h"

#include "EnvironmentCommonDef.h"

#include "LogFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

bool OrdinalIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// Two names and whether they are one variable's.
struct NameCase {
    const char* what;
    std::wstring a, b;
    bool same;
};
const NameCase kNameCases[] = {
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
    {"one character", L"x", L"X", true},
    {"e acute first", L"\u00e9t\u00e9", L"\u00c9T\u00c9", true},
    {"o diaeresis in an even name", L"J\u00f6rg=", L"J\u00d6RG=", true},
    // A capital above 255 for a letter below: a character is no byte.
    {"y diaeresis and the low byte of its capital", L"\u00ff", L"\u0078", false},
    {"y diaeresis in a pair", L"a\u00ff", L"A\u0178", true},
    {"sharp s and S S of one length", L"\u00dfS", L"SS", false},
    {"a character above 255 with a letter's low byte", L"J\u00f6rg", L"J\u01f6rg", false},
    {"a character above 255 with a capital's low byte", L"\u00e9", L"\u01c9", false},
    {"every Latin-1 letter", L"\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00ea\u00eb\u00ec\u00ed",
     L"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00ca\u00cb\u00cc\u00cd", true},
    {"multiplication and division signs", L"\u00d7", L"\u00f7", false},
};

TEST(VariableName, NamesMatchAsWindowsMatchesThem)
{
    for (const NameCase& c : kNameCases) {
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

namespace {

// A name's two holdings: a byte a character in an arena, as a listing's names are held,
// and wide on the heap.
struct BothHeld {
    CString narrow;
    CString wide;
};
BothHeld HoldBoth(TextArena& arena, const std::wstring& name)
{
    return BothHeld{CString(arena, std::wstring_view(name)), CString(name.c_str(), static_cast<int>(name.size()))};
}

// A listing's names are held narrow: each matches and hashes as the same name held
// wide, whatever the other name's holding.
TEST(VariableName, ANameHeldNarrowMatchesAndHashesAsHeldWide)
{
    TextArena arena;
    int narrowNames = 0;
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.what);
        // A name with a character above 255 is held wide both ways.
        const BothHeld a = HoldBoth(arena, c.a);
        const BothHeld b = HoldBoth(arena, c.b);
        narrowNames += a.narrow.IsNarrow() + b.narrow.IsNarrow();
        for (const CString* x : {&a.narrow, &a.wide}) {
            EXPECT_EQ(NameHash(std::wstring_view(c.a)), NameHash(x->Text())) << "narrow " << x->IsNarrow();
            for (const CString* y : {&b.narrow, &b.wide}) {
                SCOPED_TRACE(testing::Message() << "narrow " << x->IsNarrow() << " and " << y->IsNarrow());
                EXPECT_EQ(c.same, SameName(x->Text(), y->Text()));
                EXPECT_EQ(c.same, SameName(y->Text(), x->Text()));
                EXPECT_EQ(c.same, NameKeyTraits::Equal(*x, *y));
                if (c.same)
                    EXPECT_EQ(NameHash(x->Text()), NameHash(y->Text()));
            }
        }
    }
    EXPECT_GT(narrowNames, 30);
}

// Over every name of one or two characters from 1 to 255, and of three with the
// last a pair's tail: held narrow, a name hashes as held wide, and matches another
// exactly when their wide forms match.
TEST(VariableName, EveryShortNarrowNameHashesAndMatchesAsItsWideForm)
{
    TextArena arena;
    int wrong = 0;
    for (unsigned a = 1; a < 256; ++a) {
        const wchar_t one[] = {static_cast<wchar_t>(a)};
        const CString narrowOne(arena, std::wstring_view(one, 1));
        for (unsigned b = 1; b < 256; ++b) {
            const wchar_t units[] = {static_cast<wchar_t>(a), static_cast<wchar_t>(b), L'e'};
            for (size_t length : {size_t(2), size_t(3)}) {
                const std::wstring_view wide(units, length);
                const CString narrow(arena, wide);
                if ((!narrow.IsNarrow() || NameHash(narrow.Text()) != NameHash(wide)) && ++wrong < 10)
                    ADD_FAILURE() << "hash of " << std::hex << a << " " << b << " of length " << length;
            }
            const wchar_t other[] = {static_cast<wchar_t>(b)};
            const CString narrowOther(arena, std::wstring_view(other, 1));
            const bool same = SameName(std::wstring_view(one, 1), std::wstring_view(other, 1));
            if ((SameName(narrowOne.Text(), narrowOther.Text()) != same ||
                 SameName(narrowOne.Text(), twcore::Chars(std::wstring_view(other, 1))) != same) &&
                ++wrong < 10)
                ADD_FAILURE() << "names " << std::hex << a << " and " << b;
        }
    }
    EXPECT_EQ(0, wrong);
}

// A side map's keys are the names its listing holds narrow: every spelling of a name,
// held as it may be, finds its entry; a name spelt otherwise finds none; and no look-up
// widens a key.
TEST(VariableName, ASideMapOfNarrowKeysFindsThemByAnySpelling)
{
    TextArena arena;
    SIDE_MAP_t map;
    const std::string keys[] = {"Path",
                                "caf\xE9",
                                "J\xF6rg",
                                "x",
                                "\xFF",
                                "PROGRAMFILES(X86)",
                                "stra\xDF"
                                "e"};
    std::vector<std::string> all(std::begin(keys), std::end(keys));
    // Enough names for the table to grow as they come.
    for (int i = 0; i < 2000; ++i)
        all.push_back("VAR_" + std::to_string(i) + (i % 2 ? "\xE9" : "_X"));
    for (const std::string& key : all) {
        const CString name(arena, key.data(), static_cast<int>(key.size()));
        ASSERT_TRUE(name.IsNarrow());
        map[name].name = name;
    }
    ASSERT_EQ(static_cast<INT_PTR>(all.size()), map.GetCount());
    const long widened = twcore::WidenedTexts();

    struct Case {
        std::wstring asked;
        const char* key; // the key found, null for none
    } cases[] = {
        {L"Path", "Path"},
        {L"PATH", "Path"},
        {L"path", "Path"},
        {L"CAF\u00c9", "caf\xE9"},
        {L"Caf\u00e9", "caf\xE9"},
        {L"CAFE", nullptr},
        {L"J\u00d6RG", "J\xF6rg"},
        {L"J\u01f6rg", nullptr},
        {L"X", "x"},
        {L"\u0178", "\xFF"},
        {L"\u00ff", "\xFF"},
        {L"programfiles(x86)", "PROGRAMFILES(X86)"},
        {L"STRASSE", nullptr},
        {L"STRA\u00dfE", "stra\xDF"
                         "e"},
        {L"var_1\u00c9", "VAR_1\xE9"},
        {L"var_1999\u00c9", "VAR_1999\xE9"},
        {L"VAR_1998_x", "VAR_1998_X"},
        {L"VAR_1998\u00e9", nullptr},
        {L"VAR_2000_X", nullptr},
        {L"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.asked));
        const std::wstring expected = c.key ? twtest::Widen(c.key) : std::wstring();
        auto check = [&](const SIDE_MAP_t::CPair* entry, const char* how) {
            if (!c.key) {
                EXPECT_EQ(nullptr, entry) << how;
                return;
            }
            ASSERT_NE(nullptr, entry) << how;
            EXPECT_EQ(expected, entry->key.str()) << how;
            EXPECT_EQ(expected, entry->value.name.str()) << how;
        };
        const CString wide(c.asked.c_str(), static_cast<int>(c.asked.size()));
        const CString narrow(arena, std::wstring_view(c.asked));
        check(map.PLookup(c.asked.c_str()), "PLookup");
        check(map.PLookupText(std::wstring_view(c.asked)), "PLookupText by wide characters");
        check(map.PLookupText(narrow.Text()), "PLookupText by the name as held");
        check(map.PLookupText(wide.Text(), NameHash(narrow.Text())), "PLookupText with the narrow name's hash");
        check(map.PLookupText(narrow.Text(), NameHash(std::wstring_view(c.asked))),
              "PLookupText with the wide name's hash");
        for (const CString* asked : {&wide, &narrow}) {
            FILE_INFO_t found;
            EXPECT_EQ(c.key != nullptr, map.Lookup(*asked, found) != FALSE) << "Lookup, narrow " << asked->IsNarrow();
            if (c.key)
                EXPECT_EQ(expected, found.name.str());
        }
        FILE_INFO_t found;
        EXPECT_EQ(c.key != nullptr, map.Lookup(c.asked.c_str(), found) != FALSE) << "Lookup by characters";
    }
    EXPECT_EQ(widened, twcore::WidenedTexts()) << "a look-up widens no key";
    for (const SIDE_MAP_t::CPair* entry = map.PGetFirstAssoc(); entry; entry = map.PGetNextAssoc(entry))
        ASSERT_TRUE(entry->key.IsNarrow());
}

} // namespace

// A text made in an arena is held a byte a character when every character fits: asked
// anything, such a string answers as the same text held wide does, its ends share it,
// and only what asks for wide characters makes a wide copy, for that string alone.
#include "CException.h"
#include "CString.h"
#include "ChildProcess.h"
#include "HeapCount.h"
#include "HeldText.h"
#include "LogFile.h"
#include "StringChanges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using twtest::Widen;

CString Narrow(TextArena& arena, const std::string& bytes)
{
    return CString(arena, bytes.data(), static_cast<int>(bytes.size()));
}

// The texts asked: ASCII, Latin-1, a name or a value empty, one character, and texts
// long enough to be compared several characters at a step, with a tail.
const std::string kTexts[] = {
    "Path=C:\\a;C:\\b",
    "J\xF6rg=\xE9",
    "=start",
    "end=",
    "x",
    "\xFF",
    "ABCDEFG",
    "ABCDEFGH",
    "SEVENTEEN_CHARS=1",
    "LONGER_NAME_\xC0\xC1\xC2=value with \xE9 and \xFF and more",
};

// A result as one line of text, so the answers on both holdings compare as a whole.
std::wstring Describe(const CString& s)
{
    std::wstring line = L"\"" + s.str() + L"\" length " + std::to_wstring(s.GetLength());
    if (s.IsEmpty())
        line += L" empty";
    // Its wide characters, through a copy of its own.
    const CString copy(s);
    const std::wstring viewed(copy.View());
    if (viewed != s.str())
        line += L" viewed as \"" + viewed + L"\"";
    if (std::wcslen(copy.GetString()) != static_cast<size_t>(s.GetLength()))
        line += L" ends at " + std::to_wstring(std::wcslen(copy.GetString()));
    return line;
}
std::wstring Describe(int n) { return std::to_wstring(n); }
std::wstring Describe(bool b) { return b ? L"true" : L"false"; }
int Sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

struct Operation {
    std::string name;
    std::function<std::wstring(const CString&)> run;
};

// Every question asked of a text of length characters (its wide form text): each
// index, each bound and each position just past them.
std::vector<Operation> OperationsOn(const std::wstring& text, TextArena& arena)
{
    const int length = static_cast<int>(text.size());
    std::vector<Operation> ops;
    auto add = [&ops](std::string name, std::function<std::wstring(const CString&)> run) {
        ops.push_back(Operation{std::move(name), std::move(run)});
    };
    add("GetLength", [](const CString& s) { return Describe(s.GetLength()); });
    add("IsEmpty", [](const CString& s) { return Describe(s.IsEmpty()); });
    add("str", [](const CString& s) { return s.str(); });
    add("View", [](const CString& s) { return std::wstring(s.View()); });
    add("GetString", [](const CString& s) { return std::wstring(s.GetString()); });
    add("operator const wchar_t*", [](const CString& s) {
        const wchar_t* chars = s;
        return std::wstring(chars) + L" / " + std::to_wstring(std::wcslen(chars));
    });
    for (int i = -1; i <= length; ++i) {
        add("GetAt " + std::to_string(i), [i](const CString& s) {
            try {
                return Describe(static_cast<int>(s.GetAt(i))) + L" " + Describe(static_cast<int>(s[i]));
            } catch (CException* e) {
                e->Delete();
                return std::wstring(L"thrown");
            }
        });
    }
    const int starts[] = {-1, 0, 1, length / 2, length - 1, length, length + 3};
    // A character above 255 whose low byte is a character of the texts is no such
    // character.
    const wchar_t chars[] = {L'=', L'a', L'x', text.front(), text.back(), 0xE9, 0x1E9, 0x100, 0x13D, 0xFF, 0};
    for (wchar_t ch : chars) {
        add("ReverseFind " + std::to_string(ch), [ch](const CString& s) { return Describe(s.ReverseFind(ch)); });
        for (int start : starts) {
            add("Find " + std::to_string(ch) + " from " + std::to_string(start),
                [ch, start](const CString& s) { return Describe(s.Find(ch, start)); });
        }
    }
    const std::wstring subs[] = {
        L"=",       L"C:",     L"\u00e9", L"",         L"zz",
        L"J\u00f6", L"\u01e9", text,      text + L"!", text.substr(static_cast<size_t>(length / 2))};
    for (const std::wstring& sub : subs) {
        for (int start : starts) {
            add("Find text from " + std::to_string(start),
                [sub, start](const CString& s) { return Describe(s.Find(sub.c_str(), start)); });
        }
    }
    add("Find null", [](const CString& s) { return Describe(s.Find(static_cast<const wchar_t*>(nullptr))); });
    for (int count = -1; count <= length + 1; ++count) {
        add("Left " + std::to_string(count), [count](const CString& s) { return Describe(s.Left(count)); });
        add("Right " + std::to_string(count), [count](const CString& s) { return Describe(s.Right(count)); });
        add("Mid " + std::to_string(count), [count](const CString& s) { return Describe(s.Mid(count)); });
        for (int first : starts) {
            add("Mid " + std::to_string(first) + " " + std::to_string(count),
                [first, count](const CString& s) { return Describe(s.Mid(first, count)); });
        }
    }
    // Compared with other texts, each given narrow, wide and as characters.
    std::wstring upper = text;
    for (wchar_t& ch : upper)
        ch = static_cast<wchar_t>(std::towupper(ch));
    std::vector<std::wstring> others = {text, upper,    text + L"!", text.substr(0, static_cast<size_t>(length - 1)),
                                        L"",  L"other", L"\u0100"};
    // The same length with one character changed: in its low byte, and above 255
    // with the same low byte.
    for (int i = 0; i < length; ++i) {
        for (wchar_t change : {wchar_t(1), wchar_t(0x100)}) {
            std::wstring other = text;
            other[static_cast<size_t>(i)] = static_cast<wchar_t>(other[static_cast<size_t>(i)] ^ change);
            if (other[static_cast<size_t>(i)] != 0)
                others.push_back(other);
        }
    }
    for (size_t o = 0; o < others.size(); ++o) {
        const std::wstring other = others[o];
        const std::string which = " other " + std::to_string(o);
        const CString wide(other);
        const CString narrow(arena, std::wstring_view(other));
        add("== wide" + which, [wide](const CString& s) { return Describe(s == wide) + Describe(wide == s); });
        add("!= wide" + which, [wide](const CString& s) { return Describe(s != wide) + Describe(wide != s); });
        add("== narrow" + which, [narrow](const CString& s) { return Describe(s == narrow) + Describe(narrow == s); });
        add("!= narrow" + which, [narrow](const CString& s) { return Describe(s != narrow) + Describe(narrow != s); });
        add("== characters" + which,
            [other](const CString& s) { return Describe(s == other.c_str()) + Describe(other.c_str() == s); });
        add("!= characters" + which,
            [other](const CString& s) { return Describe(s != other.c_str()) + Describe(other.c_str() != s); });
        add("Compare" + which, [other](const CString& s) { return Describe(Sign(s.Compare(other.c_str()))); });
        add("CompareNoCase" + which,
            [other](const CString& s) { return Describe(Sign(s.CompareNoCase(other.c_str()))); });
        add("<" + which, [wide](const CString& s) { return Describe(s < wide) + Describe(wide < s); });
    }
    add("Compare null", [](const CString& s) { return Describe(Sign(s.Compare(nullptr))); });
    add("+", [](const CString& s) { return Describe(s + L"!") + Describe(L"!" + s) + Describe(s + s); });
    return ops;
}

} // namespace

TEST(NarrowText, ATextHeldNarrowAnswersAsTheSameTextHeldWide)
{
    TextArena arena;
    for (const std::string& bytes : kTexts) {
        const std::wstring text = Widen(bytes);
        SCOPED_TRACE(testing::PrintToString(text));
        const CString wide(text);
        // Made from its bytes, as an 8-bit file is read, and from its wide characters.
        const CString narrows[] = {Narrow(arena, bytes), CString(arena, std::wstring_view(text))};
        for (const CString& narrow : narrows)
            ASSERT_TRUE(narrow.IsNarrow());
        for (const Operation& op : OperationsOn(text, arena)) {
            SCOPED_TRACE(op.name);
            const std::wstring expected = op.run(CString(wide));
            for (const CString& narrow : narrows) {
                // On a copy: what widens widens that copy alone.
                EXPECT_EQ(expected, op.run(CString(narrow)));
            }
        }
        for (const CString& narrow : narrows)
            EXPECT_TRUE(narrow.IsNarrow()) << "asking a copy left the text as held";
    }
}

// The end of a narrow text is a share of it, the rest of it is a copy; both are right
// after the whole and the arena are gone.
TEST(NarrowText, TheEndOfANarrowTextSharesIt)
{
    const std::string bytes = "J\xF6rg=C:\\\xE9t\xE9";
    const std::wstring text = Widen(bytes);
    const int length = static_cast<int>(text.size());
    std::vector<std::pair<CString, std::wstring>> kept;
    {
        TextArena arena;
        const CString line = Narrow(arena, bytes);
        ASSERT_TRUE(line.IsNarrow());
        for (int first = 1; first < length; ++first) {
            SCOPED_TRACE(first);
            const std::wstring end = text.substr(static_cast<size_t>(first));
            const CString ends[] = {line.Mid(first), line.Mid(first, length - first), line.Mid(first, length),
                                    line.Right(length - first)};
            for (const CString& share : ends) {
                EXPECT_TRUE(share.IsNarrow());
                EXPECT_EQ(twtest::HeldAt(line, first), share.TextAddress());
                EXPECT_EQ(length - first, share.GetLength());
                EXPECT_EQ(end, share.str());
                kept.emplace_back(share, end);
            }
            // An end of an end shares the whole too.
            const CString endOfEnd = line.Mid(1).Mid(first - 1);
            EXPECT_EQ(twtest::HeldAt(line, first), endOfEnd.TextAddress());
            // A part that stops short of the end is a text of its own.
            const CString part = line.Mid(first - 1, 1);
            EXPECT_NE(twtest::HeldAt(line, first - 1), part.TextAddress());
            EXPECT_EQ(text.substr(static_cast<size_t>(first - 1), 1), part.str());
            const CString left = line.Left(first);
            EXPECT_EQ(text.substr(0, static_cast<size_t>(first)), left.str());
            kept.emplace_back(part, part.str());
            kept.emplace_back(left, left.str());
        }
        // The whole is the text itself.
        EXPECT_EQ(line.TextAddress(), line.Mid(0).TextAddress());
        EXPECT_EQ(line.TextAddress(), line.Left(length).TextAddress());
        EXPECT_EQ(line.TextAddress(), line.Right(length).TextAddress());
        EXPECT_TRUE(line.Mid(length).IsEmpty());
        EXPECT_TRUE(line.Right(0).IsEmpty());
    }
    for (const auto& [share, end] : kept) {
        EXPECT_EQ(end, share.str());
        EXPECT_EQ(end, std::wstring(CString(share).GetString()));
    }
}

namespace {

// Changes beyond the ones every string takes, on a Latin-1 text with white space at
// its end.
const wchar_t kLatinValue[] = L"J\u00d6RG=\u00c9 \t ";
const StringChange kLatinChanges[] = {
    {"TrimRight", [](CString& s) { s.TrimRight(); }, L"J\u00d6RG=\u00c9"},
    {"MakeLower", [](CString& s) { s.MakeLower(); }, L"j\u00f6rg=\u00e9 \t "},
    {"SetAt a Latin-1 letter", [](CString& s) { s.SetAt(1, L'\u00f6'); }, L"J\u00f6RG=\u00c9 \t "},
    {"SetAt a character above 255", [](CString& s) { s.SetAt(0, L'\u0100'); }, L"\u0100\u00d6RG=\u00c9 \t "},
    {"Replace by a character above 255", [](CString& s) { s.Replace(L'\u00c9', L'\u01e9'); }, L"J\u00d6RG=\u01e9 \t "},
    {"+= a character above 255", [](CString& s) { s += L'\u0100'; }, L"J\u00d6RG=\u00c9 \t \u0100"},
    {"+= a narrow text", [](CString& s) { s += CString(s).Mid(5); }, L"J\u00d6RG=\u00c9 \t \u00c9 \t "},
    {"GetBufferSetLength and ReleaseBuffer",
     [](CString& s) {
         wchar_t* chars = s.GetBufferSetLength(3);
         chars[2] = L'\u00ff';
         s.ReleaseBuffer();
     },
     L"J\u00d6\u00ff"},
    {"GetBufferSetLength longer",
     [](CString& s) {
         s.GetBufferSetLength(12);
         s.ReleaseBuffer();
     },
     L"J\u00d6RG=\u00c9 \t "},
};

} // namespace

// A change made on a copy of a narrow text, or on its end, reaches that string alone:
// the text, its other copies and its ends keep it as held, narrow, where it was.
TEST(NarrowText, AChangeReachesOnlyTheStringItIsMadeOn)
{
    struct Set {
        const wchar_t* value;
        const StringChange* changes;
        size_t count;
    } sets[] = {
        {L"Path=C:\\a;C:\\b", kStringChanges, std::size(kStringChanges)},
        {kLatinValue, kLatinChanges, std::size(kLatinChanges)},
    };
    TextArena arena;
    for (const Set& set : sets) {
        const std::wstring value = set.value;
        for (size_t i = 0; i < set.count; ++i) {
            const StringChange& c = set.changes[i];
            SCOPED_TRACE(c.name);
            const CString text(arena, std::wstring_view(value));
            ASSERT_TRUE(text.IsNarrow());
            const void* held = text.TextAddress();
            const CString copy = text;
            const CString end = text.Mid(5);
            CString changed = text;
            c.apply(changed);
            EXPECT_EQ(c.after, changed.str());
            EXPECT_EQ(c.after, std::wstring(changed.GetString()));
            for (const CString* kept : {&text, &copy}) {
                EXPECT_TRUE(kept->IsNarrow());
                EXPECT_EQ(held, kept->TextAddress());
                EXPECT_EQ(value, kept->str());
                EXPECT_EQ(static_cast<int>(value.size()), kept->GetLength());
            }
            EXPECT_TRUE(end.IsNarrow());
            EXPECT_EQ(twtest::HeldAt(text, 5), end.TextAddress());
            EXPECT_EQ(value.substr(5), end.str());

            // On the end of a line: the line keeps its text.
            const std::wstring lineText = L"Name=" + value;
            const CString line(arena, std::wstring_view(lineText));
            CString changedEnd = line.Mid(5);
            ASSERT_TRUE(changedEnd.IsNarrow());
            c.apply(changedEnd);
            EXPECT_EQ(c.after, changedEnd.str());
            EXPECT_TRUE(line.IsNarrow());
            EXPECT_EQ(lineText, line.str());
            EXPECT_EQ(value, line.Mid(5).str());
        }
    }
}

// Only a text whose every character lies from 1 to 255, and short enough for an arena's
// chunk, is held narrow; any other is held wide, and right.
TEST(NarrowText, OnlyATextOfCharactersFrom1To255IsHeldNarrow)
{
    const std::string longBytes = [] {
        std::string bytes;
        for (int i = 0; i < 40000; ++i)
            bytes += static_cast<char>(1 + i % 255);
        return bytes;
    }();
    const std::string fits = longBytes.substr(0, 30000);
    const std::wstring aboveInside = L"Name=caf\u00e9\u0100\u00ff";
    struct Case {
        const char* what;
        std::function<CString(TextArena&)> make;
        std::wstring text;
        bool narrow;
    } cases[] = {
        {"ASCII bytes", [](TextArena& a) { return Narrow(a, "A=1"); }, L"A=1", true},
        {"Latin-1 characters", [](TextArena& a) { return CString(a, std::wstring_view(L"\u00ff\u0001=\u00e9")); },
         L"\u00ff\u0001=\u00e9", true},
        {"held characters", [](TextArena& a) { return CString(a, twcore::Chars("J\xF6rg", 4)); }, L"J\u00f6rg", true},
        {"held wide characters",
         [](TextArena& a) { return CString(a, twcore::Chars(std::wstring_view(L"J\u00f6rg"))); }, L"J\u00f6rg", true},
        {"30,000 bytes", [&fits](TextArena& a) { return Narrow(a, fits); }, Widen(fits), true},
        {"a character above 255", [&](TextArena& a) { return CString(a, std::wstring_view(aboveInside)); }, aboveInside,
         false},
        {"a character above 255 first", [](TextArena& a) { return CString(a, std::wstring_view(L"\u0100ABCDEFGHIJ")); },
         L"\u0100ABCDEFGHIJ", false},
        {"a character above 255 past eight",
         [](TextArena& a) { return CString(a, std::wstring_view(L"ABCDEFGHIJ\u0100")); }, L"ABCDEFGHIJ\u0100", false},
        {"a 0 among the bytes", [](TextArena& a) { return CString(a, "A\0B=1", 5); }, std::wstring(L"A\0B=1", 5),
         false},
        {"a 0 among the characters", [](TextArena& a) { return CString(a, std::wstring_view(L"ABCDEFGHI\0K", 11)); },
         std::wstring(L"ABCDEFGHI\0K", 11), false},
        {"40,000 bytes", [&longBytes](TextArena& a) { return Narrow(a, longBytes); }, Widen(longBytes), false},
        {"40,000 characters", [&longBytes](TextArena& a) { return CString(a, std::wstring_view(Widen(longBytes))); },
         Widen(longBytes), false},
    };
    TextArena arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString s = c.make(arena);
        EXPECT_EQ(c.narrow, s.IsNarrow());
        EXPECT_EQ(static_cast<int>(c.text.size()), s.GetLength());
        EXPECT_EQ(c.text, s.str());
        EXPECT_EQ(c.text, std::wstring(CString(s).View()));
        EXPECT_EQ(c.text.back(), s.GetAt(s.GetLength() - 1));
        EXPECT_EQ(static_cast<int>(c.text.find(L'=')), s.Find(L'='));
        EXPECT_TRUE(s == CString(c.text));
        EXPECT_EQ(c.text.substr(1), CString(s).Mid(1).str());
    }
}

// A narrow text is widened for a string when the string is first asked for its wide
// characters, once, and for nothing else; the copy goes with its string.
TEST(NarrowText, AStringWidensItsTextOnceAndOnlyWhenAskedForWideCharacters)
{
    TextArena arena;
    const std::string bytes = "J\xF6rg=C:\\\xE9t\xE9";
    const std::wstring text = Widen(bytes);
    CString s = Narrow(arena, bytes);
    const CString other = Narrow(arena, bytes);
    const CString wide(text);
    const long before = twcore::WidenedTexts();
    {
        heapcount::Span asking;
        EXPECT_EQ(static_cast<int>(text.size()), s.GetLength());
        EXPECT_FALSE(s.IsEmpty());
        EXPECT_EQ(L'\u00f6', s.GetAt(1));
        EXPECT_EQ(L'\u00f6', s[1]);
        EXPECT_TRUE(twcore::SameChars(s.Text(), twcore::Chars(std::wstring_view(text))));
        EXPECT_TRUE(s == other);
        EXPECT_TRUE(s == wide);
        EXPECT_FALSE(s != other);
        EXPECT_FALSE(wide != s);
        EXPECT_EQ(4, s.Find(L'='));
        EXPECT_EQ(8, s.Find(L'\u00e9', 1));
        EXPECT_EQ(-1, s.Find(L'\u01e9'));
        EXPECT_TRUE(twcore::SameChars(s.Text(), wide.Text()));
        EXPECT_EQ(8u, twcore::FindChar(s.Text(), L'\u00e9'));
        const CString copy = s;
        const CString end = s.Mid(5);
        const CString right = s.Right(3);
        EXPECT_EQ(L"t\u00e9", end.Mid(4).str());
        EXPECT_EQ(L"\u00e9t\u00e9", right.str());
        EXPECT_EQ(before, twcore::WidenedTexts()) << "nothing asked for wide characters";
        EXPECT_EQ(0u, asking.Taken()) << "nothing took a block of the heap";
    }
    const CString copy = s;
    {
        heapcount::Span widening;
        const wchar_t* chars = s.GetString();
        EXPECT_EQ(1u, widening.Taken()) << "one wide copy";
        EXPECT_EQ(before + 1, twcore::WidenedTexts());
        EXPECT_EQ(text, chars);
    }
    EXPECT_FALSE(s.IsNarrow());
    EXPECT_TRUE(copy.IsNarrow()) << "the copy made before keeps the narrow text";
    const wchar_t* first = s.GetString();
    EXPECT_EQ(first, s.GetString());
    EXPECT_EQ(text, std::wstring(s.View()));
    EXPECT_EQ(before + 1, twcore::WidenedTexts()) << "asked again, the string has its wide copy";
    // A copy of the widened string shares its wide text.
    CString later = s;
    EXPECT_EQ(first, later.GetString());
    EXPECT_EQ(before + 1, twcore::WidenedTexts());
    EXPECT_TRUE(s == copy);
    EXPECT_EQ(text, std::wstring(copy.View()));
    EXPECT_EQ(before + 2, twcore::WidenedTexts()) << "the other copy widens its own";
    {
        heapcount::Span dropping;
        s.Empty();
        EXPECT_EQ(0u, dropping.Given()) << "the later copy still holds the wide text";
        later.Empty();
        EXPECT_EQ(1u, dropping.Given()) << "the wide copy goes with its last string";
    }
}

// A text compared with characters given as such is compared as it is held.
TEST(NarrowText, AComparisonWithCharactersWidensNoText)
{
    TextArena arena;
    const CString s = Narrow(arena, "J\xF6rg=\xE9");
    const long before = twcore::WidenedTexts();
    EXPECT_TRUE(s == L"J\u00f6rg=\u00e9");
    EXPECT_TRUE(L" " != s);
    EXPECT_FALSE(s != L"J\u00f6rg=\u00e9");
    EXPECT_EQ(0, s.Compare(L"J\u00f6rg=\u00e9"));
    EXPECT_GT(0, s.Compare(L"J\u00f6rg=\u01e9"));
    EXPECT_EQ(before, twcore::WidenedTexts());
    EXPECT_TRUE(s.IsNarrow());
}

namespace {

// A fault in a child ends it at once with code 3, saying where, instead of waiting
// for a debugger.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* fault)
{
    std::fprintf(stderr, "fault %08lx at %p reading %p\n", fault->ExceptionRecord->ExceptionCode,
                 fault->ExceptionRecord->ExceptionAddress,
                 fault->ExceptionRecord->NumberParameters > 1
                     ? reinterpret_cast<void*>(fault->ExceptionRecord->ExceptionInformation[1])
                     : nullptr);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Several threads widen copies of one narrow text, each its own, and all of them one
// string they share, taken as const, which the copies outlive: its text is let go of
// by one of them while the others may still be reading it.
TW_CHILD_ROUTINE(WidenOneTextOnFourThreads)
{
    ::SetUnhandledExceptionFilter(EndOnFault);
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>(i % 7 ? 'a' + i % 26 : 0xE9);
    const std::wstring expected = Widen(bytes);
    constexpr int kThreads = 4;
    int wrong = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<CString> copies;
        std::unique_ptr<const CString> shared;
        const void* held = nullptr;
        {
            TextArena arena;
            CString text = Narrow(arena, bytes);
            if (!text.IsNarrow())
                return 2;
            held = text.TextAddress();
            copies.assign(kThreads, text);
            shared = std::make_unique<const CString>(std::move(text));
        }
        std::atomic<int> ready{0};
        std::atomic<int> bad{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, mine = std::move(copies[t])]() mutable {
                ++ready;
                while (ready.load() < kThreads) {
                }
                if (std::wstring_view(mine.GetString()) != expected)
                    ++bad;
                mine.Empty();
                const wchar_t* seen = shared->GetString();
                if (std::wcslen(seen) != expected.size() || expected != seen)
                    ++bad;
                if (shared->View() != expected || shared->GetLength() != static_cast<int>(expected.size()))
                    ++bad;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        wrong += bad.load();
        if (shared->IsNarrow() || shared->str() != expected)
            ++wrong;
        shared.reset();
        if (twcore::ArenaChunkOf(held))
            ++wrong; // the text's chunk outlived its strings
    }
    return wrong == 0 ? 0 : 1;
}

} // namespace

TEST(NarrowText, ThreadsWideningOneTextAtOnceAllSeeItsCharacters)
{
    EXPECT_EQ(0, twtest::RunChild(L"WidenOneTextOnFourThreads"));
}

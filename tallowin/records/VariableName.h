// How variable names match: as Windows matches them, ignoring letter case. Windows
// compares two names one UTF-16 unit at a time after mapping each unit through the
// system's upper-case table (the case-blind ordinal comparison), so "Path" and "PATH"
// are one variable, as are "é" and "É" or "σ", "ς" and "Σ", while "ß" and "SS" stay
// two. Every look-up of a name goes through these functions: the side maps, the
// comparison, the alignment and the commands that find a row by its name.
#pragma once

#include "CString.h"

#include <cstddef>
#include <string_view>

namespace twnames {
// The upper-case table's answer for a unit beyond ASCII.
wchar_t FoldWide(wchar_t unit);
} // namespace twnames

// The unit a name's unit stands for when names are matched.
inline wchar_t FoldNameUnit(wchar_t unit)
{
    if (unit < 0x80)
        return static_cast<unsigned>(unit - L'a') < 26u ? static_cast<wchar_t>(unit - (L'a' - L'A')) : unit;
    return twnames::FoldWide(unit);
}

namespace twnames {
// SameName for two names of one length spelt otherwise.
bool SameFolded(std::wstring_view a, std::wstring_view b);
bool SameFolded(twcore::Chars a, twcore::Chars b);
} // namespace twnames

// True when a and b are one variable's name. Most names asked for are spelt as
// stored: those take one comparison of the units, and none when both are one text
// (a name both sides share).
inline bool SameName(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    return twcore::SameChars(a, b) || twnames::SameFolded(a, b);
}
// The same for names held narrow or wide (a listing's names are held narrow).
inline bool SameName(twcore::Chars a, twcore::Chars b)
{
    if (a.size() != b.size())
        return false;
    return twcore::SameChars(a, b) || twnames::SameFolded(a, b);
}

// A hash of a name that is equal for every spelling of it; nothing is allocated.
size_t NameHash(std::wstring_view name);
// The same hash of a name held narrow or wide.
size_t NameHash(twcore::Chars name);

// The key rule of a map of names (the side maps): every spelling of a name finds the
// entry, which keeps the spelling it was added with.
struct NameKeyTraits {
    static size_t Hash(std::wstring_view text) { return NameHash(text); }
    static size_t Hash(twcore::Chars text) { return NameHash(text); }
    static size_t Hash(const CString& key) { return NameHash(key.Text()); }
    static size_t Hash(const wchar_t* key) { return NameHash(View(key)); }
    static bool Equal(const CString& stored, const CString& key) { return SameName(stored.Text(), key.Text()); }
    static bool Equal(const CString& stored, const wchar_t* key)
    {
        return SameName(stored.Text(), twcore::Chars(View(key)));
    }
    static bool Equal(const CString& stored, std::wstring_view key)
    {
        return SameName(stored.Text(), twcore::Chars(key));
    }
    static bool Equal(const CString& stored, twcore::Chars key) { return SameName(stored.Text(), key); }
    static std::wstring_view View(const wchar_t* key) { return key ? std::wstring_view(key) : std::wstring_view(); }
};

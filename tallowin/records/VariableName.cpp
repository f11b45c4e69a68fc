#include "VariableName.h"

#include "CMap.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The system's upper-case mapping of every UTF-16 unit, made on first use. The
// invariant locale's plain upper-casing is the table the case-blind ordinal
// comparison uses; surrogate halves are no letters and map to themselves.
class FoldTable {
public:
    FoldTable() : units_(0x10000)
    {
        for (size_t unit = 0; unit < units_.size(); ++unit)
            units_[unit] = static_cast<wchar_t>(unit);
        Map(0x80, 0xD800);
        Map(0xE000, 0x10000);
    }
    wchar_t operator[](wchar_t unit) const { return units_[unit]; }

private:
    void Map(size_t from, size_t to)
    {
        int length = static_cast<int>(to - from);
        std::vector<wchar_t> upper(static_cast<size_t>(length));
        int mapped = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &units_[from], length, upper.data(),
                                     length, nullptr, nullptr, 0);
        // One unit gives one unit; a table that did not map keeps the ASCII rule only.
        if (mapped == length)
            std::copy(upper.begin(), upper.end(), units_.begin() + static_cast<std::ptrdiff_t>(from));
    }
    std::vector<wchar_t> units_;
};

} // namespace

namespace twnames {

wchar_t FoldWide(wchar_t unit)
{
    static const FoldTable table;
    return table[unit];
}

} // namespace twnames

bool twnames::SameFolded(std::wstring_view a, std::wstring_view b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldNameUnit(a[i]) != FoldNameUnit(b[i]))
            return false;
    }
    return true;
}

bool twnames::SameFolded(twcore::Chars a, twcore::Chars b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        const wchar_t x = a[i];
        const wchar_t y = b[i];
        if (x != y && FoldNameUnit(x) != FoldNameUnit(y))
            return false;
    }
    return true;
}

namespace {

// Two units of a name as the hash takes them, the first in the low half.
std::uint32_t PairAt(const wchar_t* units)
{
    std::uint32_t pair;
    std::memcpy(&pair, units, sizeof pair);
    return pair;
}
std::uint32_t PairAt(const unsigned char* units)
{
    return static_cast<std::uint32_t>(units[0]) | (static_cast<std::uint32_t>(units[1]) << 16);
}

// FNV-1a over the folded units, two a step, spread as the map spreads every hash: the
// same for a name held narrow as held wide.
template <class Unit> size_t HashOfUnits(const Unit* units, size_t length)
{
    std::uint32_t hash = 2166136261u;
    size_t i = 0;
    for (; i + 1 < length; i += 2) {
        std::uint32_t pair = PairAt(units + i);
        if ((pair & 0xFF80FF80u) == 0) {
            // Two ASCII units folded at once: a half from 'a' to 'z' loses 0x20.
            const std::uint32_t lower = (pair + 0x001F001Fu) & ~(pair + 0x00050005u) & 0x00800080u;
            pair -= lower >> 2;
        } else {
            pair = static_cast<std::uint32_t>(FoldNameUnit(units[i])) |
                   (static_cast<std::uint32_t>(FoldNameUnit(units[i + 1])) << 16);
        }
        hash = (hash ^ pair) * 16777619u;
    }
    if (i < length)
        hash = (hash ^ static_cast<std::uint32_t>(FoldNameUnit(units[i]))) * 16777619u;
    return twcore::MixHash(hash);
}

} // namespace

size_t NameHash(twcore::Chars name)
{
    return name.narrow ? HashOfUnits(name.Bytes(), name.size()) : HashOfUnits(name.Wide(), name.size());
}

size_t NameHash(std::wstring_view name) { return HashOfUnits(name.data(), name.size()); }

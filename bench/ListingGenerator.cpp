/*
 * Builds a pair of synthetic name=value listings whose differences are known beforehand, and
 * writes them out. PlannedCounts fixes how many lines of each kind there are, so a caller can
 * check a comparison without the text. GenerateListings makes the shared and one-sided variables
 * to match, and BuildSide lays each side out over shuffled slots. The random choices are all drawn
 * from one Random passed by reference, so adding, dropping or moving a draw changes what is
 * generated after it.
 */
#include "ListingGenerator.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

namespace bench {
namespace {

// splitmix64: tiny, fast and fully specified, so a seed means the same listing
// whichever compiler built the generator.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. bound-1; the slight bias of the modulo does not matter for test data.
    std::size_t Below(std::size_t bound) { return bound ? static_cast<std::size_t>(Next() % bound) : 0; }

    // Both ends are included: Between(1, 19) adds 0 to 18 to 1. high must not be below low, since
    // the difference is unsigned and would wrap.
    std::size_t Between(std::size_t low, std::size_t high) { return low + Below(high - low + 1); }

    bool OneIn(std::size_t n) { return Below(n) == 0; }

    template <typename T> const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

    template <typename T> void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(i)]);
    }

private:
    std::uint64_t state_;
};

const std::vector<std::string> kNameStems = {
    "Path",    "APPDATA",  "TOOL",  "JavaHome", "PYTHON",  "Node",    "BUILD",    "Config", "CACHE",   "Sdk",
    "SERVICE", "UserData", "VCPKG", "Gradle",   "ANDROID", "Qt",      "PERL5LIB", "GoRoot", "MSBuild", "TEMP",
    "Cargo",   "WIX",      "Proxy", "DOTNET",   "Vendor",  "LICENSE", "LogDir",   "HOME",
};

const std::vector<std::string> kNameMiddles = {
    "HOME", "Dir", "ROOT", "Path", "OPTS", "Level", "BIN", "Share", "CFG", "Version",
};

const std::vector<std::string> kVendors = {
    "Contoso", "Fabrikam", "Northwind", "Tailspin", "Litware", "Adatum", "Wingtip", "Proseware",
};

const std::vector<std::string> kProducts = {
    "Build Tools", "SDK", "Runtime", "Compiler", "Tools", "Studio", "Shared", "Agent",
};

// Latin-1 letters: the listing is 8-bit text, one byte per character (\337 is sharp s,
// written in octal so that the "e" after it is no hex digit of it).
const std::vector<std::string> kPeople = {
    "J\xF6rg", "Ren\xE9", "M\xFCller", "Stra\337e", "Ana", "Bo", "kim.lee", "svc_build",
};

const std::vector<std::string> kFreeText = {
    "Generated environment listing",
    "REM values below were captured by hand",
    "   indented text without a separator",
    "---- section ----",
    "Note: next block copied from another machine",
};

std::string Number(std::size_t value) { return std::to_string(value); }

std::string PathValue(Random& random)
{
    switch (random.Below(3)) {
    case 0:
        return "C:\\Program Files\\" + random.Pick(kVendors) + "\\" + random.Pick(kProducts) + " " +
               Number(random.Between(1, 19)) + "." + Number(random.Below(10)) + "\\bin";
    case 1: return "C:\\Users\\" + random.Pick(kPeople) + "\\AppData\\Local\\" + random.Pick(kVendors);
    default: return "D:\\" + random.Pick(kVendors) + "\\" + random.Pick(kProducts) + "\\" + Number(random.Below(1000));
    }
}

std::string ShortValue(Random& random)
{
    switch (random.Below(6)) {
    case 0: return Number(random.Below(100000));
    case 1: return random.Pick(kVendors);
    case 2: { // a search list
        std::string value = PathValue(random);
        for (std::size_t n = random.Between(1, 5); n > 0; --n)
            value += ";" + PathValue(random);
        return value;
    }
    case 3: // "=" inside a value: only the first one separates the name
        return "-Dfile.encoding=UTF-8 -Xmx" + Number(random.Between(1, 16) * 256) +
               "m -Dlevel=" + Number(random.Below(5));
    default: return PathValue(random);
    }
}

// A search list cut to exactly `length` bytes.
std::string LongValue(Random& random, std::size_t length)
{
    std::string value;
    value.reserve(length + 128);
    while (value.size() < length)
        value += PathValue(random) + ";";
    value.resize(length);
    return value;
}

// The other side's value of a different name: long values keep their length, so a
// value near the line limit stays under it.
std::string ChangedValue(Random& random, const std::string& value)
{
    // ShortValue yields at most six short paths, far below 1024 bytes, while long values start at
    // 2048, so only the latter take this branch.
    if (value.size() >= 1024) {
        std::string changed = value;
        std::size_t at = random.Below(changed.size());
        // An x turns into y and anything else into x, so the value is sure to differ.
        changed[at] = changed[at] == 'x' ? 'y' : 'x';
        return changed;
    }
    if (!value.empty() && random.OneIn(2))
        return value + ";D:\\Extra\\" + Number(random.Below(100));
    return value + "_" + Number(random.Between(1, 9));
}

std::string Name(Random& random, char kind, std::size_t index)
{
    // Stems and middles repeat, but kind and index keep the names distinct: Path_Dir_S12 and
    // Path_Dir_L12 are two names.
    return random.Pick(kNameStems) + "_" + random.Pick(kNameMiddles) + "_" + kind + Number(index);
}

enum class Slot { Shared, OneSided, Repeated, WithoutEquals };

// A one-sided variable carries its value in both fields, so BuildSide can pick by side alone.
struct Variable {
    std::string name;
    std::string leftValue;
    std::string rightValue;
};

void AppendLine(std::string& out, const std::string& name, const std::string& value)
{
    out += name;
    out += '=';
    out += value;
    out += "\r\n";
}

// One side: places the shared names in `order`, its own one-sided variables, the
// repeats and the free text lines over N positions.
std::string BuildSide(Random& random, const ListingCounts& counts, const std::vector<Variable>& shared,
                      const std::vector<std::size_t>& order, const std::vector<Variable>& oneSided, bool left,
                      std::size_t bytes)
{
    std::vector<Slot> slots;
    slots.reserve(counts.lines);
    slots.insert(slots.end(), order.size(), Slot::Shared);
    slots.insert(slots.end(), oneSided.size(), Slot::OneSided);
    slots.insert(slots.end(), counts.repeated, Slot::Repeated);
    slots.insert(slots.end(), counts.withoutEquals, Slot::WithoutEquals);
    random.Shuffle(slots);
    // A repeat needs a name before it.
    for (std::size_t i = 0; i < slots.size() && slots[i] != Slot::Shared && slots[i] != Slot::OneSided; ++i) {
        if (slots[i] != Slot::Repeated)
            continue;
        std::size_t j = i + 1;
        while (j < slots.size() && slots[j] != Slot::Shared && slots[j] != Slot::OneSided)
            ++j;
        if (j == slots.size())
            break;
        // The repeat trades places with the next name: Repeated, WithoutEquals, Shared becomes
        // Shared, WithoutEquals, Repeated. The number of slots of each kind stays the same.
        std::swap(slots[i], slots[j]);
    }

    std::string out;
    out.reserve(bytes);
    std::size_t nextShared = 0, nextOneSided = 0;
    bool emptyLineWritten = false;
    // Points into shared and oneSided, which do not change while the side is built, so the
    // pointers stay valid.
    std::vector<const std::string*> namesSoFar;
    namesSoFar.reserve(order.size() + oneSided.size());
    for (Slot slot : slots) {
        switch (slot) {
        case Slot::Shared: {
            // The shuffle decides where shared names fall, while order decides which comes next,
            // so their sequence does not depend on the slots.
            const Variable& v = shared[order[nextShared++]];
            AppendLine(out, v.name, left ? v.leftValue : v.rightValue);
            namesSoFar.push_back(&v.name);
            break;
        }
        case Slot::OneSided: {
            const Variable& v = oneSided[nextOneSided++];
            AppendLine(out, v.name, left ? v.leftValue : v.rightValue);
            namesSoFar.push_back(&v.name);
            break;
        }
        // Takes a name already written on this side, with a newly drawn value. RunBaseline keeps
        // the first line of a name, so the repeat does not change its counts.
        case Slot::Repeated: AppendLine(out, *random.Pick(namesSoFar), ShortValue(random)); break;
        case Slot::WithoutEquals:
            if (!emptyLineWritten) {
                emptyLineWritten = true;
            } else {
                out += random.Pick(kFreeText);
                out += ' ';
                out += Number(random.Below(1000));
            }
            out += "\r\n";
            break;
        }
    }
    return out;
}

} // namespace

// Shares are rounded down and same takes what is left over, so the kinds of one side sum to lines.
// For 1000 lines that is 60 one-sided, 50 repeated, 20 without equals, 150 different and 1000 - 60
// - 50 - 20 - 150 = 720 same. rightOnly is not subtracted as well, because it fills on the right
// the share that leftOnly fills on the left.
ListingCounts PlannedCounts(std::size_t lines)
{
    ListingCounts c;
    c.lines = lines;
    c.leftOnly = c.rightOnly = lines * 6 / 100;
    c.repeated = lines * 5 / 100;
    c.withoutEquals = lines * 2 / 100;
    c.different = lines * 15 / 100;
    c.same = lines - c.leftOnly - c.repeated - c.withoutEquals - c.different;
    c.hugeValues = (lines >= 100 && c.different > 0) ? 1 : 0;
    c.longValues = lines / 250;
    return c;
}

GeneratedListings GenerateListings(std::size_t lines, std::uint64_t seed)
{
    Random random(seed);
    GeneratedListings result;
    result.counts = PlannedCounts(lines);
    const ListingCounts& c = result.counts;

    // Which shared names differ, and which carry the long values.
    const std::size_t sharedCount = c.same + c.different;
    // Holds char and not bool because Shuffle swaps elements by reference, which vector<bool> does
    // not offer.
    std::vector<char> differs(sharedCount, 0);
    std::fill(differs.begin(), differs.begin() + static_cast<std::ptrdiff_t>(c.different), 1);
    random.Shuffle(differs);
    // Shared indexes in random order; the long values go to those at the front, so no index is
    // given two lengths.
    std::vector<std::size_t> byLength(sharedCount);
    for (std::size_t i = 0; i < sharedCount; ++i)
        byLength[i] = i;
    random.Shuffle(byLength);
    std::vector<std::size_t> valueLength(sharedCount, 0); // 0: a short value
    std::size_t pos = 0;
    if (c.hugeValues) {
        // Looks for a name that differs; the search ends because hugeValues is set only when
        // different is above 0.
        while (!differs[byLength[pos]])
            ++pos;
        // Moved to the front so that the next loop, starting at 1, cannot overwrite its length.
        std::swap(byLength[0], byLength[pos]);
        valueLength[byLength[0]] = 32700;
        pos = 1;
    }
    // pos stays in range: there is one long value per 250 lines, while at least 87 in 100 lines
    // are shared names.
    for (std::size_t n = 0; n < c.longValues; ++n)
        valueLength[byLength[pos++]] = random.Between(2048, 8192);

    std::vector<Variable> shared(sharedCount);
    for (std::size_t i = 0; i < sharedCount; ++i) {
        Variable& v = shared[i];
        v.name = Name(random, 'S', i);
        v.leftValue = valueLength[i] ? LongValue(random, valueLength[i]) : ShortValue(random);
        // ChangedValue never returns its input, and an unmarked name gets an exact copy, so the
        // planned different and same counts hold.
        v.rightValue = differs[i] ? ChangedValue(random, v.leftValue) : v.leftValue;
    }
    std::vector<Variable> leftOnly(c.leftOnly), rightOnly(c.rightOnly);
    for (std::size_t i = 0; i < c.leftOnly; ++i) {
        leftOnly[i].name = Name(random, 'L', i);
        leftOnly[i].leftValue = leftOnly[i].rightValue = ShortValue(random);
    }
    for (std::size_t i = 0; i < c.rightOnly; ++i) {
        rightOnly[i].name = Name(random, 'R', i);
        rightOnly[i].leftValue = rightOnly[i].rightValue = ShortValue(random);
    }

    // The right side lists the shared names in the left's order with a few
    // neighbours swapped.
    std::vector<std::size_t> leftOrder(sharedCount), rightOrder;
    for (std::size_t i = 0; i < sharedCount; ++i)
        leftOrder[i] = i;
    rightOrder = leftOrder;
    // Swaps can chain: hits at 0 and 1 turn 0, 1, 2 into 1, 2, 0, so a name can move more than one
    // place.
    for (std::size_t i = 0; i + 1 < sharedCount; ++i)
        if (random.OneIn(100))
            std::swap(rightOrder[i], rightOrder[i + 1]);

    // Only a size to reserve, so it need not be exact: 48 bytes a line, plus the shared lines with
    // 3 bytes each for the equals sign, CR and LF.
    std::size_t bytes = lines * 48;
    for (const Variable& v : shared)
        bytes += v.name.size() + v.leftValue.size() + 3;
    result.left = BuildSide(random, c, shared, leftOrder, leftOnly, true, bytes);
    result.right = BuildSide(random, c, shared, rightOrder, rightOnly, false, bytes);
    return result;
}

bool WriteListings(const GeneratedListings& listings, const std::filesystem::path& leftPath,
                   const std::filesystem::path& rightPath)
{
    for (const auto& [path, text] : {std::pair{&leftPath, &listings.left}, std::pair{&rightPath, &listings.right}}) {
        // Binary mode keeps the CR LF already in the text; text mode on Windows would write CR CR
        // LF.
        std::ofstream file(*path, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(text->data(), static_cast<std::streamsize>(text->size()));
        // Closing flushes the buffer, so a failed write may show only now; the check has to come
        // after it.
        file.close();
        if (!file)
            return false;
    }
    return true;
}

} // namespace bench

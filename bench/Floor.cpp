/*
 * Reads two listings of NAME=value lines into flat buffers, finds which names are the same,
 * different or one-sided, and lays out the rows that stand opposite each other, timing the whole.
 * RunFloor drives it: load both texts, size the hash table, split left then right, classify, lay
 * out. The results stay in the caller's FloorSides, where records refer to the text by offset and
 * to names by index, and a name refers back to its first record on each side. Both sides must be
 * split before classifying, which sets the states the layout reads.
 */
#include "Floor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A name's state starts as 0 in Find, and Classify replaces it with one of these.
constexpr int kNew = 3, kSame = 1, kDifferent = 2;

FILE* OpenToRead(const std::filesystem::path& path)
{
#ifdef _WIN32
    // The path holds wide characters on Windows. Binary mode keeps each byte as it is, so the size
    // ReadWhole measures matches what fread delivers.
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

bool ReadWhole(const std::filesystem::path& path, std::vector<char>& text)
{
    FILE* f = OpenToRead(path);
    if (!f)
        return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    text.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    // An empty file counts as read, without a call to fread.
    bool read = text.empty() || std::fread(text.data(), 1, text.size(), f) == text.size();
    std::fclose(f);
    return read;
}

// Folds A to Z only; bytes above 0x7F compare as they are.
inline unsigned char Folded(unsigned char b) { return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b | 0x20) : b; }

std::uint32_t HashName(const char* name, std::size_t length)
{
    // 32-bit FNV-1a over the folded bytes. The folding must match SameName's, or Path and PATH
    // would get different hashes and never be compared.
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        h = (h ^ Folded(static_cast<unsigned char>(name[i]))) * 16777619u;
    return h;
}

bool SameName(const char* a, const char* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (Folded(static_cast<unsigned char>(a[i])) != Folded(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

class Floor {
public:
    explicit Floor(FloorSides& sides) : s_(sides) {}

    void Size(std::size_t names)
    {
        // A power of two, so that hash & mask picks a slot, with at least two slots per expected
        // name: 1,000 names give 2,048.
        std::size_t slots = 16;
        while (slots < names * 2)
            slots *= 2;
        s_.table.assign(slots, 0);
        s_.names.reserve(names);
    }

    // Splits a side's buffer into records, each name found or added once.
    void Split(int side)
    {
        const std::vector<char>& text = s_.text[side];
        std::vector<FloorSides::Record>& records = s_.records[side];
        const char* base = text.data();
        const char* end = base + text.size();
        // A 0x1A byte ends the listing; what follows it is neither counted nor recorded.
        if (const void* mark = std::memchr(base, 0x1A, text.size()))
            end = static_cast<const char*>(mark);
        records.reserve(text.size() / 64 + 16);
        for (const char* at = base; at < end;) {
            const char* stop = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            const char* next = stop ? stop + 1 : end;
            if (!stop)
                stop = end;
            // The test against the line's start keeps an empty line from looking at the byte
            // before it.
            if (stop > at && stop[-1] == '\r')
                --stop;
            // Counted before the search for '=', so a line without one counts but gets no record.
            ++lines_[side];
            const void* equals = std::memchr(at, '=', static_cast<std::size_t>(stop - at));
            if (equals) {
                auto nameLength = static_cast<std::uint32_t>(static_cast<const char*>(equals) - at);
                // The index this record will have once pushed; Find may store it as the name's
                // first record before the record is there.
                auto index = static_cast<std::uint32_t>(records.size());
                std::uint32_t name = Find(side, at, nameLength, index);
                records.push_back(FloorSides::Record{static_cast<std::uint32_t>(at - base),
                                                     static_cast<std::uint32_t>(stop - at), nameLength, name});
            }
            at = next;
        }
    }

    void Classify(FloorResult& result)
    {
        for (FloorSides::Name& name : s_.names) {
            if (name.first[0] < 0 || name.first[1] < 0) {
                name.state = kNew;
                ++result.added;
                continue;
            }
            const FloorSides::Record& l = s_.records[0][static_cast<std::size_t>(name.first[0])];
            const FloorSides::Record& r = s_.records[1][static_cast<std::size_t>(name.first[1])];
            // Only the first record of each side is compared, as a whole line and byte for byte:
            // Path=a and PATH=a share a name but come out different.
            bool same = l.length == r.length &&
                        std::memcmp(s_.text[0].data() + l.offset, s_.text[1].data() + r.offset, l.length) == 0;
            name.state = same ? kSame : kDifferent;
            ++(same ? result.same : result.different);
        }
    }

    // The driving side (more records) gives a row per record with its partner or a
    // filler opposite; each name only the other side has then goes in at its index
    // among that side's records.
    void Layout()
    {
        // A tie goes to the left. With A, B, C on the left and A, X on the right, the left drives
        // and X, at index 1, becomes row 1: the left rows are 0, -1, 1, 2 and the right rows 0, 1,
        // -1, -1.
        int d = s_.records[0].size() >= s_.records[1].size() ? 0 : 1;
        int o = 1 - d;
        std::vector<std::int32_t> laid[2];
        laid[d].reserve(s_.records[d].size());
        laid[o].reserve(s_.records[d].size());
        for (const FloorSides::Record& record : s_.records[d]) {
            const FloorSides::Name& name = s_.names[record.name];
            laid[d].push_back(name.first[d]);
            laid[o].push_back(name.state == kNew ? -1 : name.first[o]);
        }
        std::vector<std::pair<std::size_t, std::int32_t>> inserts;
        std::size_t j = 0;
        for (const FloorSides::Record& record : s_.records[o]) {
            const FloorSides::Name& name = s_.names[record.name];
            if (name.state == kNew)
                inserts.emplace_back(std::min(j, laid[d].size() + inserts.size()), name.first[o]);
            ++j;
        }
        for (int side : {d, o}) {
            std::vector<std::int32_t>& rows = s_.rows[side];
            rows.clear();
            rows.reserve(laid[side].size() + inserts.size());
            std::size_t next = 0;
            // The inserts are in rising order, and each position is a row number in the finished
            // list. Both sides use the same positions, which keeps their rows level.
            for (const auto& insert : inserts) {
                while (rows.size() < insert.first && next < laid[side].size())
                    rows.push_back(laid[side][next++]);
                rows.push_back(side == d ? -1 : insert.second);
            }
            rows.insert(rows.end(), laid[side].begin() + static_cast<std::ptrdiff_t>(next), laid[side].end());
        }
    }

    std::size_t Lines(int side) const { return lines_[side]; }

private:
    std::uint32_t Find(int side, const char* name, std::uint32_t length, std::uint32_t record)
    {
        // Growing before the probe keeps at least half the slots empty, so the loop below is sure
        // to meet a 0 and end. The mask has to be taken afterwards.
        if ((s_.names.size() + 1) * 2 > s_.table.size())
            Grow();
        std::uint32_t hash = HashName(name, length);
        std::size_t mask = s_.table.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            std::uint32_t held = s_.table[slot];
            if (held == 0) {
                s_.names.push_back(FloorSides::Name{hash, {-1, -1}, 0});
                s_.names.back().first[side] = static_cast<std::int32_t>(record);
                // Holds the name's index plus one, since 0 marks an empty slot.
                s_.table[slot] = static_cast<std::uint32_t>(s_.names.size());
                return static_cast<std::uint32_t>(s_.names.size() - 1);
            }
            FloorSides::Name& found = s_.names[held - 1];
            if (found.hash != hash)
                continue;
            int at = found.first[0] >= 0 ? 0 : 1;
            const FloorSides::Record& first = s_.records[at][static_cast<std::size_t>(found.first[at])];
            if (first.nameLength != length || !SameName(s_.text[at].data() + first.offset, name, length))
                continue;
            // A repeated name keeps its first record on this side.
            if (found.first[side] < 0)
                found.first[side] = static_cast<std::int32_t>(record);
            return held - 1;
        }
    }

    void Grow()
    {
        std::vector<std::uint32_t> table(s_.table.size() * 2, 0);
        std::size_t mask = table.size() - 1;
        for (std::size_t n = 0; n < s_.names.size(); ++n) {
            // The stored hash is enough here: the names are already distinct, so none are
            // compared. Their indices do not change, and the records stay valid.
            std::size_t slot = s_.names[n].hash & mask;
            while (table[slot])
                slot = (slot + 1) & mask;
            table[slot] = static_cast<std::uint32_t>(n + 1);
        }
        s_.table.swap(table);
    }

    FloorSides& s_;
    std::size_t lines_[2] = {0, 0};
};

} // namespace

bool RunFloor(const std::filesystem::path& leftPath, const std::filesystem::path& rightPath, FloorSides& sides,
              FloorResult& result)
{
    Clock::time_point start = Clock::now();
    // Nothing of an earlier call is carried over, and a failed read leaves the result at its
    // defaults.
    sides = FloorSides();
    result = FloorResult();
    if (!ReadWhole(leftPath, sides.text[0]) || !ReadWhole(rightPath, sides.text[1]))
        return false;
    Floor floor(sides);
    // Room for a name per 48 bytes of the larger file: most names are on both sides.
    floor.Size(std::max(sides.text[0].size(), sides.text[1].size()) / 48 + 16);
    floor.Split(0);
    floor.Split(1);
    floor.Classify(result);
    floor.Layout();
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.leftLines = floor.Lines(0);
    result.rightLines = floor.Lines(1);
    // Row counts that differ between the sides are reported as 0 rows.
    result.rows = sides.rows[0].size() == sides.rows[1].size() ? sides.rows[0].size() : 0;
    return true;
}

} // namespace bench

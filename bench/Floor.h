// The floor for the comparer's figures: the plainest program that does the
// comparer's job on two listings. It reads each file into one buffer, keeps every
// line as a view into that buffer (offset and length: a byte is a character in the
// bench's 8-bit listings), holds one hash table of the names of both sides (letter
// case ignored, the first line of a name on each side wins), classifies every name
// and lays out the aligned rows of both lists the way the comparer lays them out.
// Built into the bench, with the comparer's compiler for its target, and for the host
// itself (scripts/bench).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace bench {

struct FloorResult {
    std::size_t leftLines = 0, rightLines = 0;
    std::size_t same = 0, different = 0, added = 0;
    std::size_t rows = 0; // rows of each list, aligned
    double ms = 0;        // reading both files, the classification and the layout
};

// What a run holds until it is dropped: both buffers, the records, the names and the
// rows (record indexes, -1 for a filler).
struct FloorSides {
    struct Record {
        std::uint32_t offset;     // of the line in its side's buffer
        std::uint32_t length;     // of the line
        std::uint32_t nameLength; // the text before the first "="
        std::uint32_t name;       // index into names
    };
    struct Name {
        std::uint32_t hash;
        std::int32_t first[2]; // the first record of the name on each side, -1 for none
        int state;
    };
    std::vector<char> text[2];
    std::vector<Record> records[2];
    std::vector<Name> names;
    std::vector<std::uint32_t> table; // name index + 1, 0 for an empty slot
    std::vector<std::int32_t> rows[2];
};

// Reads, classifies and lays out; false when a file cannot be read.
bool RunFloor(const std::filesystem::path& leftPath, const std::filesystem::path& rightPath, FloorSides& sides,
              FloorResult& result);

} // namespace bench

// Made-up environment listings for the benchmark and for tests that need many lines:
// two sides of `set` output, 8-bit text with CR LF line ends, in the same form the
// comparer reads.
//
// Each side has exactly N lines. Of them, per side (integer division):
//   one-sided        N * 6 / 100   names the other side lacks (left-only on the
//                                  left, right-only on the right, as many each)
//   repeated         N * 5 / 100   a name already listed earlier on the same side,
//                                  with another value (the first occurrence wins)
//   without "="      N * 2 / 100   free text; the first of them is an empty line
//   different        N * 15 / 100  names on both sides with different values
//   same             the rest      names on both sides with the same line (about 72%)
// Long values, on both sides of a shared name: N / 250 of the shared names carry a
// value of 2 to 8 KB, and when N >= 100 one different name carries a value of about
// 32 KB (the line stays under 32,767 bytes). Some values hold "=" after the first
// one, and some hold bytes above 127; none holds a byte 0, CR, LF or 0x1A.
// Names are unique per kind, mixed case, never hold "=", and shared names appear in
// nearly the same order on both sides, as two listings of one machine would.
//
// The same N and seed give the same bytes on every platform: the generator uses its
// own random numbers, not the standard library's distributions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

// What a generated pair holds, by the mix above. Name counts are distinct names.
struct ListingCounts {
    std::size_t lines = 0;         // per side
    std::size_t same = 0;          // names
    std::size_t different = 0;     // names
    std::size_t leftOnly = 0;      // names
    std::size_t rightOnly = 0;     // names
    std::size_t repeated = 0;      // lines per side
    std::size_t withoutEquals = 0; // lines per side, the empty line included
    std::size_t longValues = 0;    // shared names with a 2 to 8 KB value
    std::size_t hugeValues = 0;    // different names with a value of about 32 KB
};

struct GeneratedListings {
    std::string left;
    std::string right;
    ListingCounts counts;
};

// The counts that GenerateListings produces for N lines.
ListingCounts PlannedCounts(std::size_t lines);

GeneratedListings GenerateListings(std::size_t lines, std::uint64_t seed);

// Writes both sides byte for byte (created anew); false when a file cannot be written.
bool WriteListings(const GeneratedListings& listings, const std::filesystem::path& leftPath,
                   const std::filesystem::path& rightPath);

} // namespace bench

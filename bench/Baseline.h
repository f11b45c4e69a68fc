// The yardstick for the comparer's own figures: the same two listings read and
// classified with a plain hash map and nothing else (no list view, no records).
// Built twice: into the bench, under Wine, and for the host itself (native_baseline).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bench {

struct BaselineResult {
    std::size_t leftLines = 0, rightLines = 0;
    std::size_t same = 0, different = 0, added = 0;
    double readMs = 0, classifyMs = 0;
};

// Reads both files (8-bit text, LF or CR LF) and classifies every name as same,
// different or one-sided; false when a file cannot be read.
bool RunBaseline(const std::filesystem::path& leftPath, const std::filesystem::path& rightPath, BaselineResult& result);

} // namespace bench

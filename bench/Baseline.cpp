/*
 * Classifies two listings by name with two hash maps, timing the reading and the classification
 * apart. RunBaseline reads both files into vectors of lines, then MapSide indexes each side by the
 * text before the first equals sign. One pass over the left map finds same, different and
 * left-only names, and a second over the right map adds those the left lacks.
 */
#include "Baseline.h"

#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

FILE* OpenToRead(const std::filesystem::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

bool ReadLines(const std::filesystem::path& path, std::vector<std::wstring>& lines)
{
    FILE* f = OpenToRead(path);
    if (!f)
        return false;
    std::string bytes;
    char buffer[1 << 16];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    std::wstring line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Goes through unsigned char so that a byte such as 0xE9 becomes the character 0xE9 and is
        // not sign-extended where char is signed.
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x1A, the old DOS end-of-text mark, ends the listing; whatever follows it is
        // dropped.
        if (b == 0x1A)
            break;
        if (b == '\n') {
            if (!line.empty() && line.back() == L'\r')
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += static_cast<wchar_t>(b);
        }
    }
    // A last line without a line feed still counts, but a final line feed adds no empty line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return true;
}

using SideMap = std::unordered_map<std::wstring, std::wstring>; // name -> whole line

void MapSide(const std::vector<std::wstring>& lines, SideMap& map)
{
    map.reserve(lines.size());
    for (const auto& line : lines) {
        // Lines without an equals sign stay out of the map, though leftLines and rightLines count
        // them.
        size_t eq = line.find(L'=');
        if (eq != std::wstring::npos)
            map.emplace(line.substr(0, eq), line); // first occurrence wins
    }
}

} // namespace

bool RunBaseline(const std::filesystem::path& leftPath, const std::filesystem::path& rightPath, BaselineResult& result)
{
    auto start = Clock::now();
    std::vector<std::wstring> left, right;
    if (!ReadLines(leftPath, left) || !ReadLines(rightPath, right))
        return false;
    result.leftLines = left.size();
    result.rightLines = right.size();
    result.readMs = MsSince(start);

    start = Clock::now();
    SideMap l, r;
    MapSide(left, l);
    MapSide(right, r);
    result.same = result.different = result.added = 0;
    for (const auto& [name, line] : l) {
        auto other = r.find(name);
        if (other == r.end())
            ++result.added;
        else if (other->second == line)
            ++result.same;
        else
            ++result.different;
    }
    for (const auto& entry : r)
        if (!l.count(entry.first))
            ++result.added;
    result.classifyMs = MsSince(start);
    return true;
}

} // namespace bench

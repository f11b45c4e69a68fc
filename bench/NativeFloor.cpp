// native_floor: the bench's floor built for the host with its own compiler, on the
// same generated listings (the generator gives the same bytes on every platform). It
// prints "lines ms" for each size, the fastest of the runs, for the bench to show
// beside its own figures, and fails when a run's counts are not the listings' plan.
//
//   native_floor --sizes 1000,100000,1000000 --runs N --folder PATH
#include "Floor.h"
#include "ListingGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes{1000, 100000, 1000000};
    int runs = 3;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tallowin_native_floor";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--sizes") {
            sizes.clear();
            std::string list = argv[i + 1];
            for (std::size_t at = 0; at < list.size();) {
                std::size_t comma = list.find(',', at);
                std::string part = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                if (!part.empty())
                    sizes.push_back(static_cast<std::size_t>(std::stoul(part)));
                if (comma == std::string::npos)
                    break;
                at = comma + 1;
            }
        } else if (option == "--runs") {
            runs = std::atoi(argv[i + 1]);
        } else if (option == "--folder") {
            folder = argv[i + 1];
        }
    }
    std::filesystem::create_directories(folder);
    int status = 0;
    for (std::size_t lines : sizes) {
        std::filesystem::path left = folder / ("left_" + std::to_string(lines) + ".txt");
        std::filesystem::path right = folder / ("right_" + std::to_string(lines) + ".txt");
        {
            bench::GeneratedListings listings = bench::GenerateListings(lines, 20240601u + lines);
            if (!bench::WriteListings(listings, left, right)) {
                std::fprintf(stderr, "native_floor: cannot write the listings in %s\n", folder.c_str());
                return 2;
            }
        }
        const bench::ListingCounts planned = bench::PlannedCounts(lines);
        double best = -1;
        for (int run = 0; run < (runs > 0 ? runs : 1); ++run) {
            bench::FloorSides sides;
            bench::FloorResult result;
            if (!bench::RunFloor(left, right, sides, result)) {
                status = 2;
                break;
            }
            if (result.same != planned.same || result.different != planned.different ||
                result.added != planned.leftOnly + planned.rightOnly || result.rows == 0) {
                std::fprintf(stderr, "native_floor: %zu lines: counts %zu %zu %zu, rows %zu: not the plan\n", lines,
                             result.same, result.different, result.added, result.rows);
                status = 1;
            }
            if (best < 0 || result.ms < best)
                best = result.ms;
        }
        std::error_code ignored;
        std::filesystem::remove(left, ignored);
        std::filesystem::remove(right, ignored);
        if (best >= 0)
            std::printf("%zu %.3f\n", lines, best);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}

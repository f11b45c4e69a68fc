// tallowin_console_bench: the console commands at scale, each measured by a function
// of its own: compare on two generated listings of N lines a side (1,000,000 by
// default), and matrix over a folder of H generated hosts of 80 variables each
// (10,000 by default) with drifts planted on some of them. Each is timed in this
// process through the commands' own functions (reading, then comparing or grouping),
// and as Tallowin.com started on the same files, start to exit.
//
//   tallowin_console_bench [--lines N] [--hosts H] [--folder PATH] [--runs R]
//
// Exit code 0 when every run gave the counts the generated files plan; timing never
// fails the run.
#include "HostMatrix.h"
#include "ListingComparison.h"
#include "ListingGenerator.h"
#include "SideSource.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The fastest of a phase's runs.
struct Fastest {
    double ms = 0;
    // Tells a real figure from the starting 0, which no run could beat: runs of 30, 20 and 25 ms
    // leave 20.
    bool any = false;
    void Take(double run)
    {
        if (!any || run < ms)
            ms = run;
        any = true;
    }
};

// Starts Tallowin.com (beside this program) with arguments, its output thrown away;
// the milliseconds to its end and its exit code.
double RunConsole(const std::wstring& arguments, DWORD& code)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program = std::filesystem::path(self).parent_path().wstring() + L"\\Tallowin.com";
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    // One handle opened for reading and writing serves as input, output and errors. Nothing is
    // piped back, so the wait below cannot stall on output nobody reads.
    HANDLE nul = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    Clock::time_point start = Clock::now();
    // Set before the start is tried: if it fails, the caller sees 99 and not the 1 both
    // measurements expect, so the returned 0 ms comes with a failed check.
    code = 99;
    if (!::CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        ::CloseHandle(nul);
        return 0;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    double ms = MsSince(start);
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    ::CloseHandle(nul);
    return ms;
}

// False stands both for a file that cannot be written or read and for counts off the plan; only
// the latter prints a line. An early return leaves the listings in the folder.
bool MeasureCompare(size_t lines, const std::filesystem::path& folder, int runs)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path left = folder / "compare_left.txt", right = folder / "compare_right.txt";
    bench::GeneratedListings listings = bench::GenerateListings(lines, 20240601u + lines);
    const bench::ListingCounts planned = listings.counts;
    if (!bench::WriteListings(listings, left, right))
        return false;
    // The planned counts were copied out above, so the generated text can be dropped here instead
    // of taking memory during the timed runs.
    listings = bench::GeneratedListings();

    bool asPlanned = true;
    Fastest fastestRead, fastestCompare, fastestProcess;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        // Made anew in each run, because the comparison takes the lines by move.
        SideListing leftSide, rightSide;
        CString error;
        if (!ReadSide(CString(left.wstring()), leftSide, error) ||
            !ReadSide(CString(right.wstring()), rightSide, error))
            return false;
        double read = MsSince(start);
        start = Clock::now();
        ComparisonRules rules;
        ListingComparison comparison = CompareListings(std::move(leftSide.lines), std::move(rightSide.lines), rules);
        double compared = MsSince(start);
        asPlanned = asPlanned && static_cast<size_t>(comparison.same) == planned.same &&
                    static_cast<size_t>(comparison.different) == planned.different &&
                    static_cast<size_t>(comparison.leftOnly) == planned.leftOnly &&
                    static_cast<size_t>(comparison.rightOnly) == planned.rightOnly;
        DWORD code = 0;
        double process = RunConsole(L"compare \"" + left.wstring() + L"\" \"" + right.wstring() + L"\" --quiet", code);
        // The bench expects exit code 1 from compare on these listings; any other code, such as
        // the 99 of a failed start, fails the check for good.
        asPlanned = asPlanned && code == 1;
        // Each phase keeps its own minimum, so the three printed figures may come from different
        // runs.
        fastestRead.Take(read);
        fastestCompare.Take(compared);
        fastestProcess.Take(process);
    }
    // The rate counts both sides over the whole process time: 1,000,000 lines a side in 2,000 ms
    // print as 1,000,000 lines a second.
    std::printf("compare, %zu lines a side: read %.0f ms, compared %.0f ms, Tallowin.com compare --quiet %.0f ms "
                "(%.0f lines a second)%s\n",
                lines, fastestRead.ms, fastestCompare.ms, fastestProcess.ms, 2.0 * lines / (fastestProcess.ms / 1000.0),
                asPlanned ? "" : "  COUNTS NOT AS PLANNED");
    std::filesystem::remove(left);
    std::filesystem::remove(right);
    return asPlanned;
}

// A host's listing: 80 variables in `set`'s order; every 50th host has another Path,
// every 200th lacks TEMP, and each has its own COMPUTERNAME.
std::string FleetHostText(size_t host)
{
    // ALLUSERSPROFILE, COMPUTERNAME, the 76 settings, Path and TEMP make the 80; a host without
    // TEMP has 79.
    std::string text = "ALLUSERSPROFILE=C:\\ProgramData\r\nCOMPUTERNAME=WS-" + std::to_string(host) + "\r\n";
    for (int i = 0; i < 76; ++i)
        text += "FLEET_SETTING_" + std::to_string(i) + "=C:\\Program Files\\Fleet\\Setting " + std::to_string(i) +
                "\\value\r\n";
    // Hosts 7, 57, 107 and so on get the other Path, while hosts 13, 213, 413 and so on lack TEMP.
    // The latter leave 13 when divided by 50, so no host has both drifts and MeasureMatrix can add
    // the two counts.
    text += host % 50 == 7 ? "Path=C:\\Old;C:\\Windows\\system32\r\n" : "Path=C:\\Windows\\system32;C:\\Windows\r\n";
    if (host % 200 != 13)
        text += "TEMP=C:\\Windows\\Temp\r\n";
    return text;
}

bool MeasureMatrix(size_t hosts, const std::filesystem::path& folder, int runs)
{
    const std::filesystem::path fleet = folder / "fleet";
    // Listings left by an earlier run with more hosts would otherwise still be in the folder
    // handed to Tallowin.com. Only the fleet subfolder is cleared.
    std::filesystem::remove_all(fleet);
    std::filesystem::create_directories(fleet);
    for (size_t host = 0; host < hosts; ++host) {
        // Binary mode keeps the CR LF of the text; text mode on Windows would put another CR
        // before each LF.
        std::ofstream file(fleet / ("WS-" + std::to_string(host) + ".txt"), std::ios::binary);
        file << FleetHostText(host);
        if (!file)
            return false;
    }
    // Counts the hosts to which FleetHostText gives each drift, rounded so that the first counts
    // as soon as it exists: 7 hosts give 49 / 50 = 0, 8 give 1. For 10,000 hosts that is 200 with
    // another Path and 50 without TEMP.
    const size_t pathDrifts = (hosts + 42) / 50, tempLacking = (hosts + 186) / 200;
    bool asPlanned = true;
    Fastest fastestGroup, fastestProcess;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        std::vector<HostListing> listings;
        listings.reserve(hosts);
        for (size_t host = 0; host < hosts; ++host) {
            SideListing side;
            CString error;
            if (!ReadSide(CString((fleet / ("WS-" + std::to_string(host) + ".txt")).wstring()), side, error))
                return false;
            listings.push_back(HostListing{side.label, std::move(side.lines)});
        }
        NamePatterns ignore;
        // The name differs on every host, so it would be a drift of its own; the console run below
        // leaves it out too, through --ignore.
        ignore.AddList(L"COMPUTERNAME");
        ComparisonRules rules;
        // The rules hold only a pointer, so the patterns must live until BuildMatrix returns.
        rules.ignore = &ignore;
        HostMatrix matrix = BuildMatrix(std::move(listings), rules, MatrixReference::Majority, nullptr);
        double grouped = MsSince(start);
        std::vector<const MatrixVariable*> drifting = matrix.Drifting();
        // The 79 variables are the 80 less COMPUTERNAME. With 10,000 hosts, 200 + 50 = 250 of them
        // drift, in two variables, Path and TEMP.
        asPlanned = asPlanned && matrix.hosts.size() == hosts && matrix.variables.size() == 79 &&
                    static_cast<size_t>(matrix.DriftingHosts()) == pathDrifts + tempLacking &&
                    drifting.size() == (tempLacking ? 2u : 1u);
        DWORD code = 0;
        double process =
            RunConsole(L"matrix --majority \"" + fleet.wstring() + L"\" --ignore COMPUTERNAME --quiet", code);
        asPlanned = asPlanned && code == 1;
        fastestGroup.Take(grouped);
        fastestProcess.Take(process);
    }
    std::printf("matrix, %zu hosts of 80 variables: read and grouped %.0f ms, Tallowin.com matrix --majority --quiet "
                "%.0f ms (%.0f hosts a second)%s\n",
                hosts, fastestGroup.ms, fastestProcess.ms, hosts / (fastestProcess.ms / 1000.0),
                asPlanned ? "" : "  COUNTS NOT AS PLANNED");
    std::filesystem::remove_all(fleet);
    return asPlanned;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    size_t lines = 1000000, hosts = 10000;
    int runs = 3;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tallowin_console_bench";
    // Options are read in pairs: an unknown one is skipped with its value, and a last one without
    // a value is ignored. Runs are held to at least 1, since with none the checks would pass
    // untested.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::wstring option = argv[i];
        if (option == L"--lines")
            lines = std::stoul(argv[i + 1]);
        else if (option == L"--hosts")
            hosts = std::stoul(argv[i + 1]);
        else if (option == L"--runs")
            runs = std::max(1, std::stoi(argv[i + 1]));
        else if (option == L"--folder")
            folder = argv[i + 1];
    }
    // Both are measured before the results are joined, so a failed comparison does not skip the
    // matrix.
    bool compared = MeasureCompare(lines, folder, runs);
    bool grouped = MeasureMatrix(hosts, folder, runs);
    std::fflush(stdout);
    return compared && grouped ? 0 : 1;
}

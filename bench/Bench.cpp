// tallowin_bench: loads and compares generated listing pairs through the real view
// (a form on dialog 101 in a window on the display, both sides read through the
// view's Load buttons), next to the hash-map baseline, and prints each phase and
// the memory the loaded view holds per line.
//
//   tallowin_bench [--sizes 1000,100000,1000000] [--runs N] [--folder PATH]
//                  [--native FILE]
//
// Each size is run several times and the fastest run is kept: the first runs warm
// the file cache and the heap. Exit code 0 when every load gave the rows the
// listings plan; timing never fails the run.
//
// The process holds only the view: the listings are generated, and the baseline
// run, by child processes of this program (--generate, --baseline), so neither the
// generated text nor the baseline's strings stay in this process's heap (which keeps
// the pages it once had). --native names a file of "lines ms" pairs from the host's
// own build of the baseline (scripts/bench makes it), printed beside the figures.
#include "Baseline.h"
#include "ListingGenerator.h"

#include "StockIds.h"
#include "TallowinView.h"
#include "resource.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The memory the process holds for itself (its private bytes): every committed
// private region of its address space. Counted here rather than asked of the system
// because Wine does not report private bytes.
double PrivateBytes()
{
    double bytes = 0;
    const char* at = nullptr;
    MEMORY_BASIC_INFORMATION region{};
    while (::VirtualQuery(at, &region, sizeof(region)) == sizeof(region)) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += static_cast<double>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return bytes;
}

// Runs this program again with the arguments given and returns what it printed;
// false when it could not be started or did not end with 0.
bool RunChild(const std::wstring& arguments, std::string& output)
{
    wchar_t self[MAX_PATH] = {};
    if (!::GetModuleFileNameW(nullptr, self, MAX_PATH))
        return false;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return false;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    BOOL started =
        ::CreateProcessW(self, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(writeEnd);
    if (!started) {
        ::CloseHandle(readEnd);
        return false;
    }
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        output.append(buffer, got);
    ::CloseHandle(readEnd);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return code == 0;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// The child's side of --generate: writes the pair of N lines.
int Generate(size_t lines, const std::wstring& left, const std::wstring& right)
{
    bench::GeneratedListings listings = bench::GenerateListings(lines, 20240601u + lines);
    return bench::WriteListings(listings, left, right) ? 0 : 2;
}

// The child's side of --baseline: the fastest of the runs, in ms.
int Baseline(const std::wstring& left, const std::wstring& right, int runs)
{
    double best = -1;
    for (int run = 0; run < runs; ++run) {
        bench::BaselineResult base;
        if (!bench::RunBaseline(left, right, base))
            return 2;
        double ms = base.readMs + base.classifyMs;
        if (best < 0 || ms < best)
            best = ms;
    }
    std::printf("%.3f\n", best);
    return 0;
}

// "lines ms" pairs, one a line.
std::map<size_t, double> ReadNative(const std::wstring& path)
{
    std::map<size_t, double> figures;
    std::ifstream file{std::filesystem::path(path)};
    size_t lines = 0;
    double ms = 0;
    while (file >> lines >> ms)
        figures[lines] = ms;
    return figures;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(nullptr, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

struct Figures {
    double leftMs = 0;      // the left Load button: reading the left side into its list
    double rightMs = 0;     // the right Load button: reading, then the comparison it runs
    double paintMs = 0;     // the paints that follow, until the message queue is empty
    double compareMs = 0;   // the comparison alone, run again on the loaded sides
    double onlyOnMs = 0;    // View / Differences Only turned on: the same pairs hidden
    double onlyOffMs = 0;   // and off again: every row shown
    double onlyPaintMs = 0; // the paints that follow the two
    double Total() const { return leftMs + rightMs; }
};

class Bench {
public:
    Bench()
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"TwBenchHost";
        ::RegisterClassW(&wc);
        host_ = ::CreateWindowExW(0, L"TwBenchHost", L"Tallowin bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                  1400, 800, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        view_ = new CTallowinView();
        RECT client{};
        ::GetClientRect(host_, &client);
        if (!view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, CWnd::FromHandle(host_),
                           AFX_IDW_PANE_FIRST)) {
            view_ = nullptr;
            return;
        }
        view_->OnInitialUpdate();
        ::UpdateWindow(host_);
        Pump();
    }
    ~Bench()
    {
        if (host_)
            ::DestroyWindow(host_);
    }
    bool Ready() const { return view_ != nullptr; }

    // One load of both sides; false when the rows are not what the listings plan.
    bool Run(const std::wstring& left, const std::wstring& right, const bench::ListingCounts& counts, Figures& f)
    {
        // Start from empty sides, as after start-up.
        view_->m_LeftListCtrl.DeleteAllItems();
        view_->m_RightListCtrl.DeleteAllItems();
        Pump();

        f.leftMs = Click(view_->m_LeftCombo, left, IDC_LOAD_LEFT, view_->m_LoadLeftButton);
        Clock::time_point start = Clock::now();
        Pump();
        f.paintMs = MsSince(start);
        f.rightMs = Click(view_->m_RightCombo, right, IDC_LOAD_RIGHT, view_->m_LoadRightButton);
        start = Clock::now();
        Pump();
        f.paintMs += MsSince(start);
        start = Clock::now();
        view_->CompareFile(ID_RIGHT_LIST_CTRL);
        f.compareMs = MsSince(start);
        Pump();

        // Differences only, on and off; the paints after each are timed apart, as
        // after the loads.
        start = Clock::now();
        view_->ShowDifferencesOnly(true);
        f.onlyOnMs = MsSince(start);
        start = Clock::now();
        Pump();
        f.onlyPaintMs = MsSince(start);
        int shown = view_->m_LeftListCtrl.GetItemCount();
        start = Clock::now();
        view_->ShowDifferencesOnly(false);
        f.onlyOffMs = MsSince(start);
        start = Clock::now();
        Pump();
        f.onlyPaintMs += MsSince(start);
        bool hid = shown < view_->m_LeftListCtrl.GetItemCount() || counts.same == 0;
        if (!hid)
            std::printf("  differences only hid no row\n");

        // Every distinct name has a row pair; a repeated line of the driving side has
        // one more, and so has a repeated line of a name only the other side has.
        size_t names = counts.same + counts.different + counts.leftOnly + counts.rightOnly;
        size_t rows = static_cast<size_t>(view_->m_LeftListCtrl.GetItemCount());
        bool aligned = rows == static_cast<size_t>(view_->m_RightListCtrl.GetItemCount());
        bool complete = rows >= names + counts.repeated && rows <= names + 2 * counts.repeated;
        bool counted = static_cast<size_t>(view_->m_CompareInfo.GetSameCount()) == counts.same &&
                       static_cast<size_t>(view_->m_CompareInfo.GetDifferentCount()) == counts.different &&
                       static_cast<size_t>(view_->m_CompareInfo.GetNewCount()) == counts.leftOnly + counts.rightOnly;
        if (!aligned || !complete || !counted)
            std::printf("  rows %zu / %d, counts %d %d %d: not what the listings plan\n", rows,
                        view_->m_RightListCtrl.GetItemCount(), view_->m_CompareInfo.GetSameCount(),
                        view_->m_CompareInfo.GetDifferentCount(), view_->m_CompareInfo.GetNewCount());
        return aligned && complete && counted && hid;
    }

private:
    // Types the path and clicks the button; the time the click took.
    double Click(AdvancedCombo& combo, const std::wstring& path, int button, CButton& control)
    {
        combo.SetWindowText(path.c_str());
        Pump();
        Clock::time_point start = Clock::now();
        ::SendMessageW(view_->m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(control.m_hWnd));
        return MsSince(start);
    }

    HWND host_ = nullptr;
    CTallowinView* view_ = nullptr; // deletes itself with its window
};

std::vector<size_t> ParseSizes(const std::wstring& text)
{
    std::vector<size_t> sizes;
    size_t at = 0;
    while (at < text.size()) {
        size_t comma = text.find(L',', at);
        std::wstring part = text.substr(at, comma == std::wstring::npos ? std::wstring::npos : comma - at);
        if (!part.empty())
            sizes.push_back(static_cast<size_t>(std::stoul(part)));
        if (comma == std::wstring::npos)
            break;
        at = comma + 1;
    }
    return sizes;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 5 && std::wstring(argv[1]) == L"--generate")
        return Generate(static_cast<size_t>(std::stoul(argv[2])), argv[3], argv[4]);
    if (argc == 5 && std::wstring(argv[1]) == L"--baseline")
        return Baseline(argv[2], argv[3], std::stoi(argv[4]));

    std::vector<size_t> sizes{1000, 100000, 1000000};
    int runs = 0;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / L"tallowin_bench";
    std::map<size_t, double> native;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::wstring option = argv[i];
        if (option == L"--sizes")
            sizes = ParseSizes(argv[i + 1]);
        else if (option == L"--runs")
            runs = std::stoi(argv[i + 1]);
        else if (option == L"--folder")
            folder = argv[i + 1];
        else if (option == L"--native")
            native = ReadNative(argv[i + 1]);
    }
    std::filesystem::create_directories(folder);

    Bench bench;
    if (!bench.Ready()) {
        std::printf("tallowin_bench: the view could not be made\n");
        return 2;
    }
    // What the empty view holds; each size's figure is what its loaded view holds more.
    const double emptyBytes = PrivateBytes();

    std::printf("Load left, then Load right (which compares); the fastest of the runs of each size.\n");
    std::printf("%8s %9s %9s %9s %9s %9s %9s %7s %9s %8s %7s %7s\n", "lines", "left ms", "right ms", "total ms",
                "paint ms", "compare", "base ms", "x base", "native ms", "x native", "growth", "B/line");
    bool allRight = true;
    double previous = 0;
    size_t previousSize = 0;
    struct Result {
        size_t lines;
        double total;
        double native;
        double bytesPerLine;
    };
    std::vector<Result> results;
    std::vector<std::pair<size_t, Figures>> bests;
    for (size_t lines : sizes) {
        std::filesystem::path left = folder / (L"left_" + std::to_wstring(lines) + L".txt");
        std::filesystem::path right = folder / (L"right_" + std::to_wstring(lines) + L".txt");
        std::string output;
        if (!RunChild(L"--generate " + std::to_wstring(lines) + L" " + Quoted(left.wstring()) + L" " +
                          Quoted(right.wstring()),
                      output)) {
            std::printf("tallowin_bench: cannot write the listings in %ls\n", folder.c_str());
            return 2;
        }
        const bench::ListingCounts counts = bench::PlannedCounts(lines);
        int tries = runs > 0 ? runs : (lines >= 100000 ? 3 : 5);
        Figures best;
        bool first = true;
        for (int run = 0; run < tries; ++run) {
            Figures f;
            allRight = bench.Run(left.wstring(), right.wstring(), counts, f) && allRight;
            if (first || f.Total() < best.Total())
                best = f;
            first = false;
        }
        const double held = PrivateBytes() - emptyBytes;
        const double bytesPerLine = held / (2.0 * static_cast<double>(lines));

        output.clear();
        double baselineMs = 0;
        if (!RunChild(L"--baseline " + Quoted(left.wstring()) + L" " + Quoted(right.wstring()) + L" " +
                          std::to_wstring(tries),
                      output) ||
            std::sscanf(output.c_str(), "%lf", &baselineMs) != 1) {
            std::printf("tallowin_bench: the baseline cannot read the listings\n");
            return 2;
        }
        std::error_code ignored;
        std::filesystem::remove(left, ignored);
        std::filesystem::remove(right, ignored);

        double ratio = baselineMs > 0 ? best.Total() / baselineMs : 0;
        auto found = native.find(lines);
        double nativeMs = found == native.end() ? 0 : found->second;
        char nativeText[32] = "-", nativeRatio[32] = "-";
        if (nativeMs > 0) {
            std::snprintf(nativeText, sizeof nativeText, "%.1f", nativeMs);
            std::snprintf(nativeRatio, sizeof nativeRatio, "%.2f", best.Total() / nativeMs);
        }
        char growth[32] = "-";
        if (previous > 0 && previousSize * 10 == lines)
            std::snprintf(growth, sizeof growth, "%.2f", best.Total() / previous);
        std::printf("%8zu %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %7.2f %9s %8s %7s %7.0f\n", lines, best.leftMs,
                    best.rightMs, best.Total(), best.paintMs, best.compareMs, baselineMs, ratio, nativeText,
                    nativeRatio, growth, bytesPerLine);
        std::fflush(stdout);
        results.push_back(Result{lines, best.Total(), nativeMs, bytesPerLine});
        bests.emplace_back(lines, best);
        previous = best.Total();
        previousSize = lines;
    }

    // The targets, as figures to read, not as a verdict on the run.
    std::printf("\ntargets:\n");
    for (const Result& r : results) {
        if (r.lines == 100)
            std::printf("  100 lines a side under 10 ms: %.1f ms %s\n", r.total, r.total < 10 ? "met" : "MISSED");
        if (r.lines == 100000) {
            std::printf("  100,000 lines a side under 1 s: %.1f ms %s\n", r.total, r.total < 1000 ? "met" : "MISSED");
            if (r.native > 0)
                std::printf("  100,000 lines a side within twice the native baseline: %.2fx %s\n", r.total / r.native,
                            r.total <= 2 * r.native ? "met" : "MISSED");
        }
        if (r.lines == 1000000)
            std::printf("  1,000,000 lines a side under 2.5 s: %.1f ms %s\n", r.total,
                        r.total < 2500 ? "met" : "MISSED");
        if (r.lines >= 100000)
            std::printf("  %zu lines a side at most 250 bytes a line: %.0f %s\n", r.lines, r.bytesPerLine,
                        r.bytesPerLine <= 250 ? "met" : "MISSED");
    }
    for (size_t i = 1; i < results.size(); ++i) {
        if (results[i - 1].lines * 10 != results[i].lines || results[i - 1].total <= 0)
            continue;
        double factor = results[i].total / results[i - 1].total;
        std::printf("  %zu -> %zu lines at most 12x the time: %.2fx %s\n", results[i - 1].lines, results[i].lines,
                    factor, factor <= 12 ? "met" : "MISSED");
    }

    std::printf("\nDifferences only (the same pairs hidden, then every row shown again) next to the\n"
                "comparison alone, and the paints after the two, in the fastest run of each size:\n");
    std::printf("%8s %9s %9s %9s %9s %9s\n", "lines", "on ms", "off ms", "compare", "x compare", "paint ms");
    for (const auto& [lines, f] : bests) {
        double slower = std::max(f.onlyOnMs, f.onlyOffMs);
        std::printf("%8zu %9.1f %9.1f %9.1f %9.2f %9.1f\n", lines, f.onlyOnMs, f.onlyOffMs, f.compareMs,
                    f.compareMs > 0 ? slower / f.compareMs : 0, f.onlyPaintMs);
        if (lines == 100000)
            std::printf("  100,000 lines a side toggle in well under the comparison (at most half): %s\n",
                        slower <= f.compareMs / 2 ? "met" : "MISSED");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::printf("%s\n", allRight ? "rows and counts as planned" : "ROWS OR COUNTS WRONG");
    return allRight ? 0 : 1;
}

// The release as a Windows user gets it, seen from a program of its own in another
// folder of a fresh Wine prefix: the unpacked files carry the build's version, and
// Brisquet.exe and Tallowin.exe, started from the unpacked folder with the example
// listings on the command line, show the comparison, talk to each other and load
// what their manifests ask for.
//
//   release_probe.exe --release=C:\Tallowin-1.2.3-win32 [GoogleTest options]
#include "ListViewProbe.h"
#include "LogFile.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::wstring g_release; // the unpacked folder, without a trailing backslash

const DWORD kWait = 30000;
const UINT kAppAbout = 57664;           // the stock About command of both programs
const int kBrisquetViewId = 59648;      // Brisquet's view: the frame's first pane
const int kBrisquetAboutVersion = 1000; // IDC_ABOUT_VERSION of Brisquet's own resource.h
const wchar_t kNotRunning[] = L"Currently Brisquet is not running.";

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

std::wstring ReleaseFile(const std::wstring& name) { return g_release + L"\\" + name; }

std::wstring VersionText() { return std::wstring(L"" TW_VERSION_TEXT); }

// ---- Version resources ---------------------------------------------------------

struct FileVersion {
    bool read = false;
    DWORD fileMS = 0, fileLS = 0, productMS = 0, productLS = 0;
    std::map<std::wstring, std::wstring> strings; // of the US English, Unicode block
};

FileVersion ReadVersion(const std::wstring& path)
{
    FileVersion version;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return version;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return version;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
        return version;
    version.read = true;
    version.fileMS = fixed->dwFileVersionMS;
    version.fileLS = fixed->dwFileVersionLS;
    version.productMS = fixed->dwProductVersionMS;
    version.productLS = fixed->dwProductVersionLS;
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion", L"OriginalFilename", L"ProductName"}) {
        wchar_t* text = nullptr;
        std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
        if (VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) && text)
            version.strings[name] = text;
    }
    return version;
}

const wchar_t* const kShippedFiles[] = {L"Tallowin.exe", L"Brisquet.exe", L"Dunmarrow.dll"};

TEST(ReleaseVersionTest, EveryShippedFileCarriesTheBuildsVersion)
{
    const DWORD major = TW_VERSION_MAJOR, minor = TW_VERSION_MINOR, patch = TW_VERSION_PATCH;
    for (const wchar_t* name : kShippedFiles) {
        SCOPED_TRACE(testing::Message() << "file " << std::string(name, name + wcslen(name)));
        FileVersion v = ReadVersion(ReleaseFile(name));
        ASSERT_TRUE(v.read);
        EXPECT_EQ(MAKELONG(minor, major), v.fileMS);
        EXPECT_EQ(MAKELONG(0, patch), v.fileLS);
        EXPECT_EQ(v.fileMS, v.productMS);
        EXPECT_EQ(v.fileLS, v.productLS);
        EXPECT_EQ(VersionText(), v.strings[L"FileVersion"]);
        EXPECT_EQ(VersionText(), v.strings[L"ProductVersion"]);
        EXPECT_EQ(std::wstring(name), v.strings[L"OriginalFilename"]);
        EXPECT_EQ(L"Tallowin", v.strings[L"ProductName"]);
    }
}

// ---- Manifests -------------------------------------------------------------------
// Read by the system's own parser: an activation context made from each file's
// embedded manifest, asked what the loader will apply. (Wine makes every process
// per-monitor DPI aware whatever its manifest says, so the running programs cannot
// show their awareness there; the manifest's setting is what Windows applies.)

struct ActivationContext {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ActivationContext(const std::wstring& file, WORD resourceId)
    {
        ACTCTXW request{};
        request.cbSize = sizeof(request);
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = file.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(resourceId);
        handle = CreateActCtxW(&request);
    }
    ~ActivationContext()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ReleaseActCtx(handle);
    }
    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }

    // The Windows versions the manifest declares, as GUID texts in lower case.
    std::set<std::wstring> SupportedOs() const
    {
        std::set<std::wstring> ids;
        std::vector<BYTE> buffer(4096);
        SIZE_T written = 0;
        if (!QueryActCtxW(0, handle, nullptr, CompatibilityInformationInActivationContext, buffer.data(), buffer.size(),
                          &written))
            return ids;
        // Windows 10 (and Wine) add a 64-bit MaxVersionTested to each element, which
        // aligns the array to 8 bytes; Windows 7 and 8 write the plain GUID and type.
        DWORD count = *reinterpret_cast<const DWORD*>(buffer.data());
        const bool wide = written == 8 + 32 * static_cast<SIZE_T>(count);
        const SIZE_T first = wide ? 8 : 4, stride = wide ? 32 : 20;
        if (first + stride * count > written)
            return ids;
        for (DWORD i = 0; i < count; ++i) {
            COMPATIBILITY_CONTEXT_ELEMENT element{};
            memcpy(&element, buffer.data() + first + stride * i, sizeof(element));
            if (element.Type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                continue;
            wchar_t text[64] = {};
            StringFromGUID2(element.Id, text, 64);
            ids.insert(Lower(text));
        }
        return ids;
    }

    // A windows setting of the manifest; "(none)" when it has none.
    std::wstring Setting(const wchar_t* nameSpace, const wchar_t* name) const
    {
        using Query = BOOL(WINAPI*)(DWORD, HANDLE, PCWSTR, PCWSTR, PWSTR, SIZE_T, SIZE_T*);
        auto query = reinterpret_cast<Query>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
        if (!query)
            return L"(cannot ask)";
        wchar_t value[64] = {};
        SIZE_T written = 0;
        if (!query(0, handle, nameSpace, name, value, 64, &written))
            return L"(none)";
        return value;
    }

    int RunLevel() const
    {
        ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
        SIZE_T written = 0;
        if (!QueryActCtxW(0, handle, nullptr, RunlevelInformationInActivationContext, &level, sizeof(level), &written))
            return -1;
        return level.RunLevel;
    }
};

const wchar_t kSettings2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
const wchar_t kSettings2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

TEST(ReleaseManifestTest, EachFileDeclaresTheSupportedWindowsAndTheProgramsTheirDpiAwareness)
{
    const std::set<std::wstring> windows7To11 = {
        L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
        L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
        L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
        L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // 10 and 11
    };
    const struct {
        const wchar_t* file;
        WORD resourceId; // a program's manifest is resource 1, a library's 2
        bool program;
    } files[] = {{L"Tallowin.exe", 1, true}, {L"Brisquet.exe", 1, true}, {L"Dunmarrow.dll", 2, false}};
    for (const auto& f : files) {
        SCOPED_TRACE(testing::Message() << "file " << std::string(f.file, f.file + wcslen(f.file)));
        ActivationContext context(ReleaseFile(f.file), f.resourceId);
        ASSERT_TRUE(context.Valid()) << "error " << GetLastError();
        EXPECT_EQ(windows7To11, context.SupportedOs());
        if (!f.program)
            continue;
        EXPECT_EQ(L"true", context.Setting(kSettings2005, L"dpiAware"));
        EXPECT_EQ(L"system", context.Setting(kSettings2016, L"dpiAwareness"));
        EXPECT_EQ(ACTCTX_RUN_LEVEL_AS_INVOKER, context.RunLevel());
    }
}

// ---- The running programs -------------------------------------------------------

// The full paths of the modules that process pid has loaded, in lower case.
std::vector<std::wstring> LoadedModules(DWORD pid)
{
    std::vector<std::wstring> modules;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, pid);
    if (snapshot == INVALID_HANDLE_VALUE)
        return modules;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
        modules.push_back(Lower(entry.szExePath));
    CloseHandle(snapshot);
    return modules;
}

// The loaded modules whose file name is name (lower case).
std::vector<std::wstring> ModulesNamed(DWORD pid, const std::wstring& name)
{
    std::vector<std::wstring> found;
    for (const std::wstring& path : LoadedModules(pid)) {
        size_t slash = path.rfind(L'\\');
        if (path.substr(slash == std::wstring::npos ? 0 : slash + 1) == name)
            found.push_back(path);
    }
    return found;
}

std::wstring ControlText(HWND control)
{
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    return text;
}

// The lines of an 8-bit listing, without their line ends.
std::vector<std::wstring> ListingLines(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    std::wstring text = twtest::Widen(twtest::ReadBytes(path));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::wstring NameOf(const std::wstring& row) { return row.substr(0, row.find(L'=')); }

bool IsFiller(const std::wstring& row) { return row == L" "; }

// Brisquet first, then Tallowin with the example listings, both started from the
// unpacked folder the way a user starts them there. Started once for the suite: the
// cases look at the same two running programs in turn.
class ReleaseRunTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        brisquet = new probe::Process;
        tallowin = new probe::Process;
        twtest::RemoveFile(twtest::LogFile::PathIn(g_release));
        if (!brisquet->Start(L"\"" + ReleaseFile(L"Brisquet.exe") + L"\"", g_release))
            return;
        notifier = probe::WaitForTopWindow(brisquet->info.dwProcessId, L"Brisquet", kWait);
        if (!notifier)
            return;
        // Its caption can be seen while the frame is still being made: the view comes
        // a moment later.
        probe::WaitUntil([] { return probe::FindDescendant(notifier, kBrisquetViewId) != nullptr; }, kWait);
        // As a user types it in a command prompt in the unpacked folder: the listings
        // relative to that folder.
        if (!tallowin->Start(L"\"" + ReleaseFile(L"Tallowin.exe") + L"\" examples\\left.txt examples\\right.txt",
                             g_release))
            return;
        frame = probe::WaitForTopWindow(tallowin->info.dwProcessId, L"Tallowin", kWait);
        if (!frame)
            return;
        // The frame may carry its caption before the view inside it has made its lists.
        probe::WaitUntil(
            [] {
                left = probe::FindDescendant(frame, IDC_LEFT_LIST, WC_LISTVIEWW);
                right = probe::FindDescendant(frame, IDC_RIGHT_LIST, WC_LISTVIEWW);
                return left && right;
            },
            kWait);
    }
    static void TearDownTestSuite()
    {
        delete tallowin;
        delete brisquet;
        tallowin = brisquet = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, notifier) << "Brisquet's window did not appear";
        ASSERT_NE(nullptr, frame) << "Tallowin's main window did not appear";
        ASSERT_NE(nullptr, left);
        ASSERT_NE(nullptr, right);
    }

    // Both lists once the comparison has filled them (it starts about a second after
    // start-up).
    static bool WaitForComparison(std::vector<std::wstring>& leftRows, std::vector<std::wstring>& rightRows)
    {
        return probe::WaitUntil(
            [&] {
                leftRows = probe::ReadListViewRows(left);
                rightRows = probe::ReadListViewRows(right);
                return !leftRows.empty() && leftRows.size() == rightRows.size() &&
                       std::count_if(leftRows.begin(), leftRows.end(), IsFiller) > 0 &&
                       std::count_if(rightRows.begin(), rightRows.end(), IsFiller) > 0;
            },
            kWait);
    }

    // Types nothing into the left path box and clicks its Load button: a refusal.
    static void LoadEmptyLeftPath()
    {
        HWND pathBox = probe::FindDescendant(frame, IDC_LEFT_PATH);
        HWND load = probe::FindDescendant(frame, IDC_LOAD_LEFT);
        ASSERT_NE(nullptr, pathBox);
        ASSERT_NE(nullptr, load);
        SendMessageW(pathBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        SendMessageW(load, BM_CLICK, 0, 0);
    }
    // True once a message of the release's log holds text (at its start when atStart).
    static bool Logged(const std::wstring& text, bool atStart = false)
    {
        for (const std::wstring& m : twtest::LogFile::MessagesOf(twtest::LogFile::PathIn(g_release))) {
            if (atStart ? m.rfind(text, 0) == 0 : m.find(text) != std::wstring::npos)
                return true;
        }
        return false;
    }

    // Opens a program's About box through its About command (posted: the box is
    // modal) and reads its version line; closes the box again.
    static std::wstring AboutVersion(HWND commandTarget, DWORD pid, const wchar_t* caption, int versionId)
    {
        if (!PostMessageW(commandTarget, WM_COMMAND, MAKEWPARAM(kAppAbout, 0), 0))
            return L"(command not posted)";
        HWND box = probe::WaitForTopWindow(pid, caption, kWait);
        if (!box)
            return L"(no About box)";
        // The box is found as soon as it exists; its controls and their texts come with
        // its initialisation, which a loaded machine can still be running.
        HWND line = nullptr;
        probe::WaitUntil(
            [&] {
                line = GetDlgItem(box, versionId);
                return line && IsWindowVisible(box) && !ControlText(line).empty();
            },
            kWait);
        std::wstring text = line ? ControlText(line) : L"(no version line)";
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        probe::WaitUntil([&] { return !IsWindow(box); }, kWait);
        return text;
    }

    static probe::Process* brisquet;
    static probe::Process* tallowin;
    static HWND notifier;
    static HWND frame;
    static HWND left;
    static HWND right;
};

probe::Process* ReleaseRunTest::brisquet = nullptr;
probe::Process* ReleaseRunTest::tallowin = nullptr;
HWND ReleaseRunTest::notifier = nullptr;
HWND ReleaseRunTest::frame = nullptr;
HWND ReleaseRunTest::left = nullptr;
HWND ReleaseRunTest::right = nullptr;

TEST_F(ReleaseRunTest, CommandLineComparesTheExampleListingsRowBesideRow)
{
    std::vector<std::wstring> leftRows, rightRows;
    ASSERT_TRUE(WaitForComparison(leftRows, rightRows))
        << "left " << leftRows.size() << " rows, right " << rightRows.size() << " rows";

    // Every line of each listing is on its side, once for each time the file has it.
    const struct {
        const char* side;
        const std::vector<std::wstring>* rows;
        const wchar_t* listing;
    } sides[] = {{"left", &leftRows, L"examples\\left.txt"}, {"right", &rightRows, L"examples\\right.txt"}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.side);
        std::vector<std::wstring> lines = ListingLines(ReleaseFile(s.listing));
        ASSERT_FALSE(lines.empty());
        std::multiset<std::wstring> shown;
        for (const std::wstring& row : *s.rows) {
            if (!IsFiller(row))
                shown.insert(row);
        }
        EXPECT_EQ(std::multiset<std::wstring>(lines.begin(), lines.end()), shown);
    }

    // Row beside row: the same variable, or a filler opposite a one-sided one.
    for (size_t i = 0; i < leftRows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const std::wstring& l = leftRows[i];
        const std::wstring& r = rightRows[i];
        EXPECT_FALSE(IsFiller(l) && IsFiller(r));
        bool bothVariables =
            !IsFiller(l) && !IsFiller(r) && l.find(L'=') != std::wstring::npos && r.find(L'=') != std::wstring::npos;
        if (bothVariables) {
            EXPECT_EQ(NameOf(l), NameOf(r));
        }
    }
}

TEST_F(ReleaseRunTest, TallowinTakesTheLogLibraryFromItsOwnFolderOnly)
{
    std::vector<std::wstring> loaded = ModulesNamed(tallowin->info.dwProcessId, L"dunmarrow.dll");
    ASSERT_EQ(1u, loaded.size());
    EXPECT_EQ(Lower(ReleaseFile(L"Dunmarrow.dll")), loaded[0]);

    // Nothing else on the way: the library is not on the path this prefix gives
    // every program.
    wchar_t found[MAX_PATH] = {};
    EXPECT_EQ(0u, SearchPathW(nullptr, L"Dunmarrow.dll", nullptr, MAX_PATH, found, nullptr)) << found;
}

TEST_F(ReleaseRunTest, BothProgramsRunWithCommonControls6)
{
    const struct {
        const char* program;
        DWORD pid;
    } programs[] = {{"Tallowin", tallowin->info.dwProcessId}, {"Brisquet", brisquet->info.dwProcessId}};
    for (const auto& p : programs) {
        SCOPED_TRACE(p.program);
        // Common controls 6 come from the side-by-side store, never from the system
        // folder's version 5.
        std::vector<std::wstring> comctl = ModulesNamed(p.pid, L"comctl32.dll");
        ASSERT_FALSE(comctl.empty());
        for (const std::wstring& path : comctl)
            EXPECT_NE(std::wstring::npos, path.find(L"\\winsxs\\")) << std::string(path.begin(), path.end());
    }
}

TEST_F(ReleaseRunTest, AboutBoxesShowTheBuildsVersion)
{
    EXPECT_EQ(L"Tallowin, Version " + VersionText(),
              AboutVersion(frame, tallowin->info.dwProcessId, L"About Tallowin", IDC_ABOUT_VERSION));
    HWND view = probe::FindDescendant(notifier, kBrisquetViewId);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(L"Brisquet, Version " + VersionText(),
              AboutVersion(view, brisquet->info.dwProcessId, L"About Brisquet", kBrisquetAboutVersion));
}

// A refusal of Tallowin's goes to the running Brisquet. What can be seen from here:
// Tallowin logs the refusal beside itself and, having found Brisquet's window, does not
// log that Brisquet is missing; Brisquet takes the text and keeps running. The balloon
// itself belongs to the shell and is not read back.
TEST_F(ReleaseRunTest, RefusalIsSentToTheRunningBrisquet)
{
    std::vector<std::wstring> leftRows, rightRows;
    ASSERT_TRUE(WaitForComparison(leftRows, rightRows));
    ASSERT_NO_FATAL_FAILURE(LoadEmptyLeftPath());

    ASSERT_TRUE(probe::WaitUntil([] { return Logged(L"Enter a valied path.", true); }, kWait));
    for (const std::wstring& m : twtest::LogFile::MessagesOf(twtest::LogFile::PathIn(g_release)))
        EXPECT_EQ(std::wstring::npos, m.find(kNotRunning)) << std::string(m.begin(), m.end());
    EXPECT_TRUE(brisquet->Running());
    EXPECT_TRUE(IsWindow(notifier));
    EXPECT_EQ(leftRows, probe::ReadListViewRows(left)); // the refused load changed nothing
}

// Without Brisquet the same refusal is logged with the note that Brisquet is not
// running: the case above tells the two apart.
TEST_F(ReleaseRunTest, WithoutBrisquetTheRefusalSaysSo)
{
    HWND view = probe::FindDescendant(notifier, kBrisquetViewId);
    ASSERT_NE(nullptr, view);
    PostMessageW(view, WM_COMMAND, MAKEWPARAM(57665, 0), 0); // its Exit command
    ASSERT_TRUE(brisquet->WaitForExit(kWait));

    ASSERT_NO_FATAL_FAILURE(LoadEmptyLeftPath());

    EXPECT_TRUE(probe::WaitUntil([] { return Logged(kNotRunning); }, kWait));
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; args && i < count; ++i) {
        std::wstring arg = args[i];
        if (arg.rfind(L"--release=", 0) == 0)
            g_release = arg.substr(10);
    }
    if (args)
        LocalFree(args);
    while (!g_release.empty() && g_release.back() == L'\\')
        g_release.pop_back();
    if (g_release.empty()) {
        fprintf(stderr, "release_probe: give the unpacked release folder as --release=FOLDER\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}

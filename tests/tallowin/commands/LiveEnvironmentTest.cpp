// File > Load Environment: this process's environment and the prefix's User and System
// keys (values of the test's own, removed again) become listings beside the program,
// loaded into the side chosen in Select Side, in the real main frame.
#include "CommandsFixture.h"

#include "EnvironmentCommonDef.h"
#include "EnvironmentStore.h"
#include "ListViewProbe.h"
#include "resource.h"

using namespace cmdtest;

namespace {

// Handed to ExpectReported together with the texts that a refused read must produce.
const wchar_t kFile[] = L"TallowinViewLive.cpp";

// Root and Subkey have to be called with the same scope: the two hives keep their environment
// values under different paths, and a mixed pair would open some other key or none.
HKEY Root(EnvironmentScope scope) { return scope == EnvironmentScope::System ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

const wchar_t* Subkey(EnvironmentScope scope)
{
    return scope == EnvironmentScope::System ? ENVIRONMENT_KEY_PATH : L"Environment";
}

// A failing ASSERT returns from this helper only, so the test that called it runs on with the
// failure recorded. Opening the System key with KEY_SET_VALUE needs the rights to write under
// HKEY_LOCAL_MACHINE; without them the System cases fail here.
void WriteValue(EnvironmentScope scope, const wchar_t* name, const void* data, DWORD bytes, DWORD type)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(Root(scope), Subkey(scope), 0, KEY_SET_VALUE, &key));
    // The result is kept and checked only after the key is closed, since a failing ASSERT returns
    // at once and would leave the handle open.
    LONG result = ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
    ::RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, result);
}

void WriteText(EnvironmentScope scope, const wchar_t* name, const std::wstring& text, DWORD type)
{
    // The size is in bytes and counts the terminating null, as the registry expects for text
    // values: with the two-byte wchar_t of Windows, "one" is stored as (3 + 1) * 2 = 8 bytes.
    WriteValue(scope, name, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)), type);
}

// A key that does not open and a value that does not exist are passed over without a failure,
// because TearDown asks for every own name in both scopes, whichever of them the test wrote.
void DeleteValue(EnvironmentScope scope, const wchar_t* name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(Root(scope), Subkey(scope), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    ::RegDeleteValueW(key, name);
    ::RegCloseKey(key);
}

// The files a load writes beside the program.
std::vector<std::wstring> ListingsBesideTheProgram()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    // The pattern wants two underscores in a row: the first ends a prefix such as EnvUser_, the
    // second stands between the prefix and the time stamp.
    HANDLE find = ::FindFirstFileW((probe::OwnFolder() + L"\\Env*__*.txt").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already delivered the first match, so the name is taken before the next
    // one is asked for; a while loop in the usual form would skip it.
    do {
        names.push_back(found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return names;
}

void RemoveListings()
{
    // The names are collected and the search handle is closed before the first file is removed, so
    // the folder does not change under a running search.
    for (const std::wstring& name : ListingsBesideTheProgram())
        twtest::RemoveFile(probe::OwnFolder() + L"\\" + name);
}

std::wstring Stamp(const SYSTEMTIME& time)
{
    wchar_t text[32] = {};
    swprintf(text, 32, L"%04d%02d%02d%02d%02d%02d%03d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
             time.wSecond, time.wMilliseconds);
    return text;
}

std::wstring Now()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return Stamp(now);
}

// The file's lines: it must be UTF-16LE with its mark, each line ended by CR LF.
std::vector<std::wstring> Utf16Lines(const std::wstring& path)
{
    std::string bytes = twtest::ReadBytes(path);
    // These checks record a failure and go on. A file shorter than the mark does no harm below:
    // substr(0, 2) accepts it and the loop over the pairs does not run.
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2)) << "a UTF-16LE byte-order mark";
    EXPECT_EQ(0u, bytes.size() % 2);
    std::wstring text;
    // Starts behind the mark and joins the bytes low half first: 0x2D 0x4E becomes 0x4E2D. The
    // casts to unsigned char keep a byte of 0x80 or more from being sign-extended over the other
    // half.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    std::vector<std::wstring> lines;
    size_t start = 0;
    // Only text that ends with CR LF becomes a line. For "A=1", CR LF, "B" the loop stops with
    // start at 5 while the text has 6 characters, and the check after the loop reports the
    // unfinished "B".
    for (size_t end = text.find(L"\r\n"); end != std::wstring::npos; end = text.find(L"\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "the last line ends with CR LF";
    return lines;
}

// Cuts at the first equals sign, so a value may hold more of them: x=y;z stays out of the name. A
// line without one is returned whole.
std::wstring NameOf(const std::wstring& line) { return line.substr(0, line.find(L'=')); }

// The lines of the listing that name one of the test's own variables, in their order.
std::vector<std::wstring> OwnLines(const std::vector<std::wstring>& lines)
{
    std::vector<std::wstring> own;
    for (const std::wstring& line : lines) {
        // Looks at the 7 characters of the prefix without regard to case, because one of the
        // test's names, twlive_alpha, is written in lower case.
        if (_wcsnicmp(line.c_str(), L"TWLIVE_", 7) == 0)
            own.push_back(line);
    }
    return own;
}

// Names in `set`'s order: ignoring letter case, as the upper-case forms compare.
void ExpectSortedAsSetSorts(const std::vector<std::wstring>& lines)
{
    // Each line is compared with the one before it, so a list of one line or none passes. Only
    // "greater" fails; names that compare equal may stand next to each other.
    for (size_t i = 1; i < lines.size(); ++i) {
        std::wstring a = NameOf(lines[i - 1]), b = NameOf(lines[i]);
        EXPECT_NE(CSTR_GREATER_THAN, ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                            static_cast<int>(b.size()), TRUE))
            << testing::PrintToString(a) << " before " << testing::PrintToString(b);
    }
}

// An open gate for EnvironmentStore: it refuses an open of the User key when the wanted access
// includes KEY_QUERY_VALUE, which KEY_READ contains, and lets through the System key as well as an
// open that asks for KEY_SET_VALUE alone.
LONG RefuseUserReads(EnvironmentScope scope, REGSAM access)
{
    return scope == EnvironmentScope::User && (access & KEY_QUERY_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

LONG RefuseSystemReads(EnvironmentScope scope, REGSAM access)
{
    return scope == EnvironmentScope::System && (access & KEY_QUERY_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// Every registry value a test writes must be named here, because TearDown deletes just these from
// the User and System keys. A name left out would stay behind in the registry after the run.
const wchar_t* const kOwnNames[] = {L"twlive_alpha",  L"TWLIVE_Bravo", L"TWLIVE_charlie",
                                    L"TWLIVE_NUMBER", L"TWLIVE_SAME",  L"TWLIVE_DIFFERENT"};

// The registry values, the process variables and the files beside the program outlive a single
// test, so this fixture clears them itself; the tests count files and would otherwise see each
// other's listings.
class LoadEnvironmentTest : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        // Listings left by an interrupted run would spoil the counts of files, so they go before
        // the test as well as after it.
        RemoveListings();
    }
    void TearDown() override
    {
        // The gate is static, so one left in place by a test that stopped at a failing ASSERT
        // would carry over into the next test.
        EnvironmentStore::SetOpenGate(nullptr);
        for (EnvironmentScope scope : {EnvironmentScope::User, EnvironmentScope::System}) {
            for (const wchar_t* name : kOwnNames)
                DeleteValue(scope, name);
        }
        ::SetEnvironmentVariableW(L"TWLIVE_PROCESS", nullptr);
        ::SetEnvironmentVariableW(L"=T:", nullptr);
        RemoveListings();
        CommandsTest::TearDown();
    }

    // Runs the command with side chosen; the one listing it wrote beside the program,
    // checked for its name, and the file's lines.
    std::wstring LoadAndFindListing(UINT command, int side, const std::wstring& prefix)
    {
        // The local time is read on both sides of the command, so the stamp in the file's name
        // must lie between the two readings, either end included.
        std::wstring before = Now();
        // The side is settled before the command is sent, because the command asks for it while it
        // runs. 0 is the left side and 1 the right.
        AnswerSide(side);
        Command(command);
        std::wstring after = Now();
        std::vector<std::wstring> names = ListingsBesideTheProgram();
        EXPECT_EQ(1u, names.size()) << testing::PrintToString(names);
        // With no listing or several there is no single file to check, so an empty path is
        // returned and callers must test for it. Listings of an earlier load have to be removed
        // before this method is called again.
        if (names.size() != 1)
            return std::wstring();
        const std::wstring& name = names[0];
        // "<prefix>_<local time to the millisecond>.txt", as the snapshot files are named.
        EXPECT_EQ(prefix.size() + 1 + 17 + 4, name.size()) << testing::PrintToString(name);
        EXPECT_EQ(prefix + L"_", name.substr(0, prefix.size() + 1));
        std::wstring stamp = name.substr(prefix.size() + 1, 17);
        EXPECT_EQ(std::wstring::npos, stamp.find_first_not_of(L"0123456789"));
        EXPECT_LE(before, stamp);
        EXPECT_GE(after, stamp);
        EXPECT_EQ(L".txt", name.substr(name.size() - 4));
        return probe::OwnFolder() + L"\\" + name;
    }

    // The list and the flag must name the same side. The rows are compared with the lines of the
    // file in order, so a line that is missing, added or moved on the way into the list shows
    // here.
    void ExpectLoadedInto(ListCtrlEx& list, const std::wstring& path, bool left)
    {
        EXPECT_EQ(path, (left ? view->PathOf(SideId::Left) : view->PathOf(SideId::Right)).str()) << "the side's file";
        AdvancedCombo& combo = left ? view->PathBoxOf(SideId::Left) : view->PathBoxOf(SideId::Right);
        EXPECT_NE(CB_ERR, combo.FindStringExact(-1, path.c_str())) << "the path joins the side's history";
        EXPECT_EQ(Utf16Lines(path), Rows(list));
    }
};

TEST_F(LoadEnvironmentTest, TheRegistryKeysAreListedAsStoredSortedAsSetSortsThem)
{
    struct Case {
        const char* what;
        UINT command;
        EnvironmentScope scope;
        int side;
        const wchar_t* prefix;
    } cases[] = {
        {"User Variables, left", ID_FILE_LOAD_USER_ENV, EnvironmentScope::User, 0, L"EnvUser_"},
        {"System Variables, right", ID_FILE_LOAD_SYSTEM_ENV, EnvironmentScope::System, 1, L"EnvSystem_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DWORD number = 5;
        // Written in an order other than the expected one. By plain character codes twlive_alpha
        // would come last, as lower-case letters follow the upper-case ones; ignoring case it
        // comes first.
        WriteText(c.scope, L"TWLIVE_charlie", L"x=y;z caf\u00e9 \u4e2d", REG_SZ);
        WriteText(c.scope, L"twlive_alpha", L"%SystemRoot%\\tw_live;%TWLIVE_Bravo%", REG_EXPAND_SZ);
        WriteText(c.scope, L"TWLIVE_Bravo", L" with blanks ", REG_SZ);
        WriteValue(c.scope, L"TWLIVE_NUMBER", &number, sizeof(number), REG_DWORD);
        // The pass before this one left its listing on disk, and LoadAndFindListing accepts
        // exactly one file.
        RemoveListings();
        std::wstring path = LoadAndFindListing(c.command, c.side, c.prefix);
        ASSERT_FALSE(path.empty());
        std::vector<std::wstring> lines = Utf16Lines(path);
        // Registry values as stored: the reference is not expanded; a number is no
        // environment variable.
        EXPECT_EQ((std::vector<std::wstring>{L"twlive_alpha=%SystemRoot%\\tw_live;%TWLIVE_Bravo%",
                                             L"TWLIVE_Bravo= with blanks ", L"TWLIVE_charlie=x=y;z caf\u00e9 \u4e2d"}),
                  OwnLines(lines));
        ExpectSortedAsSetSorts(lines);
        EXPECT_GT(lines.size(), OwnLines(lines).size()) << "the key's other variables are listed too";
        ExpectLoadedInto(c.side == 0 ? Left() : Right(), path, c.side == 0);
        EXPECT_EQ(CString(L"%SystemRoot%\\tw_live;%TWLIVE_Bravo%"),
                  MapRecord(c.side == 0 ? Left() : Right(), L"twlive_alpha").value);
        EXPECT_TRUE(Notes().empty());
    }
}

TEST_F(LoadEnvironmentTest, ThisProcessIsListedAsSetWouldListItWithoutTheDriveEntries)
{
    // The value holds an equals sign and a reference in percent signs. SetEnvironmentVariableW
    // does not expand it, so the listing must show the same text.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TWLIVE_PROCESS", L"a=b;%PATH%"));
    // Set as the command interpreter sets its drives' folders.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"=T:", L"T:\\tw_live"));
    std::wstring path = LoadAndFindListing(ID_FILE_LOAD_PROCESS_ENV, 1, L"EnvProcess_");
    ASSERT_FALSE(path.empty());
    std::vector<std::wstring> lines = Utf16Lines(path);
    EXPECT_EQ(std::vector<std::wstring>{L"TWLIVE_PROCESS=a=b;%PATH%"}, OwnLines(lines));
    wchar_t systemRoot[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"SystemRoot", systemRoot, MAX_PATH), 0u);
    bool hasSystemRoot = false;
    for (const std::wstring& line : lines) {
        // An empty line is replaced by a question mark, so the check fails only for a line that
        // begins with an equals sign, such as the =T: entry set above.
        EXPECT_NE(L'=', line.empty() ? L'?' : line[0]) << testing::PrintToString(line);
        // The name is matched without regard to case, the value exactly. The flag stays false when
        // no line names the variable, so one check covers both a missing line and a wrong value.
        if (_wcsicmp(NameOf(line).c_str(), L"SystemRoot") == 0)
            hasSystemRoot = line.substr(line.find(L'=') + 1) == systemRoot;
    }
    EXPECT_TRUE(hasSystemRoot);
    ExpectSortedAsSetSorts(lines);
    ExpectLoadedInto(Right(), path, false);
    EXPECT_TRUE(Left().Store().Rows().empty());
}

// From there on a side is an ordinary listing: the User and the System variables
// compared show what differs between them.
TEST_F(LoadEnvironmentTest, TwoLiveSourcesAreComparedAsAnyTwoListings)
{
    WriteText(EnvironmentScope::User, L"TWLIVE_SAME", L"one", REG_SZ);
    WriteText(EnvironmentScope::System, L"TWLIVE_SAME", L"one", REG_SZ);
    WriteText(EnvironmentScope::User, L"TWLIVE_DIFFERENT", L"user", REG_SZ);
    // Stored unexpanded, so the comparison sees the text %SystemRoot% itself against "user".
    WriteText(EnvironmentScope::System, L"TWLIVE_DIFFERENT", L"%SystemRoot%", REG_EXPAND_SZ);
    // The two loads follow each other without RemoveListings, so both files remain. The comparison
    // can only come with the second load, when both sides have a listing.
    AnswerSide(0);
    Command(ID_FILE_LOAD_USER_ENV);
    AnswerSide(1);
    Command(ID_FILE_LOAD_SYSTEM_ENV);
    EXPECT_EQ(2u, ListingsBesideTheProgram().size());
    EXPECT_TRUE(Left().m_bCompared);
    EXPECT_EQ(ROW_STATE_SAME, MapRecord(Left(), L"TWLIVE_SAME").state);
    EXPECT_EQ(ROW_STATE_DIFFERENT, MapRecord(Left(), L"TWLIVE_DIFFERENT").state);
    EXPECT_EQ(CString(L"%SystemRoot%"), MapRecord(Right(), L"TWLIVE_DIFFERENT").value);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(LoadEnvironmentTest, AKeyThatCannotBeReadIsReportedAndNothingIsLoaded)
{
    struct Case {
        UINT command;
        EnvironmentStore::OpenGate gate;
        const wchar_t* message;
    } cases[] = {
        {ID_FILE_LOAD_USER_ENV, &RefuseUserReads, L"Failed to read User Variables from registry."},
        {ID_FILE_LOAD_SYSTEM_ENV, &RefuseSystemReads, L"Failed to read System Variables from registry."},
    };
    // Gives the left side, which both commands are then told to use, a row to lose: a failed read
    // that cleared the list before giving up would show.
    std::wstring listing = LoadLeft("KEPT=1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.message)));
        ClearReports();
        EnvironmentStore::SetOpenGate(c.gate);
        AnswerSide(0);
        Command(c.command);
        // The gate is lifted right after the command, so a failing check below cannot leave it set
        // for the next case.
        EnvironmentStore::SetOpenGate(nullptr);
        ExpectReported({c.message}, {std::wstring(c.message) + L" - %s, Line num - %d"}, kFile);
        EXPECT_TRUE(ListingsBesideTheProgram().empty());
        EXPECT_EQ(std::vector<std::wstring>{L"KEPT=1"}, Rows(Left()));
    }
    // Each queued side must have been asked for, so the refusal comes from a command that really
    // got as far as Select Side.
    EXPECT_TRUE(host.AllStepsUsed());
}

TEST_F(LoadEnvironmentTest, CancellingSelectSideDoesNothing)
{
    for (UINT command : {ID_FILE_LOAD_PROCESS_ENV, ID_FILE_LOAD_USER_ENV, ID_FILE_LOAD_SYSTEM_ENV}) {
        SCOPED_TRACE(command);
        CancelSide();
        Command(command);
        EXPECT_TRUE(ListingsBesideTheProgram().empty());
        // Both lists start out empty, so rows on either side could only come from the cancelled
        // command.
        EXPECT_TRUE(Left().Store().Rows().empty());
        EXPECT_TRUE(Right().Store().Rows().empty());
        EXPECT_TRUE(Notes().empty());
    }
    EXPECT_TRUE(host.AllStepsUsed());
}

// Each command has its status-bar prompt and, after the line feed, its tooltip.
TEST_F(LoadEnvironmentTest, EachCommandHasItsPromptAndTooltip)
{
    const std::pair<UINT, const wchar_t*> strings[] = {
        {ID_FILE_LOAD_PROCESS_ENV, L"Load this program's own environment on one side\nThis Process"},
        {ID_FILE_LOAD_USER_ENV, L"Load the user environment variables of the registry on one side\nUser Variables"},
        {ID_FILE_LOAD_SYSTEM_ENV,
         L"Load the system environment variables of the registry on one side\nSystem Variables"},
    };
    for (const auto& s : strings) {
        wchar_t text[256] = {};
        // The command's id is also the id of its string, which is how MFC finds prompts and
        // tooltips. LoadStringW returns the number of characters copied, and 0 when there is no
        // such string.
        ASSERT_GT(::LoadStringW(::GetModuleHandleW(nullptr), s.first, text, 256), 0);
        EXPECT_EQ(std::wstring(s.second), text);
    }
}

} // namespace

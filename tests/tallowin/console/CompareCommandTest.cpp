// Tallowin compare as a script sees it: the exit code, the lines on the output and
// the reason on the error output, for a table of argument lists; the reports it
// writes; and two listings without a command, which open the window.
#include "ConsoleProgram.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <vector>

using twtest::ProgramRun;
using twtest::RunConsole;

namespace {

// Drives Tallowin.com as a separate process and judges it by its exit code, its captured output
// and error text, and the report files it leaves. The fixture writes small listings into a scratch
// folder that is also the program's working folder, so the bare file names in the argument lists
// resolve there, and the expected counts follow from those contents. The table, help, report and
// encoding tests go through the fixture's Run. The window test does without the fixture: it starts
// the console process itself, finds the window's process through ChildOf, reads both lists and
// then closes the window.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class CompareCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // left.txt against right.txt gives one variable of each state: A is the same, B differs (2
        // and 20), C is only on the left and D only on the right. Changing a value here changes
        // the expected texts and counts in the tests below.
        folder.Write(L"left.txt", "A=1\r\nB=2\r\nC=3\r\n");
        folder.Write(L"same.txt", "A=1\r\nB=2\r\nC=3\r\n");
        // The literal is split after \xE9 because a hex escape takes every hex digit that follows,
        // and the c of "cole" is one. The \xC9 before "COLE" is split for the same reason.
        folder.Write(L"right.txt", "A=1\r\nB=20\r\nD=4\r\n");
        // The same variables spelt in other letter cases; Temp's value differs.
        folder.Write(L"lower.txt", "path=C:\\x\r\nTemp=1\r\n\xE9"
                                   "cole=1\r\n");
        folder.Write(L"upper.txt", "PATH=C:\\x\r\nTEMP=2\r\n\xC9"
                                   "COLE=2\r\n");
        // Holds what an ignore file may contain besides plain names: a # line, an empty line, a
        // pattern with spaces around it and a name in the other letter case. Together they must
        // leave out B, C and D, so left.txt against right.txt comes to 1 same.
        folder.Write(L"ignore.txt", "# left out of every comparison\r\nb\r\n\r\n  c*  \r\nD\r\n");
        // Compared as written, WinDir and P differ from expanded.txt, so the exit code is 1. With
        // --expand both match. No variable U is listed, so %U% has to stay as it is on both sides.
        folder.Write(L"expanding.txt",
                     "SystemRoot=C:\\Windows\r\nWinDir=%SystemRoot%\r\nP=%SystemRoot%\\system32;%U%\r\n");
        folder.Write(L"expanded.txt",
                     "SystemRoot=C:\\Windows\r\nWinDir=C:\\Windows\r\nP=C:\\Windows\\system32;%U%\r\n");
    }
    ProgramRun Run(const std::wstring& arguments) { return RunConsole(arguments, folder.Folder()); }

    twtest::ScratchFolder folder{L"twcompare"};
};

struct CompareCase {
    const wchar_t* arguments;
    // 0 when no difference is left after ignoring, 1 when there are differences, 2 when the
    // comparison could not be made.
    long exitCode;
    const char* out;   // the whole output; null: not checked
    const char* error; // a part of the error output; empty: no error output at all
};

const char kSummaryDiffering[] = "1 same, 1 different, 1 left only, 1 right only\r\n";

// Ignored variables drop out of the counts as well as the lines: --ignore ? matches the one-letter
// names A to D, so even A is no longer counted and the result is 0 same with exit code 0. Swapping
// the two listings swaps the values and turns < into >. The live:process case leaves its output
// unchecked because the variables depend on the machine running the test.
const CompareCase kCases[] = {
    {L"compare left.txt same.txt", 0, "3 same, 0 different, 0 left only, 0 right only\r\n", ""},
    {L"compare left.txt right.txt", 1,
     "! B=2\tB=20\r\n< C=3\r\n> D=4\r\n1 same, 1 different, 1 left only, 1 right only\r\n", ""},
    {L"compare right.txt left.txt", 1,
     "! B=20\tB=2\r\n< D=4\r\n> C=3\r\n1 same, 1 different, 1 left only, 1 right only\r\n", ""},
    {L"compare left.txt right.txt --quiet", 1, "", ""},
    {L"compare --quiet left.txt same.txt", 0, "", ""},
    {L"compare left.txt right.txt --ignore B,C,D", 0, "1 same, 0 different, 0 left only, 0 right only\r\n", ""},
    {L"compare left.txt right.txt --ignore=b,\" c \",d", 0, "1 same, 0 different, 0 left only, 0 right only\r\n", ""},
    {L"compare left.txt right.txt --ignore ?", 0, "0 same, 0 different, 0 left only, 0 right only\r\n", ""},
    {L"compare left.txt right.txt --ignore B", 1,
     "< C=3\r\n> D=4\r\n1 same, 0 different, 1 left only, 1 right only\r\n", ""},
    {L"compare left.txt right.txt --ignore-file ignore.txt", 0, "1 same, 0 different, 0 left only, 0 right only\r\n",
     ""},
    {L"compare expanding.txt expanded.txt", 1, nullptr, ""},
    {L"compare expanding.txt expanded.txt --expand", 0, "3 same, 0 different, 0 left only, 0 right only\r\n", ""},
    // Names match ignoring letter case, as the window matches them; each side keeps
    // its spelling.
    {L"compare lower.txt upper.txt", 1,
     "! Temp=1\tTEMP=2\r\n! \xC3\xA9"
     "cole=1\t\xC3\x89"
     "COLE=2\r\n1 same, 2 different, 0 left only, 0 right only\r\n",
     ""},
    {L"compare lower.txt upper.txt --ignore temp,\u00C9CO*", 0, "1 same, 0 different, 0 left only, 0 right only\r\n",
     ""},
    {L"compare live:process live:process", 0, nullptr, ""},
    {L"compare LIVE:User live:user --quiet", 0, "", ""},
    {L"compare left.txt missing.txt", 2, "", "missing.txt"},
    {L"compare left.txt", 2, "", "two listings"},
    {L"compare left.txt right.txt same.txt", 2, "", "two listings"},
    {L"compare left.txt right.txt --bogus", 2, "", "unknown option \"--bogus\""},
    {L"compare left.txt right.txt --ignore", 2, "", "--ignore needs a value"},
    {L"compare left.txt right.txt --ignore-file nowhere.txt", 2, "", "nowhere.txt"},
    {L"compare left.txt right.txt --report out.pdf", 2, "", "out.pdf"},
    {L"compare live:elsewhere left.txt", 2, "", "live:elsewhere"},
    {L"frobnicate", 2, "", "unknown command \"frobnicate\""},
    {L"left.txt right.txt same.txt", 2, "", "unknown command"},
};

TEST_F(CompareCommand, EachArgumentListGivesItsExitCodeOutputAndReason)
{
    for (const CompareCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "Tallowin " << Narrow(c.arguments));
        ProgramRun run = Run(c.arguments);
        EXPECT_EQ(c.exitCode, run.exitCode);
        if (c.out)
            EXPECT_EQ(c.out, run.out);
        // Tests the first character, so error must not be null in the table; an empty text demands
        // that nothing at all was written to the error output.
        if (*c.error)
            EXPECT_NE(std::string::npos, run.err.find(c.error)) << run.err;
        else
            EXPECT_EQ("", run.err);
        // Every run that compares ends its output with the summary line.
        if (c.exitCode != 2 && !wcsstr(c.arguments, L"--quiet"))
            EXPECT_NE(std::string::npos, run.out.find(" right only\r\n")) << run.out;
    }
}

// Asking for help is a success: the usage goes to the output with exit code 0, unlike an unknown
// command, which ends with 2 and a reason on the error output.
TEST_F(CompareCommand, HelpPrintsTheUsage)
{
    for (const wchar_t* arguments : {L"/?", L"help", L"HELP", L""}) {
        SCOPED_TRACE(Narrow(arguments));
        ProgramRun run = Run(arguments);
        EXPECT_EQ(0, run.exitCode);
        EXPECT_NE(std::string::npos, run.out.find("Tallowin compare LEFT RIGHT")) << run.out;
        EXPECT_NE(std::string::npos, run.out.find("--ignore-file FILE")) << run.out;
        EXPECT_EQ("", run.err);
    }
}

// The report's counts and the exit code say the same, whatever the form.
TEST_F(CompareCommand, ReportsHoldTheComparisonInEachForm)
{
    struct ReportCase {
        const wchar_t* name;
        std::vector<const char*> holds;
    };
    // The form follows from the file name's extension, in either letter case, as R.HTML shows. A
    // missing side is null in JSON and an empty field in CSV. The text and HTML forms count both
    // one-sided kinds together, so C and D make 2 New line(s), where JSON gives leftOnly 1 and
    // rightOnly 1.
    const ReportCase reports[] = {
        {L"r.json",
         {"\"different\": 1,", "\"leftOnly\": 1,", "\"rightOnly\": 1,", "\"same\": 1,",
          "{\"name\": \"B\", \"left\": \"2\", \"right\": \"20\", \"state\": \"different\"}",
          "{\"name\": \"C\", \"left\": \"3\", \"right\": null, \"state\": \"left-only\"}",
          "{\"name\": \"D\", \"left\": null, \"right\": \"4\", \"state\": \"right-only\"}",
          "{\"name\": \"A\", \"left\": \"1\", \"right\": \"1\", \"state\": \"same\"}"}},
        {L"r.csv",
         {"Name,State,Left,Right\r\n", "A,same,1,1\r\n", "B,different,2,20\r\n", "C,left-only,3,\r\n",
          "D,right-only,,4\r\n"}},
        // As the window saves its report.
        {L"r.txt",
         {"Tallowin comparison\r\n", "1 Same lines(s), 1 Different line(s), 2 New line(s)", "  A=1\tA=1\r\n",
          "! B=2\tB=20\r\n", "< C=3\t\r\n", "> \tD=4\r\n"}},
        {L"R.HTML",
         {"<tr class=\"different\"><td class=\"n\">2</td><td class=\"m\">!</td><td>B=2</td><td>B=20</td></tr>",
          "<tr class=\"right-only\">", "1 Same lines(s), 1 Different line(s), 2 New line(s)"}},
    };
    for (const ReportCase& report : reports) {
        SCOPED_TRACE(Narrow(report.name));
        // --quiet silences only the output; the report is still written and the exit code is still
        // 1.
        ProgramRun run = Run(std::wstring(L"compare left.txt right.txt --quiet --report ") + report.name);
        EXPECT_EQ(1, run.exitCode) << run.err;
        std::string bytes = twtest::ReadBytes(folder.Path(report.name));
        // Each part is looked for anywhere in the file, so the order of the parts is not checked.
        for (const char* part : report.holds)
            EXPECT_NE(std::string::npos, bytes.find(part)) << part << "\n" << bytes;
    }

    ProgramRun same = Run(L"compare left.txt same.txt --report same.json");
    EXPECT_EQ(0, same.exitCode);
    std::string json = twtest::ReadBytes(folder.Path(L"same.json"));
    for (const char* part : {"\"different\": 0,", "\"leftOnly\": 0,", "\"rightOnly\": 0,", "\"same\": 3,"})
        EXPECT_NE(std::string::npos, json.find(part)) << part << "\n" << json;
}

TEST_F(CompareCommand, AReportThatCannotBeWrittenIsAnError)
{
    // The folder does not exist and is not created. The listings differ, yet the failed report
    // gives 2 rather than 1.
    ProgramRun run = Run(L"compare left.txt right.txt --report nofolder\\r.json");
    EXPECT_EQ(2, run.exitCode);
    EXPECT_NE(std::string::npos, run.err.find("nofolder")) << run.err;
}

// Values and names of every kind reach the output as UTF-8, whatever the listings'
// encodings.
TEST_F(CompareCommand, TextOutsideAsciiIsWrittenAsUtf8)
{
    // The length is given because the text holds zero bytes, at which the string would otherwise
    // end: 2 bytes of mark and 5 characters of 2 bytes make 12.
    folder.Write(L"utf16.txt", std::string("\xFF\xFE"
                                           "N\0=\0\xE9\0\r\0\n\0",
                                           12));
    folder.Write(L"ansi.txt", "N=\xE8\r\n");
    ProgramRun run = Run(L"compare utf16.txt ansi.txt");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("! N=\xC3\xA9\tN=\xC3\xA8\r\n0 same, 1 different, 0 left only, 0 right only\r\n", run.out);
}

// The process of program that parent started, 0 when there is none.
DWORD ChildOf(DWORD parent, const wchar_t* program)
{
    // Failure is reported as INVALID_HANDLE_VALUE, not null. Returning 0 then looks like no child
    // found, so a caller that polls simply tries again.
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    DWORD found = 0;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found; more = ::Process32NextW(snapshot, &entry)) {
        // Windows keeps the parent's id in the entry even after the parent has ended, so the
        // window's process is found whether or not the console program is still running.
        if (entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, program) == 0)
            found = entry.th32ProcessID;
    }
    ::CloseHandle(snapshot);
    return found;
}

TEST(ConsoleWindow, TwoListingsAndNoCommandOpenTheWindowOnThem)
{
    twtest::ScratchFolder folder(L"twwindow");
    folder.Write(L"left.txt", "A=1\r\nB=2\r\n");
    folder.Write(L"right.txt", "A=1\r\nB=3\r\n");
    probe::Process console;
    // One listing is given relative to the working folder and the other as a full path, so both
    // kinds have to reach the window's process correctly.
    ASSERT_TRUE(
        console.Start(L"\"" + probe::OwnFolder() + L"\\Tallowin.com\" left.txt \"" + folder.Path(L"right.txt") + L"\"",
                      folder.Folder()));
    // Starts at a value other than the expected 0, so an exit code that was never filled in cannot
    // pass.
    DWORD code = 99;
    DWORD window = 0;
    // The console program starts the window and ends; the window's process is its child.
    ASSERT_TRUE(
        probe::WaitUntil([&] { return (window = ChildOf(console.info.dwProcessId, L"Tallowin.exe")) != 0; }, 30000));
    ASSERT_TRUE(console.WaitForExit(30000, &code));
    EXPECT_EQ(0u, code);
    // Opened while the window is known to run, with the rights needed later to wait for its end
    // and to terminate it. The open handle keeps the id from passing to another process.
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, window);
    ASSERT_NE(nullptr, process);
    HWND frame = probe::WaitForTopWindow(window, L"Tallowin", 30000);
    ASSERT_NE(nullptr, frame);
    HWND left = nullptr, right = nullptr;
    // The frame can appear before its lists exist or are filled, so both lists are looked up again
    // on each try until the right one shows its two rows.
    ASSERT_TRUE(probe::WaitUntil(
        [&] {
            left = probe::FindDescendant(frame, 1000, WC_LISTVIEWW);
            right = probe::FindDescendant(frame, 1001, WC_LISTVIEWW);
            return left && right && probe::ReadListViewRows(right).size() == 2;
        },
        30000));
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"B=2"}), probe::ReadListViewRows(left));
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"B=3"}), probe::ReadListViewRows(right));
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    // A window that does not close in time is ended by force, so that it does not outlive the
    // test.
    if (::WaitForSingleObject(process, 30000) != WAIT_OBJECT_0)
        ::TerminateProcess(process, 1);
    ::CloseHandle(process);
}

} // namespace

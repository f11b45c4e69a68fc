// Tallowin matrix over generated hosts with planted drifts: the groups, the hosts'
// differences from a baseline or the majority, the reports and the exit codes report
// exactly what was planted.
#include "ConsoleProgram.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using twtest::ProgramRun;
using twtest::RunConsole;

namespace {

// The number is padded to three digits, so host 7 is WS-007 and sorting by name gives the same
// order as counting from 1 to 30. The expected host lists below rely on that order. The buffer of
// 16 holds "WS-", the longest int and the terminator.
std::wstring HostName(int host)
{
    wchar_t name[16];
    swprintf(name, 16, L"WS-%03d", host);
    return name;
}

// Each wide character is narrowed to one char by the iterator copy, which keeps the name intact
// because it holds nothing but ASCII letters, digits and a hyphen.
std::string NarrowHostName(int host)
{
    std::wstring name = HostName(host);
    return std::string(name.begin(), name.end());
}

// The common variables of every host, in `set`'s form.
std::string Common()
{
    // VAR0 to VAR19 get the same values on each host and in the baseline, so they count as
    // variables without drifting.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "VAR" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    return text;
}

// GoogleTest builds a new fixture for each test, so each one starts from its own thirty listings
// and baseline, and a report written by one test is not read by another.
class MatrixCommand : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path(L"hosts"));
        for (int host = 1; host <= 30; ++host) {
            std::string text = "COMPUTERNAME=" + NarrowHostName(host) + "\r\n";
            // With COMPUTERNAME ignored, a run over all hosts sees 23 variables: these 20, Path,
            // TEMP and the EXTRA that one host holds. A variable added here changes the summary
            // lines that the tests compare.
            text += Common();
            // Planted: WS-007 has another Path; WS-013 and WS-021 lack TEMP; WS-025
            // has an extra variable; WS-028 spells Path in capitals, with the same value.
            text += host == 7 ? "Path=C:\\Other\r\n" : host == 28 ? "PATH=C:\\Windows\r\n" : "Path=C:\\Windows\r\n";
            if (host != 13 && host != 21)
                text += "TEMP=C:\\Temp\r\n";
            if (host == 25)
                text += "EXTRA=1\r\n";
            folder.Write(L"hosts\\" + HostName(host) + L".txt", text);
        }
        // The baseline lies beside the hosts folder, not in it, so "matrix hosts" counts 30 hosts
        // and not 31. Its Path and TEMP are the values most hosts have, and it has no EXTRA, which
        // is why a baseline run and a majority run can share one expected text.
        folder.Write(L"gold.txt", "COMPUTERNAME=GOLD\r\n" + Common() + "Path=C:\\Windows\r\nTEMP=C:\\Temp\r\n");
    }
    // The scratch folder is handed to the program with the arguments, so the tests can name
    // listings and reports by relative paths and read the reports back through folder.Path.
    ProgramRun Run(const std::wstring& arguments) { return RunConsole(arguments, folder.Folder()); }

    twtest::ScratchFolder folder{L"twmatrix"};
};

TEST_F(MatrixCommand, TheGroupsOfHostsByValueAreExactlyThePlantedDrifts)
{
    // COMPUTERNAME has a value of its own on each host, so unless it is ignored it would add a
    // fourth drifting variable and make all 30 hosts drift.
    ProgramRun run = Run(L"matrix hosts --ignore COMPUTERNAME --report m.json");
    EXPECT_EQ(1, run.exitCode) << run.err;
    EXPECT_EQ("", run.err);
    // A host list shows eight names and then the number left over: 29 hosts leave 21 more, 28
    // leave 20. WS-028 is among the 29 with the usual Path, as the case of a variable's name does
    // not make a second variable. The four drifting hosts are WS-007, WS-013, WS-021 and WS-025.
    EXPECT_EQ(
        "EXTRA: 1 value: 1 host; lacking on 29 hosts\r\n"
        "    1 host: EXTRA=1: WS-025\r\n"
        "    lacking on 29 hosts: WS-001, WS-002, WS-003, WS-004, WS-005, WS-006, WS-007, WS-008, ... (21 more)\r\n"
        "Path: 2 values: 29 hosts / 1 host\r\n"
        "    29 hosts: Path=C:\\Windows: WS-001, WS-002, WS-003, WS-004, WS-005, WS-006, WS-008, WS-009, ... "
        "(21 more)\r\n"
        "    1 host: Path=C:\\Other: WS-007\r\n"
        "TEMP: 1 value: 28 hosts; lacking on 2 hosts\r\n"
        "    28 hosts: TEMP=C:\\Temp: WS-001, WS-002, WS-003, WS-004, WS-005, WS-006, WS-007, WS-008, ... (20 "
        "more)\r\n"
        "    lacking on 2 hosts: WS-013, WS-021\r\n"
        "30 hosts, 23 variables; 3 variable(s) drift, on 4 host(s)\r\n",
        run.out);
    std::string json = twtest::ReadBytes(folder.Path(L"m.json"));
    for (const char* part : {"\"hosts\": 30,", "\"driftingHosts\": 4,",
                             "{\"name\": \"EXTRA\", \"groups\": [{\"value\": "
                             "\"1\", \"count\": 1, \"hosts\": [\"WS-025\"]}]",
                             "{\"value\": \"C:\\\\Other\", \"count\": 1, \"hosts\": [\"WS-007\"]}",
                             "\"lacking\": [\"WS-013\", \"WS-021\"]"})
        EXPECT_NE(std::string::npos, json.find(part)) << part << "\n" << json;
    // The report names exactly the three drifting variables.
    size_t names = 0;
    // Each search starts one character past the last match, so each object opening with a name key
    // is counted once. The groups open with a value key and are not counted.
    for (size_t at = json.find("{\"name\": "); at != std::string::npos; at = json.find("{\"name\": ", at + 1))
        ++names;
    EXPECT_EQ(3u, names);
}

TEST_F(MatrixCommand, EachHostsDifferencesFromTheBaselineOrTheMajority)
{
    // After the host comes the mark: "!" is followed by the reference's line and then the host's,
    // "<" by a line the host lacks, ">" by a line the reference lacks. WS-028 has no line, since
    // its PATH differs in letter case alone.
    const char* expected = "WS-007\t! Path=C:\\Windows\tPath=C:\\Other\r\n"
                           "WS-013\t< TEMP=C:\\Temp\r\n"
                           "WS-021\t< TEMP=C:\\Temp\r\n"
                           "WS-025\t> EXTRA=1\r\n";
    for (const wchar_t* reference : {L"--baseline gold.txt", L"--majority"}) {
        SCOPED_TRACE(std::string(reference, reference + wcslen(reference)));
        ProgramRun run = Run(std::wstring(L"matrix ") + reference + L" hosts --ignore COMPUTERNAME");
        EXPECT_EQ(1, run.exitCode) << run.err;
        // The tab after the name finds the line of differences; in the groups' host lists a name
        // is followed by a comma or a line end.
        size_t hostLines = run.out.find("WS-007\t");
        ASSERT_NE(std::string::npos, hostLines) << run.out;
        // The search text stops at "from the " because what follows depends on the reference.
        // Cutting the output here means that an extra line after the first host's would fail the
        // comparison.
        size_t summary = run.out.find("30 hosts, 23 variables; 3 variable(s) drift, on 4 host(s) from the ");
        ASSERT_NE(std::string::npos, summary) << run.out;
        EXPECT_EQ(expected, run.out.substr(hostLines, summary - hostLines));
    }
    // Without the ignored name every host drifts from the baseline's COMPUTERNAME.
    ProgramRun all = Run(L"matrix --baseline gold.txt hosts --quiet --report all.csv");
    // --quiet empties the output but leaves the exit code and the report as they are, so a script
    // can still tell that hosts drift.
    EXPECT_EQ(1, all.exitCode);
    EXPECT_EQ("", all.out);
    std::string csv = twtest::ReadBytes(folder.Path(L"all.csv"));
    EXPECT_NE(std::string::npos, csv.find("Name,Group,Reference,Value,Count,Hosts\r\n")) << csv;
    // The baseline's value has a row even though no host holds it, hence the count of 0 and the
    // empty list of hosts.
    EXPECT_NE(std::string::npos, csv.find("COMPUTERNAME,value,yes,GOLD,0,\r\n")) << csv;
    EXPECT_NE(std::string::npos, csv.find("TEMP,lacking,no,,2,WS-013;WS-021\r\n")) << csv;
    EXPECT_NE(std::string::npos, csv.find("Path,value,no,C:\\Other,1,WS-007\r\n")) << csv;
}

TEST_F(MatrixCommand, HostsThatAgreeGiveExitCodeZero)
{
    // Ignoring the three drifting names and COMPUTERNAME leaves the 20 common variables, on which
    // all hosts agree. The report is still written, with its count of 0.
    ProgramRun run = Run(L"matrix hosts --ignore COMPUTERNAME,EXTRA,Path,TEMP --report same.html");
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("30 hosts, 20 variables; 0 variable(s) drift, on 0 host(s)\r\n", run.out);
    std::string html = twtest::ReadBytes(folder.Path(L"same.html"));
    EXPECT_NE(std::string::npos, html.find("0 variable(s) drift")) << html;
}

TEST_F(MatrixCommand, AnHtmlReportFoldsTheHostLists)
{
    // Of these three hosts WS-007 has the other Path and WS-013 lacks TEMP. Path therefore has two
    // groups, which its name cell spans with rowspan 2, and the list of each group is folded under
    // its number of hosts.
    ProgramRun run = Run(L"matrix hosts\\WS-007.txt hosts\\WS-008.txt hosts\\WS-013.txt --quiet --report m.html");
    EXPECT_EQ(1, run.exitCode) << run.err;
    std::string html = twtest::ReadBytes(folder.Path(L"m.html"));
    for (const char* part :
         {"<td rowspan=\"2\">Path</td><td class=\"value\">C:\\Windows</td><td><details><summary>2 hosts</summary>"
          "WS-008, WS-013</details></td></tr>",
          "<tr class=\"lacking\"><td class=\"value\">(lacking)</td><td><details><summary>1 "
          "host</summary>WS-013</details>",
          "<tr class=\"group\"><td class=\"value\">C:\\Other</td>"})
        EXPECT_NE(std::string::npos, html.find(part)) << part << "\n" << html;
}

TEST_F(MatrixCommand, AResultLogHoldsOneHostPerHostIdentifier)
{
    std::string log;
    for (int host = 1; host <= 4; ++host) {
        std::string name = NarrowHostName(host);
        // The literal's four backslashes are two in the file, which JSON reads as one, so the
        // value comes out as C:\Old or C:\New. The std::string around the choice lets the pieces
        // be joined with +.
        log += "{\"snapshot\":[{\"variable\":\"Path\",\"value\":\"" +
               std::string(host == 3 ? "C:\\\\Old" : "C:\\\\New") +
               "\",\"expand\":\"1\"}],\"action\":\"snapshot\",\"name\":\"env\",\"hostIdentifier\":\"" + name + "\"}\n";
    }
    folder.Write(L"osquery.log", log);
    // One file gives four hosts here, so the hosts are told apart by each line's hostIdentifier
    // and not by the file's name. Nothing needs ignoring, as Path is the one variable logged.
    ProgramRun run = Run(L"matrix osquery.log");
    EXPECT_EQ(1, run.exitCode) << run.err;
    EXPECT_EQ("Path: 2 values: 3 hosts / 1 host\r\n"
              "    3 hosts: Path=C:\\New: WS-001, WS-002, WS-004\r\n"
              "    1 host: Path=C:\\Old: WS-003\r\n"
              "4 hosts, 1 variables; 1 variable(s) drift, on 1 host(s)\r\n",
              run.out);
}

TEST_F(MatrixCommand, ErrorsGiveExitCodeTwoAndTheReason)
{
    // Each reason is a part of the message, enough to show that it names the argument at fault
    // while the wording around it may change.
    const struct {
        const wchar_t* arguments;
        const char* reason;
    } cases[] = {
        {L"matrix", "give the listings"},
        {L"matrix nowhere", "nowhere"},
        {L"matrix hosts --baseline missing.txt", "missing.txt"},
        {L"matrix hosts --baseline gold.txt --majority", "--baseline and --majority"},
        {L"matrix hosts --report m.txt", "m.txt"},
        {L"matrix hosts --frob", "unknown option \"--frob\""},
        {L"compare gold.txt gold.txt --majority", "unknown option \"--majority\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arguments, c.arguments + wcslen(c.arguments)));
        ProgramRun run = Run(c.arguments);
        EXPECT_EQ(2, run.exitCode);
        // Exit code 2 sets an error apart from the 1 that means drift, and an empty output shows
        // that no part of a matrix was printed before the error, even where the hosts themselves
        // could be read.
        EXPECT_EQ("", run.out);
        EXPECT_NE(std::string::npos, run.err.find(c.reason)) << run.err;
    }
}

} // namespace

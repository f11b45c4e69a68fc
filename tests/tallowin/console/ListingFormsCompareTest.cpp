// One environment written in every form a listing comes in compares as the same:
// the `set` listing, a `reg export` of the Environment key, PowerShell's Export-Csv
// and osquery's default_environment results, each against each.
#include "ConsoleProgram.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bytes of text as a hex(2): list, UTF-16 and its terminating zero.
std::wstring HexList(const std::wstring& text)
{
    std::wstring list;
    wchar_t byte[4];
    std::string bytes = twtest::Utf16LeBytes(text, false) + std::string(2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Registry Editor breaks its hex lists into lines of about 80 characters.
        if (i > 0)
            list += i % 20 == 0 ? L",\\\r\n  " : L",";
        swprintf(byte, 4, L"%02x", static_cast<unsigned char>(bytes[i]));
        list += byte;
    }
    return list;
}

TEST(ListingFormsCompare, OneEnvironmentInEveryFormComparesAsTheSame)
{
    twtest::ScratchFolder folder(L"twforms");
    const std::wstring path = L"%SystemRoot%\\system32;C:\\Tools \u00E9";
    // cmd /U writes UTF-16 without a mark.
    folder.Write(L"set.txt", twtest::Utf16LeBytes(L"ComSpec=C:\\Windows\\system32\\cmd.exe\r\nPath=" + path +
                                                      L"\r\nSay=a \"quoted\", word\r\nSystemRoot=C:\\Windows\r\n",
                                                  false));
    folder.Write(L"user.reg", twtest::Utf16LeBytes(
                                  L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n"
                                  L"\"ComSpec\"=\"C:\\\\Windows\\\\system32\\\\cmd.exe\"\r\n\"Path\"=hex(2):" +
                                      HexList(path) +
                                      L"\r\n\"Say\"=\"a \\\"quoted\\\", word\"\r\n\"SystemRoot\"=\"C:\\\\Windows\"\r\n"
                                      L"\"Counter\"=dword:00000001\r\n\r\n",
                                  true));
    folder.Write(L"env.csv", "\xEF\xBB\xBF#TYPE System.Collections.DictionaryEntry\r\n\"Name\",\"Key\",\"Value\"\r\n"
                             "\"ComSpec\",\"ComSpec\",\"C:\\Windows\\system32\\cmd.exe\"\r\n"
                             "\"Path\",\"Path\",\"%SystemRoot%\\system32;C:\\Tools \xC3\xA9\"\r\n"
                             "\"Say\",\"Say\",\"a \"\"quoted\"\", word\"\r\n"
                             "\"SystemRoot\",\"SystemRoot\",\"C:\\Windows\"\r\n");
    folder.Write(
        L"osquery.json",
        "[\n  {\"expand\":\"0\",\"value\":\"C:\\\\Windows\\\\system32\\\\cmd.exe\",\"variable\":\"ComSpec\"},\n"
        "  {\"expand\":\"1\",\"value\":\"%SystemRoot%\\\\system32;C:\\\\Tools \\u00e9\",\"variable\":\"Path\"},\n"
        "  {\"expand\":\"0\",\"value\":\"a \\\"quoted\\\", word\",\"variable\":\"Say\"},\n"
        "  {\"expand\":\"0\",\"value\":\"C:\\\\Windows\",\"variable\":\"SystemRoot\"}\n]\n");
    const std::vector<std::wstring> files = {L"set.txt", L"user.reg", L"env.csv", L"osquery.json"};
    for (const std::wstring& left : files) {
        for (const std::wstring& right : files) {
            SCOPED_TRACE(std::string(left.begin(), left.end()) + " " + std::string(right.begin(), right.end()));
            twtest::ProgramRun run = twtest::RunConsole(L"compare " + left + L" " + right, folder.Folder());
            EXPECT_EQ(0, run.exitCode) << run.out << run.err;
            EXPECT_EQ("4 same, 0 different, 0 left only, 0 right only\r\n", run.out);
        }
    }
    // And a changed value in one of them is a difference.
    folder.Write(L"changed.csv", "\"Name\",\"Value\"\r\n\"ComSpec\",\"cmd\"\r\n");
    twtest::ProgramRun run = twtest::RunConsole(L"compare user.reg changed.csv", folder.Folder());
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("! ComSpec=C:\\Windows\\system32\\cmd.exe\tComSpec=cmd\r\n< Path=%SystemRoot%\\system32;C:\\Tools "
              "\xC3\xA9\r\n< Say=a \"quoted\", word\r\n< SystemRoot=C:\\Windows\r\n0 same, 1 different, 3 left only, "
              "0 right only\r\n",
              run.out);
}

} // namespace

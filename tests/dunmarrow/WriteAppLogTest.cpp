/*
 * Checks the exact bytes WriteAppLog leaves in the log, and when it drops a line instead. Most
 * cases go through WriteAndExpect, which compares the file before and after one call and so covers
 * both the new line and the old ones. They share one log file beside the program, so they cannot
 * run at the same time. A child process shows that the log's place does not depend on the working
 * folder, and the last test reads the loaded DLL's export table in memory.
 */
#include "Dunmarrow.h"

#include "CString.h"

#include "ChildProcess.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <cstdio>

using twtest::LogFile;

namespace {

// Numbers are not padded and two spaces follow both date and time: 5 March 2024 at 9:07:03 gives
// "2024/3/5  9:7:3  ".
std::string Prefix(const SYSTEMTIME& t)
{
    char text[64];
    snprintf(text, sizeof(text), "%d/%d/%d  %d:%d:%d  ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    return text;
}

// The log beside this program is removed before and after each case.
class WriteAppLogTest : public testing::Test {
protected:
    // A log left from elsewhere would spoil the comparisons, so a failed removal stops the case
    // before its body.
    void SetUp() override { ASSERT_TRUE(LogFile::Remove()); }
    void TearDown() override { LogFile::Remove(); }

    // Writes message and returns the prefix the line must have: the local time read
    // just before or just after the call (the clock may tick in between).
    void WriteAndExpect(const CString& message, const std::string& expectedBody)
    {
        std::string before = LogFile::Bytes();
        SYSTEMTIME t0, t1;
        GetLocalTime(&t0);
        WriteAppLog(message);
        GetLocalTime(&t1);
        std::string after = LogFile::Bytes();
        // Must hold before the substr calls below, since substr throws when its start lies past
        // the end.
        ASSERT_GE(after.size(), before.size());
        EXPECT_EQ(before, after.substr(0, before.size())) << "earlier lines must stay as they were";
        std::string added = after.substr(before.size());
        std::string withT0 = Prefix(t0) + expectedBody;
        std::string withT1 = Prefix(t1) + expectedBody;
        // The whole addition is compared, so a second line or a missing line end fails too. If the
        // clock goes from 10:59:59 to 11:0:0 during the call, either prefix passes.
        EXPECT_TRUE(added == withT0 || added == withT1) << "written: [" << added << "]\nexpected: [" << withT0 << "]";
    }
};

TEST_F(WriteAppLogTest, FirstCallCreatesTheLogWithOneLine)
{
    ASSERT_FALSE(twtest::FileExists(LogFile::Path()));
    WriteAndExpect(L"Failed to open file", "Failed to open file\r\n");
    EXPECT_EQ(1u, LogFile::Lines().size());
}

TEST_F(WriteAppLogTest, LaterCallsAppend)
{
    WriteAndExpect(L"first", "first\r\n");
    WriteAndExpect(L"second", "second\r\n");
    WriteAndExpect(L"third", "third\r\n");
    std::vector<std::wstring> messages = LogFile::Messages();
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(L"first", messages[0]);
    EXPECT_EQ(L"third", messages[2]);
}

TEST_F(WriteAppLogTest, MessageIsWrittenUnchangedOneBytePerCharacter)
{
    struct Case {
        const wchar_t* message;
        std::string body;
    };
    // The body is what follows the prefix. A line feed becomes CR LF, percent signs are not taken
    // as a format, and characters up to 255 keep their value as one byte: U+00E9 is written as E9
    // and U+0080 as 80, with no code page in between.
    const Case cases[] = {
        {L"", "\r\n"},
        {L"two\nlines", "two\r\nlines\r\n"},
        {L"%s %d %n", "%s %d %n\r\n"},
        {L"  blanks kept  ", "  blanks kept  \r\n"},
        {L"caf\u00e9 \u00ff\u0080", "caf\xe9 \xff\x80\r\n"},
        {L"tab\tand \"quotes\"", "tab\tand \"quotes\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body);
        WriteAndExpect(c.message, c.body);
    }
}

TEST_F(WriteAppLogTest, CharacterAbove255IsWrittenAsQuestionMarkAndTheRestKept)
{
    struct Case {
        const wchar_t* message;
        std::string body;
    };
    // One question mark stands for one character, so a surrogate pair gives one. In the lone case
    // the halves come in the wrong order, do not form a pair and give two. U+00FF and U+0100 show
    // both sides of the limit.
    const Case cases[] = {
        {L"abc\u0100def", "abc?def\r\n"},
        {L"\u4e2dlater", "?later\r\n"},
        {L"\u041d\u0435 \u0443\u0434\u0430\u0435\u0442\u0441\u044f : File name - .\\X.cpp, Line num - 9",
         "?? ??????? : File name - .\\X.cpp, Line num - 9\r\n"},
        {L"pair \xD83D\xDE00 is one character", "pair ? is one character\r\n"},
        {L"lone \xDC00\xD83D end", "lone ?? end\r\n"},
        {L"\u00ff\u0100", "\xff?\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body);
        WriteAndExpect(c.message, c.body);
    }
    EXPECT_EQ(std::size(cases), LogFile::Lines().size()) << "each message on a line of its own";
}

using twtest::ReadOnlyAttributeStopsWriters;

TEST_F(WriteAppLogTest, ReadOnlyLogIsLeftUnchanged)
{
    if (!ReadOnlyAttributeStopsWriters())
        GTEST_SKIP() << "this account may write read-only files";
    WriteAppLog(L"before");
    std::string before = LogFile::Bytes();
    // With an empty log the comparison at the end would prove nothing.
    ASSERT_FALSE(before.empty());
    // The attribute is not cleared in this test, so the removal in TearDown meets a read-only
    // file.
    ASSERT_TRUE(SetFileAttributesW(LogFile::Path().c_str(), FILE_ATTRIBUTE_READONLY));
    WriteAppLog(L"dropped");
    EXPECT_EQ(before, LogFile::Bytes());
}

TEST_F(WriteAppLogTest, FolderInPlaceOfTheLogDropsTheLine)
{
    ASSERT_TRUE(CreateDirectoryW(LogFile::Path().c_str(), nullptr));
    WriteAppLog(L"dropped");
    // Read before the folder is removed, and checked only after, so that a failed check leaves no
    // folder behind.
    DWORD attributes = GetFileAttributesW(LogFile::Path().c_str());
    RemoveDirectoryW(LogFile::Path().c_str());
    // Needed beside the next check: INVALID_FILE_ATTRIBUTES has all bits set, the directory bit
    // among them.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(WriteAppLogTest, LogHeldOpenByAnotherWriterDropsTheLine)
{
    WriteAppLog(L"before");
    std::string before = LogFile::Bytes();
    // This handle allows other writers, so the line is dropped because WriteAppLog's own open does
    // not put up with one.
    HANDLE other = CreateFileW(LogFile::Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, other);
    WriteAppLog(L"dropped");
    CloseHandle(other);
    EXPECT_EQ(before, LogFile::Bytes());
    // Also shows that the dropped line was not saved up, as it would turn up in the added bytes.
    WriteAndExpect(L"after", "after\r\n");
}

// Run in a child process, where argument is the text given to RunChild and the returned value
// becomes the exit code.
TW_CHILD_ROUTINE(WriteOneLine)
{
    WriteAppLog(argument.c_str());
    return 0;
}

TEST_F(WriteAppLogTest, LogGoesBesideTheExecutableNotTheWorkingFolder)
{
    std::wstring elsewhere = probe::OwnFolder() + L"\\elsewhere";
    // The result is not checked because the folder may remain from an earlier run; a log left in
    // it is removed below for the same reason.
    CreateDirectoryW(elsewhere.c_str(), nullptr);
    std::wstring strayLog = LogFile::PathIn(elsewhere);
    twtest::RemoveFile(strayLog);

    ASSERT_EQ(0, twtest::RunChild(L"WriteOneLine", L"from the child", elsewhere));

    EXPECT_FALSE(twtest::FileExists(strayLog));
    std::vector<std::wstring> messages = LogFile::Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(L"from the child", messages[0]);
}

// The comparer imports the library by name, so the DLL must export the one
// undecorated name and nothing else.
TEST(DunmarrowExports, ExactlyTheUndecoratedWriteAppLog)
{
    // Only looks up a library that is already loaded, so it finds the copy this program's import
    // brought in.
    HMODULE dll = GetModuleHandleW(L"Dunmarrow.dll");
    ASSERT_NE(nullptr, dll);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(dll, path, MAX_PATH);
    EXPECT_EQ(0, _wcsicmp((probe::OwnFolder() + L"\\Dunmarrow.dll").c_str(), path))
        << "loaded from the program's folder";

    // A module handle is the address of the mapped image, so every relative address in the headers
    // is added to it.
    auto* base = reinterpret_cast<const BYTE*>(dll);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    ASSERT_EQ(IMAGE_DOS_SIGNATURE, dos->e_magic);
    // The 32-bit layout; in a 64-bit image the data directories lie at another offset.
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    ASSERT_EQ(IMAGE_NT_SIGNATURE, nt->Signature);
    EXPECT_TRUE(nt->FileHeader.Characteristics & IMAGE_FILE_DLL);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(0u, dir.VirtualAddress);
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    EXPECT_STREQ("Dunmarrow.dll", reinterpret_cast<const char*>(base + exports->Name));
    ASSERT_EQ(1u, exports->NumberOfNames);
    // Counted apart from the names, because a function exported by ordinal alone would appear only
    // here.
    EXPECT_EQ(1u, exports->NumberOfFunctions);
    auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    EXPECT_STREQ("WriteAppLog", reinterpret_cast<const char*>(base + names[0]));

    auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    auto* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
    // A name leads to its function in two steps: the name's index picks an ordinal entry, and that
    // entry is the index into the function table. The result must be the address this program's
    // import was bound to.
    EXPECT_EQ(reinterpret_cast<FARPROC>(&WriteAppLog), reinterpret_cast<FARPROC>(base + functions[ordinals[0]]));
}

} // namespace

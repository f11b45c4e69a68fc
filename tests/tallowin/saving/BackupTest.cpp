// The environment backup at each start, written by the real command interpreter: the
// backup it replaces is kept beside it while the environment changes, and a backup
// that cannot be written is said once a run, through the notifier and the log.
#include "SaftyMode.h"

#include "SavingFixture.h"

#include "ChildProcess.h"
#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace savingtest;
using twtest::ReadBytes;
using twtest::WriteBytes;

namespace {

const wchar_t kBackup[] = L"C:\\SysEnvBackUp.txt";
const wchar_t kPrevious[] = L"C:\\SysEnvBackUp.previous.txt";
const wchar_t kFailedBackup[] = L"Failed to write the environment backup C:\\SysEnvBackUp.txt";
const wchar_t kFailedPrevious[] = L"Failed to keep the previous environment backup C:\\SysEnvBackUp.previous.txt";

bool RemoveFileOrFolder(const wchar_t* path)
{
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return RemoveDirectoryW(path) != FALSE;
    return twtest::RemoveFile(path);
}

bool Lists(const std::string& backup, const std::string& variable)
{
    return backup.find("\r\n" + variable + "\r\n") != std::string::npos || backup.rfind(variable + "\r\n", 0) == 0;
}

// One start's backup: the safety mode is made, backs up, and is gone again (its end
// waits for the backup).
void BackUpAsAStartDoes()
{
    SaftyMode mode;
    EXPECT_TRUE(mode.BackupVariables());
}

using twtest::ReadOnlyAttributeStopsWriters;

class Backup : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        ASSERT_TRUE(RemoveFileOrFolder(kBackup));
        ASSERT_TRUE(RemoveFileOrFolder(kPrevious));
    }
    void TearDown() override
    {
        SaftyMode::SetWow64Answer(nullptr);
        SetEnvironmentVariableW(L"TWTEST_BACKUP", nullptr);
        RemoveFileOrFolder(kBackup);
        RemoveFileOrFolder(kPrevious);
        SavingTest::TearDown();
    }
};

TEST_F(Backup, ThePreviousBackupIsTheOneFromBeforeTheEnvironmentLastChanged)
{
    // A start, a registry save and the restart it offers, then further starts.
    struct Step {
        const wchar_t* value; // TWTEST_BACKUP in this start's environment
        const char* listed;   // what the backup must list
        const char* previous; // what the previous backup must list; null: none
    };
    const Step steps[] = {
        {L"before the save", "TWTEST_BACKUP=before the save", nullptr},
        {L"after the save", "TWTEST_BACKUP=after the save", "TWTEST_BACKUP=before the save"},
        {L"after the save", "TWTEST_BACKUP=after the save", "TWTEST_BACKUP=before the save"},
        {L"later", "TWTEST_BACKUP=later", "TWTEST_BACKUP=after the save"},
    };
    std::string lastChanged; // the backup of the last environment before the current one
    std::string current;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "start with " << step.listed);
        ASSERT_TRUE(SetEnvironmentVariableW(L"TWTEST_BACKUP", step.value));
        BackUpAsAStartDoes();

        std::string written = ReadBytes(kBackup);
        EXPECT_TRUE(Lists(written, step.listed)) << "backup: " << written;
        if (!current.empty() && written != current)
            lastChanged = current;
        current = written;
        if (!step.previous) {
            EXPECT_FALSE(twtest::FileExists(kPrevious));
            continue;
        }
        std::string previous = ReadBytes(kPrevious);
        EXPECT_TRUE(Lists(previous, step.previous)) << "previous backup: " << previous;
        EXPECT_EQ(lastChanged, previous) << "the earlier backup, byte for byte";
    }
    EXPECT_TRUE(Notified().empty());
    EXPECT_TRUE(LogMessages().empty());
}

bool UnderWow64() { return true; }
bool NotUnderWow64() { return false; }

// Tallowin is a 32-bit program: on 64-bit Windows the interpreter it would start by
// default is the 32-bit one, whose environment is the 32-bit view (x86, the Program
// Files of 32-bit programs). Under WOW64 it starts the native one instead, which lists
// what a user's own `set` lists.
TEST_F(Backup, UnderWow64TheNativeInterpreterListsTheEnvironmentAUserSees)
{
    wchar_t windows[MAX_PATH + 1] = {};
    ASSERT_GT(GetSystemWindowsDirectoryW(windows, MAX_PATH + 1), 0u);
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    struct Case {
        const char* what;
        SaftyMode::Wow64Answer answer; // null: the real one
        std::wstring program;
        const char* architecture;
    };
    const Case native = {"under WOW64", &UnderWow64, std::wstring(windows) + L"\\Sysnative\\cmd.exe",
                         "PROCESSOR_ARCHITECTURE=AMD64"};
    const Case own = {"not under WOW64", &NotUnderWow64, std::wstring(windows) + L"\\System32\\cmd.exe",
                      "PROCESSOR_ARCHITECTURE=x86"};
    std::vector<Case> cases = {own};
    // Only 64-bit Windows has a native interpreter to start; this prefix is one.
    if (wow64) {
        cases.push_back(native);
        cases.push_back({"the real answer", nullptr, native.program, native.architecture});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaftyMode::SetWow64Answer(c.answer);
        EXPECT_EQ(c.program, SaftyMode::BackupInterpreter(c.answer ? c.answer() : wow64 != FALSE).str());
        ASSERT_TRUE(RemoveFileOrFolder(kBackup));
        BackUpAsAStartDoes();
        std::string backup = ReadBytes(kBackup);
        EXPECT_TRUE(Lists(backup, c.architecture)) << backup;
        EXPECT_EQ(c.answer != &NotUnderWow64, Lists(backup, "ProgramFiles=C:\\Program Files")) << backup;
    }
    EXPECT_TRUE(Notified().empty());
}

// Two starts' backups in a process of their own (what is said once is said once a
// run), each start with another value of TWTEST_BACKUP.
TW_CHILD_ROUTINE(TwoStartsBackUp)
{
    SetEnvironmentVariableW(L"TWTEST_BACKUP", L"first start");
    BackUpAsAStartDoes();
    SetEnvironmentVariableW(L"TWTEST_BACKUP", L"second start");
    BackUpAsAStartDoes();
    return 0;
}

TEST_F(Backup, ABackupThatCannotBeWrittenIsSaidOnceARun)
{
    const std::string earlier = "TWTEST_BACKUP=from an earlier start\r\n";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const wchar_t* said;     // null: nothing
        std::string backupAfter; // the backup's bytes afterwards; "*": the second start's listing
        bool folderInPlace;
    };
    std::vector<Case> cases = {
        {"a folder where the backup goes", [] { ASSERT_TRUE(CreateDirectoryW(kBackup, nullptr)); }, kFailedBackup, "",
         true},
        {"a folder where the previous backup goes",
         [&] {
             ASSERT_TRUE(WriteBytes(kBackup, earlier));
             ASSERT_TRUE(CreateDirectoryW(kPrevious, nullptr));
         },
         kFailedPrevious, "*", false},
        {"nothing in the way", [] {}, nullptr, "*", false},
    };
    // Root under Wine may write read-only files.
    if (ReadOnlyAttributeStopsWriters()) {
        cases.push_back({"an earlier backup the user may not replace",
                         [&] {
                             ASSERT_TRUE(WriteBytes(kBackup, earlier));
                             ASSERT_TRUE(SetFileAttributesW(kBackup, FILE_ATTRIBUTE_READONLY));
                         },
                         kFailedBackup, earlier, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(RemoveFileOrFolder(kBackup));
        ASSERT_TRUE(RemoveFileOrFolder(kPrevious));
        twtest::LogFile::Remove();
        notifier_->Clear();
        c.prepare();

        probe::Process child;
        ASSERT_TRUE(twtest::StartChild(child, L"TwoStartsBackUp"));
        // The child's notifications come to this thread's stand-in window meanwhile.
        ASSERT_TRUE(probe::WaitUntil([&] { return !child.Running(); }, 120000));
        DWORD code = 99;
        ASSERT_TRUE(child.WaitForExit(0, &code));
        EXPECT_EQ(0u, code);

        std::vector<std::wstring> said = c.said ? std::vector<std::wstring>{c.said} : std::vector<std::wstring>{};
        EXPECT_EQ(said, Notified());
        std::vector<std::wstring> logged = LogMessages();
        ASSERT_EQ(said.size(), logged.size());
        if (c.said) {
            const std::wstring located = std::wstring(c.said) + L" .\\SaftyMode.cpp, Line num - ";
            EXPECT_TRUE(twtest::IsLogLine(logged[0], located)) << testing::PrintToString(logged[0]);
        }

        if (c.folderInPlace) {
            EXPECT_TRUE(GetFileAttributesW(kBackup) & FILE_ATTRIBUTE_DIRECTORY);
        } else if (c.backupAfter == "*") {
            EXPECT_TRUE(Lists(ReadBytes(kBackup), "TWTEST_BACKUP=second start")) << ReadBytes(kBackup);
            if (!c.said)
                EXPECT_TRUE(Lists(ReadBytes(kPrevious), "TWTEST_BACKUP=first start")) << ReadBytes(kPrevious);
        } else {
            EXPECT_EQ(c.backupAfter, ReadBytes(kBackup));
        }
        SetFileAttributesW(kBackup, FILE_ATTRIBUTE_NORMAL);
    }
}

} // namespace

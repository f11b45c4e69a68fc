// Every kind of registry write backs its key up first, as a .reg file beside the
// program that the real `reg import` of the prefix puts back value for value; a
// backup that cannot be written stops the write; and the safety warning asks before
// each kind of write, No by default.
#include "RegistrySnapshot.h"

#include "SaftyMode.h"
#include "StockIds.h"
#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace savingtest;

namespace {

// Runs the program's registry writes and its snapshot code against the real keys of the test
// prefix. BackedUpWrites works through an open view: it notes the key and the existing snapshots,
// lets one write run, then compares the registry, the snapshot files, the message boxes and the
// notifications with what that write should leave. RegImport does without the view, fills the keys
// with awkward values and lets reg.exe judge the file that Take produces. The last test needs no
// registry and checks only how snapshot names are built and parsed. Registry and snapshot folder
// outlive a single test, so the fixtures clean up what they change.
const EnvironmentScope kSystem = EnvironmentScope::System;
const EnvironmentScope kUser = EnvironmentScope::User;

// The snapshot files beside the program, newest first.
std::vector<SnapshotFile> Snapshots() { return RegistrySnapshot::List(); }

class BackedUpWrites : public SavingViewTest {
protected:
    void SetUp() override
    {
        // Goes to SavingTest directly, because the steps below must come before OpenView: PATH is
        // noted first, then replaced by a known text, and only then is the view opened.
        SavingTest::SetUp();
        saved_.emplace_back(new SavedValue(kUser, L"PATH"));
        WriteRaw(kUser, L"PATH", L"C:\\TWSNAP", REG_SZ);
        folder_ = FreshFolder(L"snapshots");
        OpenView();
    }
    void TearDown() override
    {
        // The gate and the snapshot folder are static settings, so they would carry over into the
        // next test. TearDown also runs after a failed ASSERT, which makes this the place to reset
        // them.
        EnvironmentStore::SetOpenGate(nullptr);
        RegistrySnapshot::SetFolder(CString());
        CloseView();
        DeleteWrittenNames(L"TWSNAP");
        // Destroying the SavedValue objects puts the noted PATH back. This comes after
        // DeleteWrittenNames, so the clean-up works on the test's own values and not on the
        // restored one.
        saved_.clear();
        SavingTest::TearDown();
    }

    // In each entry, run performs the write through the fixture, written reads back what the
    // registry holds now, and value is the text expected there after a successful write.
    static std::vector<RegistryWrite> Writes() { return RegistryWrites(L"TWSNAP"); }

    // Sets the flag on the view's own object, so it can be called only while the view is open.
    void Warn(bool on) { view_->m_pSaftyMode->m_bWarnBeforeRegistryUpdate = on; }

    std::vector<std::unique_ptr<SavedValue>> saved_;
};

TEST_F(BackedUpWrites, EachKindOfWriteBacksItsWholeKeyUpBesideTheProgramFirst)
{
    Warn(false);
    for (const RegistryWrite& write : Writes()) {
        SCOPED_TRACE(write.what);
        std::vector<RegistryValue> before = KeyNow(write.scope);
        size_t count = Snapshots().size();
        write.run(*this);
        EXPECT_EQ(write.value, write.written());
        std::vector<SnapshotFile> files = Snapshots();
        // Exactly one more file is expected, so a write that took two snapshots would fail too.
        // The ASSERT also guards files[0] below, which would be out of range on an empty list.
        ASSERT_EQ(count + 1, files.size());
        const SnapshotFile& newest = files[0];
        EXPECT_EQ(write.scope, newest.scope);
        EXPECT_EQ(probe::OwnFolder() + L"\\" + newest.name.str(), newest.path.str());
        std::wstring expectedStart = write.scope == kSystem ? L"RegBackup_System_" : L"RegBackup_User_";
        EXPECT_EQ(expectedStart, newest.name.str().substr(0, expectedStart.size()));
        // Load has to overwrite this starting value: for a System write the check below passes
        // only if the scope really came out of the file.
        EnvironmentScope scope = kUser;
        std::vector<RegistryValue> held;
        CString failure;
        ASSERT_TRUE(RegistrySnapshot::Load(newest.path, scope, held, failure)) << failure.str();
        EXPECT_EQ(write.scope, scope);
        // The vectors are compared as a whole, so the order of the values counts as well as their
        // names, types and data.
        EXPECT_TRUE(before == held) << "the snapshot holds the key as it was before the write";
    }
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(BackedUpWrites, ASnapshotThatCannotBeWrittenStopsTheWriteAndSaysWhy)
{
    Warn(false);
    // The fixture's folder exists but this subfolder is not created, so creating a file in it
    // fails with Windows error 3, path not found, which the message must quote.
    std::wstring missing = folder_ + L"\\no such folder";
    RegistrySnapshot::SetFolder(CString(missing));
    for (const RegistryWrite& write : Writes()) {
        SCOPED_TRACE(write.what);
        notifier_->Clear();
        write.run(*this);
        EXPECT_NE(write.value, write.written());
        const std::wstring start = L"The registry was not changed: the key could not be backed up first, the file " +
                                   missing + L"\\RegBackup_";
        std::vector<std::wstring> said = Notified();
        // The file name carries the time of the write, so the message cannot be matched whole. It
        // is found by its fixed start, and its end is checked separately below.
        auto why = std::find_if(said.begin(), said.end(),
                                [&](const std::wstring& text) { return text.substr(0, start.size()) == start; });
        ASSERT_NE(said.end(), why);
        EXPECT_NE(std::wstring::npos, why->find(L"cannot be created (error 3).")) << *why;
        // Looks in the default folder for a moment, to show that the failed backup did not land
        // beside the program instead. The missing folder must be set again before the next write,
        // or that write would succeed.
        RegistrySnapshot::SetFolder(CString());
        EXPECT_TRUE(Snapshots().empty());
        RegistrySnapshot::SetFolder(CString(missing));
    }
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(BackedUpWrites, TheWarningAsksBeforeEveryKindOfWriteWithNoAsTheDefault)
{
    std::vector<RegistryWrite> writes = Writes();
    for (bool on : {true, false}) {
        Warn(on);
        for (int answer : {IDNO, IDYES}) {
            // With the warning off no question is asked, so there is no No to give. Three passes
            // remain: on with No, on with Yes, and off, which runs under IDYES.
            if (!on && answer == IDNO)
                continue;
            for (const RegistryWrite& write : writes) {
                SCOPED_TRACE(testing::Message() << write.what << (on ? ", warning on" : ", warning off") << ", answer "
                                                << (answer == IDYES ? "Yes" : "No"));
                // Each pass repeats the same writes, so the values of the pass before are removed
                // and PATH is set back. Otherwise a refused write would still find its value in
                // the registry and look as if it had been done.
                DeleteWrittenNames(L"TWSNAP");
                WriteRaw(kUser, L"PATH", L"C:\\TWSNAP", REG_SZ);
                size_t boxes = host_.MessageBoxes().size();
                size_t files = Snapshots().size();
                // An answer is queued only when a box is due, because a leftover one would fail
                // AllStepsUsed at the end.
                if (on)
                    host_.OnMessageBox(answer);
                write.run(*this);
                const auto& seen = host_.MessageBoxes();
                ASSERT_EQ(boxes + (on ? 1 : 0), seen.size());
                if (on) {
                    EXPECT_EQ(CString(REGISTRY_WARNING_TEXT), seen.back().text);
                    EXPECT_EQ(static_cast<UINT>(MB_YESNO), seen.back().type & MB_TYPEMASK);
                    // The masks cut out the button set and the default button, leaving the icon
                    // bits unchecked. In a Yes/No box the second button is No.
                    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), seen.back().type & MB_DEFMASK);
                }
                // The pass with the warning off also counts as done, since it runs with IDYES.
                // With 4 snapshots before, a refusal must leave 4 and a write must leave 5.
                bool done = answer == IDYES;
                EXPECT_EQ(done, write.written() == write.value);
                EXPECT_EQ(files + (done ? 1 : 0), Snapshots().size()) << "a snapshot only for a write";
            }
        }
    }
    EXPECT_TRUE(host_.AllStepsUsed());
}

// Values of every kind the keys can hold, the awkward texts among them.
struct KindOfValue {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

// Each value tests a different part of the .reg format: quotes and backslashes need escaping in
// texts and in names, the 3004 characters of the long text make a very long entry, and the
// number's four different bytes, 0x12345678 stored lowest first, would show a swapped order.
std::vector<KindOfValue> AwkwardValues()
{
    std::wstring longText(3000, L'x');
    longText += L"\\end";
    std::vector<BYTE> multi = StringValueData(L"one");
    std::vector<BYTE> two = StringValueData(L"two");
    multi.insert(multi.end(), two.begin(), two.end());
    // These two zero bytes are one UTF-16 null, the empty string that closes a multi-string list.
    multi.push_back(0);
    multi.push_back(0);
    return {
        {L"TWSNAP_SZ", REG_SZ, StringValueData(L"C:\\Program Files\\\"quoted\" = ; 100%")},
        {L"TWSNAP_EXPAND", REG_EXPAND_SZ, StringValueData(L"%SystemRoot%\\system32")},
        {L"TWSNAP_LONG", REG_EXPAND_SZ, StringValueData(longText)},
        {L"TWSNAP_UNICODE", REG_SZ, StringValueData(L"\u00e9\u20ac\u4e2d")},
        {L"TWSNAP_EMPTY", REG_SZ, StringValueData(L"")},
        {L"TWSNAP_MULTI", REG_MULTI_SZ, multi},
        {L"TWSNAP_DWORD", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
        {L"TWSNAP_BINARY", REG_BINARY, {0x00, 0xff, 0x10}},
        {L"TWSNAP_NONE", REG_NONE, StringValueData(L"none")},
        {L"TWSNAP \"name\" \\ x", REG_SZ, StringValueData(L"odd name")},
    };
}

class RegImport : public SavingTest {
protected:
    void TearDown() override
    {
        for (EnvironmentScope scope : {kSystem, kUser}) {
            for (const KindOfValue& v : AwkwardValues())
                DeleteRaw(scope, v.name);
        }
        SavingTest::TearDown();
    }

    // A failed ASSERT in here leaves only Put: the test is marked as failed but its caller carries
    // on.
    static void Put(EnvironmentScope scope, const KindOfValue& v)
    {
        EnvironmentStore::WriteKey key;
        ASSERT_TRUE(key.Open(scope));
        ASSERT_EQ(ERROR_SUCCESS, key.WriteValue({v.name, v.type, v.data}));
    }

    // Runs the prefix's own reg.exe and gives its exit code (-1: not started or not ended).
    static long Reg(const std::wstring& arguments)
    {
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        std::wstring command = L"\"" + std::wstring(system) + L"\\reg.exe\" " + arguments;
        STARTUPINFOW start{};
        start.cb = sizeof start;
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant. With no application name given, the quoted first part of the line names
        // the program, even if its path has spaces.
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &start,
                            &process))
            return -1;
        // Stays at -1 when the wait runs out after 60 seconds. The exit code is fetched only once
        // the process has ended, since a running one would report STILL_ACTIVE.
        DWORD code = static_cast<DWORD>(-1);
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return static_cast<long>(code);
    }
};

TEST_F(RegImport, RegImportPutsASnapshotBackWithItsExactValuesAndTypes)
{
    for (EnvironmentScope scope : {kUser, kSystem}) {
        SCOPED_TRACE(scope == kUser ? "User" : "System");
        for (const KindOfValue& v : AwkwardValues())
            Put(scope, v);
        CString path, failure;
        ASSERT_TRUE(RegistrySnapshot::Take(scope, path, failure)) << failure.str();
        // Every value changed to another type, or removed.
        for (const KindOfValue& v : AwkwardValues()) {
            // The import thus has to do both jobs: create the four REG_SZ values again, and turn
            // the other six back from REG_SZ to their own type and data.
            if (v.type == REG_SZ)
                DeleteRaw(scope, v.name);
            else
                Put(scope, {v.name, REG_SZ, StringValueData(L"changed")});
        }
        ASSERT_EQ(0, Reg(L"import \"" + path.str() + L"\""));
        std::vector<RegistryValue> now = KeyNow(scope);
        for (const KindOfValue& v : AwkwardValues()) {
            SCOPED_TRACE(testing::Message() << std::string(v.name, v.name + wcslen(v.name)));
            auto found = std::find_if(now.begin(), now.end(), [&](const RegistryValue& r) { return r.name == v.name; });
            ASSERT_NE(now.end(), found);
            EXPECT_EQ(v.type, found->type);
            EXPECT_EQ(v.data, found->data);
        }
    }
}

TEST_F(RegImport, TheFileIsWhatRegExportWritesForTheKey)
{
    for (const KindOfValue& v : AwkwardValues())
        Put(kUser, v);
    CString path, failure;
    ASSERT_TRUE(RegistrySnapshot::Take(kUser, path, failure)) << failure.str();
    std::string ours = twtest::ReadBytes(path.str());
    ASSERT_GT(ours.size(), 2u);
    // These two bytes are the UTF-16 little-endian byte order mark at the start of the file.
    EXPECT_EQ("\xff\xfe", ours.substr(0, 2));
    // Wine's reg export reads the same key into a file of its own; both read back to
    // the same values.
    std::wstring theirs = probe::OwnFolder() + L"\\RegBackup_reg_export.reg";
    ASSERT_EQ(0, Reg(L"export HKCU\\Environment \"" + theirs + L"\" /y"));
    // Starts as the wrong scope, so the check for kUser below shows that Load set it.
    EnvironmentScope scope = kSystem;
    std::vector<RegistryValue> fromOurs, fromTheirs;
    ASSERT_TRUE(RegistrySnapshot::Load(path, scope, fromOurs, failure)) << failure.str();
    ASSERT_TRUE(RegistrySnapshot::Load(CString(theirs), scope, fromTheirs, failure)) << failure.str();
    EXPECT_EQ(kUser, scope);
    ASSERT_EQ(fromTheirs.size(), fromOurs.size());
    // Values are compared pair by pair, not the bytes of the files: layout may differ, but the
    // order of the values may not.
    for (size_t i = 0; i < fromOurs.size(); ++i) {
        SCOPED_TRACE(testing::Message() << i);
        EXPECT_TRUE(fromTheirs[i] == fromOurs[i]);
    }
    twtest::RemoveFile(theirs);
}

TEST(SnapshotNames, NamesCarryTheScopeAndTheTimeAndOthersAreNotSnapshots)
{
    SYSTEMTIME time{};
    // Every field that needs padding is short here. The 17 digits are year 2027, month 01, day 02,
    // 13:04:05 and milliseconds 067, which gives 20270102130405067.
    time.wYear = 2027;
    time.wMonth = 1;
    time.wDay = 2;
    time.wHour = 13;
    time.wMinute = 4;
    time.wSecond = 5;
    time.wMilliseconds = 67;
    EXPECT_EQ(CString(L"RegBackup_System_20270102130405067.reg"), RegistrySnapshot::FileName(kSystem, time));
    EXPECT_EQ(CString(L"RegBackup_User_20270102130405067.reg"), RegistrySnapshot::FileName(kUser, time));
    // The refused names each break one rule: an unknown scope, 16 digits instead of 17, a letter
    // among the digits, month 13, a wrong extension, an underscore with no number after it, and
    // another prefix. For these the scope column is not checked.
    struct Case {
        const wchar_t* name;
        bool snapshot;
        EnvironmentScope scope;
    } cases[] = {
        {L"RegBackup_System_20270102130405067.reg", true, kSystem},
        {L"RegBackup_User_20270102130405067.reg", true, kUser},
        {L"RegBackup_User_20270102130405067_2.reg", true, kUser},
        {L"RegBackup_Other_20270102130405067.reg", false, kUser},
        {L"RegBackup_User_2027010213040506.reg", false, kUser},
        {L"RegBackup_User_2027010213040506x.reg", false, kUser},
        {L"RegBackup_User_20271302130405067.reg", false, kUser},
        {L"RegBackup_User_20270102130405067.txt", false, kUser},
        {L"RegBackup_User_20270102130405067_.reg", false, kUser},
        {L"KeyVar__20270102130405067.txt", false, kUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
        // Begins with the opposite scope, so a parser that left it alone could not pass by luck.
        EnvironmentScope scope = c.scope == kUser ? kSystem : kUser;
        SYSTEMTIME read{};
        ASSERT_EQ(c.snapshot, RegistrySnapshot::ParseFileName(c.name, scope, read));
        if (c.snapshot) {
            EXPECT_EQ(c.scope, scope);
            EXPECT_EQ(13, read.wHour);
            EXPECT_EQ(67, read.wMilliseconds);
        }
    }
}

} // namespace

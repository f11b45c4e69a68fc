// The whole-side registry writer, on the System key of the test prefix.
#include "SaveVariable.h"

#include "SavingFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace savingtest;

namespace {

// Drives whole passes of SaveAllVariablesToregistry and checks what they leave in the System
// scope, in the notifier and in the log. Save feeds the writer two inputs, the list rows and the
// side map, which a test may make differ on purpose. Tests that need a refused or delayed opening
// of the key install a gate, and the teardown takes it out before the saved values are dropped.
// The last test overlaps two writers, using two events to fix their order.
const EnvironmentScope kSystem = EnvironmentScope::System;

class RegistryWriter : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        // The well-known values the skip list protects, put back whatever happens.
        for (const wchar_t* name : {L"Path", L"TEMP", L"USERNAME", L"windir"})
            saved_.emplace_back(new SavedValue(kSystem, name));
    }
    void TearDown() override
    {
        // The gate is static state, so one left installed would also act on the tests that follow.
        EnvironmentStore::SetOpenGate(nullptr);
        for (const wchar_t* name : {L"TWTEST_A", L"TWTEST_B", L"TWTEST_C", L"TWTEST_FIRST", L"TWTEST_SECOND"})
            DeleteRaw(kSystem, name);
        // Destroys the copies while the base fixture is still up; left to the member destructors,
        // that would come after its teardown.
        saved_.clear();
        SavingTest::TearDown();
    }
    // Lines fill the map and rows become the list. The map is a local, so the writer must be done
    // with it when the call returns.
    bool Save(const std::vector<std::wstring>& lines, const std::vector<std::wstring>& rows)
    {
        SIDE_MAP_t map;
        FillSideMap(map, lines);
        return writer_.SaveAllVariablesToregistry(Rows(rows), &map);
    }

    SaveVariable writer_;
    std::vector<std::unique_ptr<SavedValue>> saved_;
};

// Value names ignore case: a row named "PATH" or "temp" must not reach "Path" or "TEMP".
TEST_F(RegistryWriter, TheSkipListIsMatchedIgnoringCase)
{
    // Gives TEMP known contents, so the later comparison is not between two absent values.
    WriteRaw(kSystem, L"TEMP", L"%SystemRoot%\\TEMP", REG_EXPAND_SZ);
    RawValue pathBefore = ReadRaw(kSystem, L"Path");
    RawValue tempBefore = ReadRaw(kSystem, L"TEMP");
    ASSERT_TRUE(pathBefore.exists);
    // Five rows name protected values in varying case. TWTEST_A stands among them to show that a
    // skip does not end the pass.
    std::vector<std::wstring> rows = {L"PATH=C:\\evil", L"TWTEST_A=kept", L"temp=C:\\evil",
                                      L"Path=C:\\evil", L"TEMP=C:\\evil", L"username=nobody"};
    EXPECT_TRUE(Save(rows, rows));

    RawValue pathAfter = ReadRaw(kSystem, L"Path");
    EXPECT_EQ(pathBefore.text, pathAfter.text);
    EXPECT_EQ(pathBefore.type, pathAfter.type);
    EXPECT_EQ(tempBefore.text, ReadRaw(kSystem, L"TEMP").text);
    EXPECT_EQ(L"kept", ReadRaw(kSystem, L"TWTEST_A").text);
    EXPECT_TRUE(Notified().empty());
    std::vector<std::wstring> skipped = LogStartingWith(L"Skipped environment variable is ");
    ASSERT_EQ(5u, skipped.size());
    const wchar_t* names[] = {L"PATH", L"temp", L"Path", L"TEMP", L"username"};
    for (size_t i = 0; i < skipped.size(); ++i) {
        // Each message keeps the row's own spelling. It ends in a source line number, which the
        // comparison leaves out.
        std::wstring start =
            std::wstring(L"Skipped environment variable is ") + names[i] + L" : .\\SaveVariable.cpp, Line num - ";
        EXPECT_EQ(start, skipped[i].substr(0, start.size()));
    }
}

TEST_F(RegistryWriter, ARewrittenValueKeepsItsTypeAndANewOneIsRegSz)
{
    const std::wstring longValue = L"%SystemRoot%\\" + std::wstring(1500, L'x');
    // The fields before and typeBefore count only where exists is true; nothing is written
    // beforehand for TWTEST_C.
    struct Case {
        const wchar_t* name;
        bool exists;
        DWORD typeBefore;
        std::wstring before;
        DWORD typeAfter;
    } cases[] = {
        // Too long to be read, and still known by its type.
        {L"TWTEST_A", true, REG_EXPAND_SZ, longValue, REG_EXPAND_SZ},
        {L"TWTEST_B", true, REG_SZ, L"old", REG_SZ},
        {L"TWTEST_C", false, REG_NONE, L"", REG_SZ},
    };
    std::vector<std::wstring> rows;
    for (const Case& c : cases) {
        if (c.exists)
            WriteRaw(kSystem, c.name, c.before, c.typeBefore);
        rows.push_back(std::wstring(c.name) + L"=" + longValue + L"-new");
    }
    EXPECT_TRUE(Save(rows, rows));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawValue after = ReadRaw(kSystem, c.name);
        // TWTEST_B stays REG_SZ although its new text contains %SystemRoot%: the type follows the
        // value found, not the text.
        EXPECT_EQ(c.typeAfter, after.type);
        EXPECT_EQ(longValue + L"-new", after.text) << "written whole";
    }
}

TEST_F(RegistryWriter, ARowMissingFromTheMapStopsThePass)
{
    // The row without an equals sign is passed over, TWTEST_A is written, and TWTEST_GONE, a
    // proper row with no map entry, ends the pass before TWTEST_B.
    EXPECT_FALSE(Save({L"TWTEST_A=1", L"TWTEST_B=2"}, {L"no equals", L"TWTEST_A=1", L"TWTEST_GONE=0", L"TWTEST_B=2"}));
    EXPECT_EQ(L"1", ReadRaw(kSystem, L"TWTEST_A").text) << "rows before it stay written";
    EXPECT_FALSE(ReadRaw(kSystem, L"TWTEST_B").exists);
    EXPECT_EQ(std::vector<std::wstring>{L"Unexpected error. Registry updation failed"}, Notified());
    EXPECT_EQ(1u,
              LogStartingWith(L"Unexpected error. Registry updation failed .\\SaveVariable.cpp, Line num - ").size());
}

// Refuses only openings of the System key that ask for KEY_SET_VALUE; ERROR_SUCCESS lets the
// others proceed.
LONG RefuseSystemWrites(EnvironmentScope scope, REGSAM access)
{
    return scope == EnvironmentScope::System && (access & KEY_SET_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// As for a user without administrator rights.
TEST_F(RegistryWriter, ARefusedSystemKeyStopsThePassAtTheFirstVariableToWrite)
{
    EnvironmentStore::SetOpenGate(&RefuseSystemWrites);
    // Path is skipped and logged although the key cannot be opened, so the refusal first matters
    // at TWTEST_A. A single notification shows that TWTEST_B was not tried as well.
    EXPECT_FALSE(Save({L"Path=C:\\x", L"TWTEST_A=1", L"TWTEST_B=2"}, {L"Path=C:\\x", L"TWTEST_A=1", L"TWTEST_B=2"}));
    EXPECT_FALSE(ReadRaw(kSystem, L"TWTEST_A").exists);
    EXPECT_EQ(std::vector<std::wstring>{L"Failed to open registry"}, Notified());
    EXPECT_EQ(1u, LogStartingWith(L"Skipped environment variable is Path : ").size());
    EXPECT_EQ(1u, LogStartingWith(L"Failed to open registry .\\SaveVariable.cpp, Line num - ").size());
}

// A name the registry refuses (longer than a value name may be): the pass goes on,
// and fails at its end.
TEST_F(RegistryWriter, AFailedWriteLetsThePassGoOnAndFailsIt)
{
    // The name has 7 + 17000 = 17007 characters, above the Windows limit of 16383 for a value
    // name.
    std::wstring tooLong = L"TWTEST_" + std::wstring(17000, L'N') + L"=1";
    std::vector<std::wstring> rows = {L"TWTEST_A=1", tooLong, L"TWTEST_B=2"};
    EXPECT_FALSE(Save(rows, rows));
    EXPECT_EQ(L"1", ReadRaw(kSystem, L"TWTEST_A").text);
    EXPECT_EQ(L"2", ReadRaw(kSystem, L"TWTEST_B").text);
    EXPECT_TRUE(Notified().empty()) << "the failed write itself is not reported";
}

TEST_F(RegistryWriter, NothingToWriteIsASuccess)
{
    EXPECT_TRUE(Save({}, {}));
    // Rows that hold no variable are not looked up in the map, so an empty map does not fail them.
    EXPECT_TRUE(Save({}, {L" ", L"no equals"}));
    EXPECT_TRUE(Notified().empty());
}

// Holds the first writer inside its pass, at its opening of the System key.
std::atomic<bool> g_holdArmed{false};
HANDLE g_held = nullptr;
HANDLE g_release = nullptr;

LONG HoldFirstWrite(EnvironmentScope, REGSAM access)
{
    // The access test comes first, so a read does not use up the flag. The atomic exchange then
    // lets exactly one write opening wait; the second writer finds false and passes.
    if ((access & KEY_SET_VALUE) && g_holdArmed.exchange(false)) {
        SetEvent(g_held);
        WaitForSingleObject(g_release, INFINITE);
    }
    return ERROR_SUCCESS;
}

// Two writers at once: the second one's completion wakes only its own caller, and no
// other process can see or signal the first one's event by name.
TEST_F(RegistryWriter, TwoWritersDoNotWakeEachOthersCaller)
{
    g_held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_holdArmed = true;
    EnvironmentStore::SetOpenGate(&HoldFirstWrite);

    std::atomic<bool> firstDone{false};
    // A plain bool will do, as it is read only after the join; firstDone is read while the thread
    // may still run and so is atomic.
    bool firstResult = false;
    std::thread first([&] {
        SaveVariable own;
        SIDE_MAP_t map;
        FillSideMap(map, {L"TWTEST_FIRST=1"});
        firstResult = own.SaveAllVariablesToregistry(Rows({L"TWTEST_FIRST=1"}), &map);
        firstDone = true;
    });
    // From here the first writer is known to stand in the gate, so the second save really overlaps
    // it.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(g_held, 60000));

    for (const wchar_t* name : {L"Reg_Update_Started", L"File_Write_Started"}) {
        // Looked up while a pass is under way, when named events of that pass would exist.
        HANDLE byName = OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name);
        EXPECT_EQ(nullptr, byName) << "an event other processes could signal: " << name;
        if (byName)
            CloseHandle(byName);
    }
    EXPECT_TRUE(Save({L"TWTEST_SECOND=2"}, {L"TWTEST_SECOND=2"}));
    EXPECT_EQ(L"2", ReadRaw(kSystem, L"TWTEST_SECOND").text);
    EXPECT_FALSE(firstDone) << "the first caller woke before its writer had written";

    SetEvent(g_release);
    first.join();
    EXPECT_TRUE(firstResult);
    EXPECT_EQ(L"1", ReadRaw(kSystem, L"TWTEST_FIRST").text);
    CloseHandle(g_held);
    CloseHandle(g_release);
}

} // namespace

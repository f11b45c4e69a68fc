// What the System key of the test prefix cannot take from a listing: a row whose
// name is empty (which the registry would take for the key's default value) and a
// row whose value exists there as something other than text (a number, bytes, a
// multi-string). Both registry writers leave such rows alone and log them as they
// log a name of the skip list; the Path editor does not save over a PATH that is not
// text.
#include "PathEditor.h"
#include "SaveSide.h"
#include "SaveVariable.h"
#include "resource.h"

#include "SavingFixture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

using namespace savingtest;

namespace {

// Fills the prefix's System key with values that are not text, offers listing rows of the same
// names to the registry writers, and then compares the key byte for byte with what was stored.
// ValuesOfEveryKind owns that state: it stores the values when built, checks them in
// ExpectUntouched and cleans up when destroyed, so it has to live inside the base fixture's set-up
// and tear-down. Store and Stored call the registry directly, which keeps the checks independent
// of the writers under test. The last test does the same for a user PATH held as bytes, through
// the Path editor.
const EnvironmentScope kSystem = EnvironmentScope::System;
const wchar_t kSystemKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// The exists flag keeps a missing value apart from one that is present but has no data, so a
// default value that a writer newly created counts as a change.
struct StoredValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const StoredValue& other) const
    {
        return exists == other.exists && type == other.type && data == other.data;
    }
};

// Copies the units as they lie in memory, two bytes each on Windows, and adds no terminator. A
// caller that wants nulls in the data must put them into the string.
std::vector<BYTE> Utf16Bytes(const std::wstring& units)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(units.data());
    return std::vector<BYTE>(bytes, bytes + units.size() * sizeof(wchar_t));
}

void Store(const std::wstring& name, DWORD type, const std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSystemKey, 0, KEY_SET_VALUE, &key));
    LONG result = RegSetValueExW(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
    // The key is closed before the result is checked, because a failing ASSERT returns at once and
    // would leave the handle open.
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, result);
}

// Gives type and bytes exactly as stored, for text and other kinds alike. When the key cannot be
// opened or the value is not there, exists stays false. An empty name reads the key's default
// value.
StoredValue Stored(const std::wstring& name)
{
    StoredValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSystemKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    // The first query passes no buffer and only learns the type and size; the second fetches the
    // data into a buffer of that size.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.data.resize(size);
        value.exists =
            RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &size) == ERROR_SUCCESS;
        // The second query writes the number of bytes it delivered into size, so the vector is cut
        // to that.
        value.data.resize(size);
    }
    RegCloseKey(key);
    return value;
}

// Values of the test's own that a listing row must not turn into strings.
struct KindCase {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

// The multi-string is given with its length, since it contains nulls: a, null, b, null, null are 5
// units, or 10 bytes. Without the 5 the text would stop after the a.
std::vector<KindCase> NotTextValues()
{
    return {
        {L"TWTEST_KIND_DWORD", REG_DWORD, {1, 0, 0, 0}},
        {L"TWTEST_KIND_BINARY", REG_BINARY, {0xDE, 0xAD, 0xBE, 0xEF}},
        {L"TWTEST_KIND_MULTI", REG_MULTI_SZ, Utf16Bytes(std::wstring(L"a\0b\0\0", 5))},
        {L"TWTEST_KIND_QWORD", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
}

// Longer than NotTextValues by the TEXT and NONE names, which the tests write themselves and which
// must be removed as well.
const wchar_t* const kOwnNames[] = {L"TWTEST_KIND_DWORD", L"TWTEST_KIND_BINARY", L"TWTEST_KIND_MULTI",
                                    L"TWTEST_KIND_QWORD", L"TWTEST_KIND_TEXT",   L"TWTEST_KIND_NONE"};

// The values above stored in the key, the key's default value noted and put back,
// and the test's own values removed afterwards.
class ValuesOfEveryKind {
public:
    // Both members are filled before the body runs, so the default value is recorded before
    // anything is stored in the key.
    ValuesOfEveryKind() : defaultValue_(kSystem, L""), defaultBefore_(Stored(L""))
    {
        for (const KindCase& c : NotTextValues())
            Store(c.name, c.type, c.data);
    }
    // The body removes the test's own values first. Only after it are the members destroyed, and
    // with defaultValue_ the key's default value is put back.
    ~ValuesOfEveryKind()
    {
        for (const wchar_t* name : kOwnNames)
            DeleteRaw(kSystem, name);
    }
    // Neither the default value nor a value that is not text was written.
    void ExpectUntouched() const
    {
        EXPECT_TRUE(Stored(L"") == defaultBefore_) << "the key's default value";
        for (const KindCase& c : NotTextValues()) {
            StoredValue now = Stored(c.name);
            EXPECT_TRUE(now.exists) << testing::PrintToString(std::wstring(c.name));
            EXPECT_EQ(c.type, now.type) << testing::PrintToString(std::wstring(c.name));
            EXPECT_EQ(c.data, now.data) << testing::PrintToString(std::wstring(c.name));
        }
    }

private:
    // The default value is kept twice for two purposes: this one restores it at the end, while
    // defaultBefore_ holds the raw type and bytes that ExpectUntouched compares.
    SavedValue defaultValue_;
    StoredValue defaultBefore_;
};

class RegistryValueKinds : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        // Held by pointer, because a plain member would be built before SetUp runs and destroyed
        // after TearDown. This way the key is filled after the base set-up and cleaned before the
        // base tear-down.
        values_.reset(new ValuesOfEveryKind);
    }
    void TearDown() override
    {
        values_.reset();
        SavingTest::TearDown();
    }

    std::unique_ptr<ValuesOfEveryKind> values_;
};

TEST_F(RegistryValueKinds, TheWholeSideWriterLeavesOutEmptyNamesAndValuesThatAreNotText)
{
    // A value of type REG_NONE is already there, to show that the writer replaces its text and
    // keeps its type, unlike the four kinds it leaves out.
    WriteRaw(kSystem, L"TWTEST_KIND_NONE", L"old", REG_NONE);
    // The name ends at the first equals sign, so the rows that begin with one have an empty name.
    // Of the eight rows, six are to be left out and two written.
    std::vector<std::wstring> rows = {
        L"=C:=C:\\Windows",          L"TWTEST_KIND_DWORD=from the listing", L"TWTEST_KIND_BINARY=from the listing",
        L"=ExitCode=00000000",       L"TWTEST_KIND_MULTI=from the listing", L"TWTEST_KIND_QWORD=from the listing",
        L"TWTEST_KIND_TEXT=written", L"TWTEST_KIND_NONE=written",
    };
    SIDE_MAP_t map;
    FillSideMap(map, rows);
    SaveVariable writer;
    EXPECT_TRUE(writer.SaveAllVariablesToregistry(Rows(rows), &map)) << "leaving a row out is no failure";

    values_->ExpectUntouched();
    RawValue text = ReadRaw(kSystem, L"TWTEST_KIND_TEXT");
    EXPECT_EQ(L"written", text.text);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), text.type);
    RawValue none = ReadRaw(kSystem, L"TWTEST_KIND_NONE");
    EXPECT_EQ(L"written", none.text) << "a value without a type is text as it always was";
    EXPECT_EQ(static_cast<DWORD>(REG_NONE), none.type);

    // The whole-side writer reports left-out rows in the log and through GetNotWritten, not by a
    // message for each.
    EXPECT_TRUE(Notified().empty());
    std::vector<std::wstring> skipped = LogStartingWith(L"Skipped environment variable is ");
    const std::vector<std::wstring> names = {L"", L"TWTEST_KIND_DWORD", L"TWTEST_KIND_BINARY",
                                             L"", L"TWTEST_KIND_MULTI", L"TWTEST_KIND_QWORD"};
    // Guards the loop, which reads both lists with the same index. The names stand in row order,
    // so a reordered log would fail as well.
    ASSERT_EQ(names.size(), skipped.size());
    for (size_t i = 0; i < names.size(); ++i) {
        std::wstring start = L"Skipped environment variable is " + names[i] + L" : .\\SaveVariable.cpp, Line num - ";
        EXPECT_EQ(start, skipped[i].substr(0, start.size()));
        // Nothing but digits may follow the start, so the number itself is left open and changes
        // when code moves within SaveVariable.cpp.
        EXPECT_EQ(std::wstring::npos, skipped[i].find_first_not_of(L"0123456789", start.size()));
    }
    // Why, for those the log would not otherwise explain.
    const std::vector<std::wstring> reasons = {
        L"The variable has no name. Windows can not hold a variable without one.",
        L"TWTEST_KIND_DWORD is a number in the registry, not text.",
        L"TWTEST_KIND_BINARY is binary data in the registry, not text.",
        L"The variable has no name. Windows can not hold a variable without one.",
        L"TWTEST_KIND_MULTI is a list of texts in the registry, not text.",
        L"TWTEST_KIND_QWORD is a number in the registry, not text.",
    };
    std::vector<std::wstring> said;
    for (const std::wstring& message : LogMessages()) {
        // rfind with position 0 is a test for the prefix. Messages that lack the source suffix are
        // kept whole, because find then gives npos, so any other log message would break the
        // comparison below.
        if (message.rfind(L"Skipped environment variable is ", 0) != 0)
            said.push_back(message.substr(0, message.find(L" - .\\SaveVariable.cpp, Line num - ")));
    }
    EXPECT_EQ(reasons, said);
    EXPECT_EQ(6, writer.GetNotWritten().count);
    EXPECT_EQ(L"=C:=C:\\Windows", writer.GetNotWritten().first.str()) << "a row without a name shows itself";
}

// The selected row alone, from either side of the real view: refused as a name of
// the skip list is refused there, with each side's own log line.
class SelectedValueKinds : public SavingViewTest {
protected:
    void SetUp() override
    {
        // Goes to SavingTest directly, so that the values are in the key before OpenView is
        // called. TearDown runs the other way round and closes the view before it cleans the key.
        SavingTest::SetUp();
        values_.reset(new ValuesOfEveryKind);
        folder_ = FreshFolder(L"kinds");
        OpenView();
    }
    void TearDown() override
    {
        CloseView();
        values_.reset();
        SavingTest::TearDown();
    }
    void Select(ListCtrlEx& list, const std::wstring& text)
    {
        // Index -1 addresses all rows, so this clears any selection left by the case before;
        // otherwise the writer would find more than the wanted row selected.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        int found = 0;
        for (int i = 0; i < list.Store().RowCount(); ++i) {
            if (std::wstring(list.Store().RowText(i).GetString()) == text) {
                list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
                ++found;
            }
        }
        // Catches a row that is missing and one that occurs twice, since either would make the
        // case test something else than it says.
        ASSERT_EQ(1, found) << "one row " << testing::PrintToString(text);
    }

    std::unique_ptr<ValuesOfEveryKind> values_;
};

TEST_F(SelectedValueKinds, TheSelectedRowWriterRefusesEmptyNamesAndValuesThatAreNotText)
{
    const std::string listing = "=C:=C:\\Windows\r\nTWTEST_KIND_DWORD=1\r\nTWTEST_KIND_BINARY=2\r\n"
                                "TWTEST_KIND_MULTI=3\r\nTWTEST_KIND_QWORD=4\r\nTWTEST_KIND_TEXT=written\r\n";
    // Both sides get the same listing, so a case can pick either. The nameless row is tried on
    // both, the four other kinds are divided between them.
    Load(true, listing);
    Load(false, listing);
    // Each refusal says why; the log has it in the dash form, the same from both sides.
    struct Case {
        bool left;
        const wchar_t* row;
        const wchar_t* said; // null when nothing is refused
    } cases[] = {
        {true, L"=C:=C:\\Windows", L"The variable has no name. Windows can not hold a variable without one."},
        {true, L"TWTEST_KIND_DWORD=1", L"TWTEST_KIND_DWORD is a number in the registry, not text."},
        {true, L"TWTEST_KIND_BINARY=2", L"TWTEST_KIND_BINARY is binary data in the registry, not text."},
        {false, L"=C:=C:\\Windows", L"The variable has no name. Windows can not hold a variable without one."},
        {false, L"TWTEST_KIND_MULTI=3", L"TWTEST_KIND_MULTI is a list of texts in the registry, not text."},
        {false, L"TWTEST_KIND_QWORD=4", L"TWTEST_KIND_QWORD is a number in the registry, not text."},
        {true, L"TWTEST_KIND_TEXT=written", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.left ? "left " : "right ")
                                        << testing::PrintToString(std::wstring(c.row)));
        // Messages and log are emptied for each case, because the checks below expect exactly one
        // message and one log line.
        notifier_->Clear();
        twtest::LogFile::Remove();
        Select(c.left ? view_->ListOf(SideId::Left) : view_->ListOf(SideId::Right), c.row);
        bool saved = SaveSide(*view_, c.left ? ID_LEFT_LIST_CTRL : ID_RIGHT_LIST_CTRL).UpdateRegForSelItem();
        EXPECT_EQ(c.said == nullptr, saved);
        if (c.said) {
            EXPECT_EQ(std::vector<std::wstring>{c.said}, Notified());
            EXPECT_EQ(1u, LogStartingWith(std::wstring(c.said) + L" - .\\SaveSide.cpp, Line num - ").size());
        } else {
            EXPECT_EQ(std::vector<std::wstring>{L"Successfully updated registry."}, Notified());
        }
    }
    values_->ExpectUntouched();
    EXPECT_EQ(L"written", ReadRaw(kSystem, L"TWTEST_KIND_TEXT").text);
}

// A PATH stored as bytes that read as text: the editor shows them, and a save would
// make them a string.
class PathOfBytes : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        // Both values are noted before either is changed. The system Path then gets a known text,
        // so the test can tell at the end whether the editor touched it.
        savedSystem_.reset(new SavedValue(kSystem, L"Path"));
        savedUser_.reset(new SavedValue(EnvironmentScope::User, L"PATH"));
        WriteRaw(kSystem, L"Path", L"%SystemRoot%\\system32", REG_EXPAND_SZ);
    }
    void TearDown() override
    {
        savedSystem_.reset();
        savedUser_.reset();
        SavingTest::TearDown();
    }

    std::unique_ptr<SavedValue> savedSystem_;
    std::unique_ptr<SavedValue> savedUser_;
};

TEST_F(PathOfBytes, ThePathEditorDoesNotSaveOverAPathThatIsNotText)
{
    // The 11 characters and the added null make 12 units, or 24 bytes: the same data a text PATH
    // would have, with only the type REG_BINARY setting it apart.
    const std::vector<BYTE> bytes = Utf16Bytes(std::wstring(L"C:\\u1;C:\\u2", 11) + L'\0');
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Environment", 0, KEY_SET_VALUE, &key));
    LONG stored = RegSetValueExW(key, L"PATH", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, stored);

    PathEditor editor;
    CString loaded;
    // The steps are queued before DoModal, which blocks until the dialog ends; they run while it
    // is open.
    host_.OnDialog(IDD_PATH_EDITOR, [&](CDialog& d) {
        loaded = editor.GetLoadedPath();
        BaseListCtrl& list = editor.GetPathList();
        list.DeleteAllItems();
        // Replacing the list with another folder gives the save something to change, so a PATH
        // that was written over would show in the checks below.
        list.InsertItem(0, L"C:\\new");
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        // Ends the dialog after the press, with the IDCANCEL that is expected from DoModal.
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(IDCANCEL, editor.DoModal());
    // Without this the test could pass for the wrong reason: an editor that had not read the bytes
    // as text would have had no such PATH to save over.
    ASSERT_EQ(CString(L"C:\\u1;C:\\u2"), loaded) << "the editor opened on the bytes as text";

    EXPECT_EQ(std::vector<std::wstring>{L"Invalied."}, Notified());
    RawValue user = ReadRaw(EnvironmentScope::User, L"PATH");
    // Type and text are both checked, since a save that kept the text but stored it as a string
    // would still be a change.
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), user.type);
    EXPECT_EQ(L"C:\\u1;C:\\u2", user.text);
    EXPECT_EQ(L"%SystemRoot%\\system32", ReadRaw(kSystem, L"Path").text);
}

} // namespace

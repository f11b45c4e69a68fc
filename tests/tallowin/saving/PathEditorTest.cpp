// The Path editor on the prefix's PATH values (put back after each case), driven
// through its buttons, its list, its context menu and the modal host.
#include "PathEditor.h"

#include "EditEx.h"
#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <functional>
#include <memory>

using namespace savingtest;

namespace {

// The tests name the System value "Path" and the User value "PATH"; the registry ignores letter
// case in value names, so the two spellings differ only in how they read.
const EnvironmentScope kSystem = EnvironmentScope::System;
const EnvironmentScope kUser = EnvironmentScope::User;

// The rule itself is the model's (its table is in the model's tests); the editor's own
// members hand its answers through the editor's arrays and rows.
TEST(PathSplitAndJoin, TheEditorsMembersSplitAndJoinAsTheModelDoes)
{
    CStringArray entries;
    // The empty pieces at the start, between the two semicolons and at the end give no entries, so
    // five pieces leave two.
    PathEditor::SplitPath(CString(L";C:\\a;;C:\\b;"), entries);
    ASSERT_EQ(2, entries.GetSize());
    EXPECT_EQ(L"C:\\a", entries[0].str());
    EXPECT_EQ(L"C:\\b", entries[1].str());
    // Joining treats empty rows by their place: one before the first text adds nothing, while one
    // between two texts leaves its semicolon. So "", C:\a, "", C:\b becomes C:\a;;C:\b.
    EXPECT_EQ(CString(L"C:\\a;;C:\\b"), PathEditor::JoinPath(Rows({L"", L"C:\\a", L"", L"C:\\b"})));
}

// Fixture for the editing cases: both scopes start from known values that differ in text and type,
// so a write to the wrong scope or with the wrong type shows. The helpers work on the list itself
// or send the messages a control would send.
class PathEditing : public PathEditorFixture {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        // Both guards are made before the first WriteRaw, so that they hold the prefix's own
        // values and not the ones written for the test.
        savedSystem_.reset(new SavedValue(kSystem, L"Path"));
        savedUser_.reset(new SavedValue(kUser, L"PATH"));
        WriteRaw(kSystem, L"Path", L"%SystemRoot%\\system32;%SystemRoot%", REG_EXPAND_SZ);
        // The empty entry and the closing semicolon are there on purpose: the list shows two rows,
        // while the loaded text keeps all its separators, so the two can be told apart.
        WriteRaw(kUser, L"PATH", L"C:\\u1;;C:\\u2;", REG_SZ);
    }
    void TearDown() override
    {
        // The gate is static and outlives the test that set it; left in place, it would go on
        // refusing keys in the cases that follow.
        EnvironmentStore::SetOpenGate(nullptr);
        savedSystem_.reset();
        savedUser_.reset();
        SavingTest::TearDown();
    }

    std::vector<int> Selection()
    {
        std::vector<int> rows;
        BaseListCtrl& list = editor_.GetPathList();
        // The search begins after the row it is given, so -1 includes row 0 and passing the last
        // hit moves on. The rows come out in ascending order, and -1 ends the loop.
        for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }
    void Select(std::vector<int> rows)
    {
        BaseListCtrl& list = editor_.GetPathList();
        // Row -1 addresses all rows at once. The focus is cleared with the selection, so a focused
        // row seen later was put there by the editor; an empty list of rows simply leaves nothing
        // selected.
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Replaces the rows directly in the list, past the editor's buttons. The text the editor
    // loaded stays as it was, and that is what a later save is compared with.
    void SetRows(const std::vector<std::wstring>& rows)
    {
        BaseListCtrl& list = editor_.GetPathList();
        list.DeleteAllItems();
        for (size_t i = 0; i < rows.size(); ++i)
            list.InsertItem(static_cast<int>(i), rows[i].c_str());
    }
    void ChooseScope(CDialog& d, const wchar_t* scope)
    {
        HWND combo = GetDlgItem(d, IDC_PATH_SCOPE);
        SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(scope));
        // CB_SELECTSTRING changes the choice without notifying the parent, so the notification a
        // user's pick would cause is sent by hand; without it the editor would not load the other
        // scope.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PATH_SCOPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
    static std::wstring ScopeShown(CDialog& d) { return d.GetDlgItemText(IDC_PATH_SCOPE).str(); }

    std::unique_ptr<SavedValue> savedSystem_;
    std::unique_ptr<SavedValue> savedUser_;
};

TEST_F(PathEditing, OpensOnTheUserPathOneEntryPerRowAndSwitchesScope)
{
    Open([&](CDialog& d) {
        EXPECT_EQ(L"Path Editor", d.GetWindowText().str());
        EXPECT_EQ(L"User", ScopeShown(d));
        EXPECT_EQ((std::vector<std::wstring>{L"C:\\u1", L"C:\\u2"}), RowsShown());
        EXPECT_EQ(CString(L"C:\\u1;;C:\\u2;"), editor_.GetLoadedPath());

        ChooseScope(d, L"System");
        EXPECT_EQ(L"System", ScopeShown(d));
        EXPECT_EQ((std::vector<std::wstring>{L"%SystemRoot%\\system32", L"%SystemRoot%"}), RowsShown());
        EXPECT_EQ(CString(L"%SystemRoot%\\system32;%SystemRoot%"), editor_.GetLoadedPath());
    });
    // Every opening loads afresh, from the User scope.
    WriteRaw(kUser, L"PATH", L"C:\\fresh", REG_SZ);
    Open([&](CDialog& d) {
        EXPECT_EQ(L"User", ScopeShown(d));
        EXPECT_EQ(std::vector<std::wstring>{L"C:\\fresh"}, RowsShown());
    });
    EXPECT_TRUE(Notified().empty());
}

TEST_F(PathEditing, AnAbsentPathOrOneLongerThanAVariableHoldsLoadsAsAnEmptyListAndIsNotSavedOver)
{
    // Three characters of drive and backslash plus 32,767 more make 32,770, three over the limit.
    const std::wstring overlong = L"C:\\" + std::wstring(32767, L'p');
    for (bool absent : {true, false}) {
        SCOPED_TRACE(absent ? "absent" : "over 32,767 characters");
        notifier_->Clear();
        if (absent)
            DeleteRaw(kUser, L"PATH");
        else
            WriteRaw(kUser, L"PATH", overlong, REG_SZ);
        Open([&](CDialog& d) {
            EXPECT_TRUE(RowsShown().empty());
            EXPECT_EQ(CString(), editor_.GetLoadedPath());
            // Only the overlong value is saved over here. It was loaded as "", which no longer
            // matches what the registry holds, so the save is refused and the long text survives.
            // Saving over an absent value is allowed and has its own test.
            if (!absent) {
                SetRows({L"C:\\x"});
                ScriptedModalHost::Press(d, IDC_PATH_SAVE);
            }
        });
        if (!absent) {
            EXPECT_EQ(std::vector<std::wstring>{L"Invalied."}, Notified());
            EXPECT_EQ(overlong, ReadRaw(kUser, L"PATH").text);
        }
    }
}

// Both scopes may hold the same text (a User PATH copied from the System one): the
// scope written is the one the user chose, never the one whose text matches first.
TEST_F(PathEditing, TheChosenScopeIsWrittenWhenBothPathsHoldTheSameText)
{
    const std::wstring same = L"C:\\same1;C:\\same2;C:\\same3";
    for (EnvironmentScope chosen : {kUser, kSystem}) {
        const bool system = chosen == kSystem;
        SCOPED_TRACE(system ? "System chosen" : "User chosen");
        WriteRaw(kSystem, L"Path", same, REG_EXPAND_SZ);
        WriteRaw(kUser, L"PATH", same, REG_SZ);
        notifier_->Clear();
        Open([&](CDialog& d) {
            // Each opening starts on the User scope, so only the System case has to switch.
            if (system)
                ChooseScope(d, L"System");
            EXPECT_EQ(system, editor_.IsSystemLoaded());
            Select({1});
            // Row 1 is C:\same2; without it the joined text is C:\same1;C:\same3, which differs
            // from the text both scopes began with and so shows which of them was written.
            ScriptedModalHost::Press(d, IDC_PATH_DELETE);
            ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        });
        EXPECT_EQ(std::vector<std::wstring>{L"Path updated."}, Notified());
        RawValue written = ReadRaw(chosen, system ? L"Path" : L"PATH");
        RawValue other = ReadRaw(system ? kUser : kSystem, system ? L"PATH" : L"Path");
        EXPECT_EQ(L"C:\\same1;C:\\same3", written.text);
        EXPECT_EQ(same, other.text);
        EXPECT_EQ(system ? static_cast<DWORD>(REG_EXPAND_SZ) : static_cast<DWORD>(REG_SZ), written.type);
    }
}

// A typical System PATH is longer than 1,023 characters; a long one holds thousands of
// entries, up to the 32,767 characters a variable holds. It opens whole, and is saved
// after one edit and again after the next.
TEST_F(PathEditing, ALongPathOpensWholeAndIsSavedAgainAfterEachEdit)
{
    for (int count : {400, 5000}) {
        SCOPED_TRACE(testing::Message() << count << " entries");
        std::vector<std::wstring> entries;
        std::wstring value;
        for (int i = 0; i < count; ++i) {
            // The entries get a short prefix in the large case to stay within the limit: 5,000 of
            // them as p0 to p4999 with their semicolons take 28,889 characters, while the longer
            // prefix would take more than 50,000. The 400 longer ones take 4,289.
            entries.push_back((count > 1000 ? L"p" : L"C:\\path") + std::to_wstring(i));
            value += (i ? L";" : L"") + entries.back();
        }
        // These two limits keep the case meaningful if the counts or prefixes are changed: the
        // value must be longer than a 1,024 character buffer and still fit in a variable.
        ASSERT_GT(value.size(), 1024u);
        ASSERT_LE(value.size(), 32767u);
        WriteRaw(kUser, L"PATH", value, REG_EXPAND_SZ);
        notifier_->Clear();
        Open([&](CDialog& d) {
            EXPECT_EQ(entries, RowsShown());
            EXPECT_EQ(CString(value), editor_.GetLoadedPath());
            // None of the folders exists, so each entry counts as missing; the running number
            // makes each one different, so none is a repeat.
            EXPECT_EQ(std::to_wstring(count) + L" entries, " + std::to_wstring(count) + L" missing, 0 repeated",
                      d.GetDlgItemText(IDC_PATH_CHECKS).str());
            Select({0});
            ScriptedModalHost::Press(d, IDC_PATH_DELETE);
            ScriptedModalHost::Press(d, IDC_PATH_SAVE);
            // Cuts the first entry and its semicolon off the original value: for C:\path0 that is
            // 8 + 1 = 9 characters. It is checked before the second edit, while the editor is
            // still open.
            EXPECT_EQ(value.substr(entries[0].size() + 1), ReadRaw(kUser, L"PATH").text);
            Select({0});
            ScriptedModalHost::Press(d, IDC_PATH_DELETE);
            ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        });
        EXPECT_EQ((std::vector<std::wstring>{L"Path updated.", L"Path updated."}), Notified());
        RawValue saved = ReadRaw(kUser, L"PATH");
        // Two entries and two semicolons are gone by now; with p0 and p1 that is 2 + 2 + 2 = 6
        // characters. The second save passes only because the first one renewed the text the
        // editor compares with.
        EXPECT_EQ(value.substr(entries[0].size() + entries[1].size() + 2), saved.text);
        EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), saved.type);
    }
}

TEST_F(PathEditing, APathOpenedAndSavedWithoutAnEditIsWrittenBackUnchanged)
{
    // Joining the rows again would not give these values back: ";;C:\a;;" shows a single row and
    // ";" shows none. The last value has a repeated folder, which saving alone must not remove.
    const wchar_t* values[] = {L";;C:\\a;;", L";", L"C:\\u1;;C:\\u2;", L"C:\\a;c:\\A"};
    for (const wchar_t* value : values) {
        SCOPED_TRACE(testing::Message() << "PATH " << value);
        WriteRaw(kUser, L"PATH", value, REG_SZ);
        RawValue before = ReadRaw(kUser, L"PATH");
        notifier_->Clear();
        Open([&](CDialog& d) { ScriptedModalHost::Press(d, IDC_PATH_SAVE); });
        EXPECT_EQ(std::vector<std::wstring>{L"Path updated."}, Notified());
        RawValue after = ReadRaw(kUser, L"PATH");
        EXPECT_EQ(before.text, after.text);
        // Comparing the bytes as well as the text also catches a change in the stored size, such
        // as a lost or doubled terminator.
        EXPECT_EQ(before.bytes, after.bytes);
        EXPECT_EQ(before.type, after.type);
    }
    // A row New left empty adds nothing either.
    Open([&](CDialog& d) {
        ScriptedModalHost::Press(d, IDC_PATH_NEW);
        // New leaves its in-place editor open with the focus in it. Giving the focus to the list
        // closes that edit with no text typed, so the save meets an empty top row.
        editor_.GetPathList().SetFocus();
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
    });
    // This is the last value of the loop above, still in the registry; the empty row in front of
    // it adds no semicolon.
    EXPECT_EQ(L"C:\\a;c:\\A", ReadRaw(kUser, L"PATH").text);
}

TEST_F(PathEditing, APathLongerThanAVariableHoldsIsNotSaved)
{
    Open([&](CDialog& d) {
        // One character too many: 20,000 + 1 for the semicolon + 12,767 = 32,768. Each row alone
        // would fit, so it is the joined length that has to be measured.
        SetRows({std::wstring(20000, L'a'), std::wstring(12767, L'b')});
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
    });
    EXPECT_EQ(
        std::vector<std::wstring>{L"The value of PATH is longer than 32,767 characters, the most a variable can hold."},
        Notified());
    EXPECT_EQ(L"C:\\u1;;C:\\u2;", ReadRaw(kUser, L"PATH").text);
    // Log lines end with the source file and a line number, so only the part before the number is
    // compared; the test then survives edits that move code in the editor.
    EXPECT_EQ(1u,
              LogStartingWith(L"The value of PATH is longer than 32,767 characters, the most a variable can hold. - "
                              L".\\PathEditor.cpp, Line num - ")
                  .size());
}

// The edited rows go to the scope whose PATH still equals the text loaded, the
// System scope first; otherwise nothing is written.
TEST_F(PathEditing, SaveGoesToTheScopeItWasLoadedFrom)
{
    // One save after an optional change from outside. When refused is true, both scopes must keep
    // what they held just before the save; otherwise target names the scope that is written.
    struct Case {
        const char* what;
        const wchar_t* scope;        // loaded
        std::function<void()> after; // done outside the editor after loading
        EnvironmentScope target;
        bool refused;
    };
    const Case cases[] = {
        {"user", L"User", [] {}, kUser, false},
        {"system", L"System", [] {}, kSystem, false},
        {"user changed outside", L"User", [] { WriteRaw(kUser, L"PATH", L"C:\\elsewhere", REG_SZ); }, kUser, true},
        {"system changed outside", L"System", [] { WriteRaw(kSystem, L"Path", L"C:\\x", REG_EXPAND_SZ); }, kSystem,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(kSystem, L"Path", L"%SystemRoot%\\system32;%SystemRoot%", REG_EXPAND_SZ);
        WriteRaw(kUser, L"PATH", L"C:\\u1;;C:\\u2;", REG_SZ);
        notifier_->Clear();
        RawValue systemBefore, userBefore;
        Open([&](CDialog& d) {
            ChooseScope(d, c.scope);
            // The outside change has to come after the scope is chosen, because choosing loads its
            // value. Made earlier, the change would itself be the loaded text and the save would
            // go through.
            c.after();
            // Read after the outside change, so that a refused save is compared with the changed
            // value and not with the one written at the top of the loop.
            systemBefore = ReadRaw(kSystem, L"Path");
            userBefore = ReadRaw(kUser, L"PATH");
            // The leading empty row disappears and the one in the middle stays as an empty entry,
            // which gives C:\new;;C:\last below.
            SetRows({L"", L"C:\\new", L"", L"C:\\last"});
            ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        });
        RawValue system = ReadRaw(kSystem, L"Path");
        RawValue user = ReadRaw(kUser, L"PATH");
        if (c.refused) {
            EXPECT_EQ(std::vector<std::wstring>{L"Invalied."}, Notified());
            EXPECT_EQ(systemBefore.text, system.text);
            EXPECT_EQ(userBefore.text, user.text);
            continue;
        }
        EXPECT_EQ(std::vector<std::wstring>{L"Path updated."}, Notified());
        RawValue written = c.target == kSystem ? system : user;
        RawValue untouched = c.target == kSystem ? user : system;
        RawValue untouchedBefore = c.target == kSystem ? userBefore : systemBefore;
        EXPECT_EQ(L"C:\\new;;C:\\last", written.text);
        EXPECT_EQ(untouchedBefore.text, untouched.text);
        // The type stays what it was: REG_EXPAND_SZ for the System PATH here.
        EXPECT_EQ(c.target == kSystem ? static_cast<DWORD>(REG_EXPAND_SZ) : static_cast<DWORD>(REG_SZ), written.type);
    }
    // The notifier is cleared for each case but the log is not, so the counts cover the whole
    // table: two saves done and two refused.
    EXPECT_EQ(2u, LogStartingWith(L"Path updated .\\PathEditor.cpp, Line num - ").size());
    EXPECT_EQ(2u, LogStartingWith(L"Invalied. .\\PathEditor.cpp, Line num - ").size());
}

TEST_F(PathEditing, ASecondSaveWithoutReloadingComparesWithWhatTheFirstSaved)
{
    Open([&](CDialog& d) {
        SetRows({L"C:\\one"});
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        // The registry now holds C:\one and no longer the text first loaded, so this save works
        // only if the editor took C:\one as its new text to compare with.
        SetRows({L"C:\\two"});
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        EXPECT_EQ(L"C:\\two", ReadRaw(kUser, L"PATH").text);
        // Changed outside after the saves: the next one is refused.
        WriteRaw(kUser, L"PATH", L"C:\\outside", REG_SZ);
        SetRows({L"C:\\three"});
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"Path updated.", L"Path updated.", L"Invalied."}), Notified());
    EXPECT_EQ(L"C:\\outside", ReadRaw(kUser, L"PATH").text);
}

// An empty PATH (or none at all) loads as "": the save goes into the scope chosen,
// made there when it was not there; the other scope stays as it was.
TEST_F(PathEditing, AnEmptyOrAbsentPathIsSavedIntoTheScopeChosen)
{
    // The User scope is the one chosen in each case. With both values empty the loaded "" matches
    // System too, so the text alone cannot tell where to write.
    struct Case {
        const char* what;
        bool userExists;
        const wchar_t* systemPath;
    } cases[] = {
        {"user empty", true, L"C:\\sys"},
        {"both empty", true, L""},
        {"user absent, system empty", false, L""},
        {"user absent", false, L"C:\\sys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notifier_->Clear();
        WriteRaw(kSystem, L"Path", c.systemPath, REG_EXPAND_SZ);
        if (c.userExists)
            WriteRaw(kUser, L"PATH", L"", REG_SZ);
        else
            DeleteRaw(kUser, L"PATH");
        Open([&](CDialog& d) {
            EXPECT_TRUE(RowsShown().empty());
            SetRows({L"C:\\added"});
            ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        });
        EXPECT_EQ(std::vector<std::wstring>{L"Path updated."}, Notified());
        RawValue user = ReadRaw(kUser, L"PATH");
        EXPECT_EQ(L"C:\\added", user.text);
        // A value that had to be created gets REG_SZ, the same type the existing empty one has
        // here.
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), user.type);
        EXPECT_EQ(c.systemPath, ReadRaw(kSystem, L"Path").text);
    }
    // Made outside after an absent one was loaded: not saved over.
    DeleteRaw(kUser, L"PATH");
    notifier_->Clear();
    Open([&](CDialog& d) {
        // The value was absent when loaded and holds text at the time of the save, so the loaded
        // "" no longer matches and the outside text is kept.
        WriteRaw(kUser, L"PATH", L"C:\\outside", REG_SZ);
        SetRows({L"C:\\added"});
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
    });
    EXPECT_EQ(std::vector<std::wstring>{L"Invalied."}, Notified());
    EXPECT_EQ(L"C:\\outside", ReadRaw(kUser, L"PATH").text);
}

// Refuses an open of the System key only when it asks for the right to set values. Reading stays
// possible, so the editor can load the System PATH and meets the refusal when it saves.
LONG RefuseSystemWrites(EnvironmentScope scope, REGSAM access)
{
    return scope == EnvironmentScope::System && (access & KEY_SET_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

TEST_F(PathEditing, ARefusedKeyIsReportedAsFailed)
{
    EnvironmentStore::SetOpenGate(&RefuseSystemWrites);
    Open([&](CDialog& d) {
        ChooseScope(d, L"System");
        SetRows({L"C:\\x"});
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
    });
    // A key that cannot be opened for writing is told apart from a value that changed outside,
    // which is reported as "Invalied.".
    EXPECT_EQ(std::vector<std::wstring>{L"failed"}, Notified());
    EXPECT_EQ(L"%SystemRoot%\\system32;%SystemRoot%", ReadRaw(kSystem, L"Path").text);
    EXPECT_EQ(1u, LogStartingWith(L"failed .\\PathEditor.cpp, Line num - ").size());
}

TEST_F(PathEditing, MoveDownAndUpSwapWithTheNeighbourAndFollowTheSelection)
{
    const std::vector<std::wstring> rows = {L"a", L"b", L"c", L"d"};
    // A press moves a selected row by one place, whatever the button's name suggests:
    // IDC_PATH_BOTTOM goes one down and IDC_PATH_TOP one up. In "up, a block", c first passes b
    // (a, c, b, d), then d passes b (a, c, d, b), so the two stay together.
    struct Case {
        const char* what;
        int button;
        std::vector<int> selected;
        std::vector<std::wstring> after;
        std::vector<int> selectedAfter;
    } cases[] = {
        {"down", IDC_PATH_BOTTOM, {1}, {L"a", L"c", L"b", L"d"}, {2}},
        {"down from the bottom", IDC_PATH_BOTTOM, {3}, rows, {3}},
        {"up", IDC_PATH_TOP, {2}, {L"a", L"c", L"b", L"d"}, {1}},
        {"up from the top", IDC_PATH_TOP, {0}, rows, {0}},
        {"up, two rows", IDC_PATH_TOP, {1, 3}, {L"b", L"a", L"d", L"c"}, {0, 2}},
        {"up, a block", IDC_PATH_TOP, {2, 3}, {L"a", L"c", L"d", L"b"}, {1, 2}},
        // Handled from the top with the selection moving along: the block collapses.
        {"down, a block", IDC_PATH_BOTTOM, {0, 1}, {L"b", L"c", L"a", L"d"}, {2}},
    };
    Open([&](CDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // All cases share one open editor, so the rows and the selection are set afresh each
            // time and no case builds on the order the last one left.
            SetRows(rows);
            Select(c.selected);
            ScriptedModalHost::Press(d, c.button);
            EXPECT_EQ(c.after, RowsShown());
            EXPECT_EQ(c.selectedAfter, Selection());
            BaseListCtrl& list = editor_.GetPathList();
            int focused = list.GetNextItem(-1, LVNI_FOCUSED);
            // With several rows moved, the focus ends on the lowest of them: row 2 after "up, two
            // rows", whose selection becomes 0 and 2.
            EXPECT_EQ(c.selectedAfter.back(), focused);
            EXPECT_EQ(list.m_hWnd, GetFocus()) << "the list gets the focus";
        }
    });
}

TEST_F(PathEditing, DeleteRemovesEverySelectedRow)
{
    Open([&](CDialog& d) {
        SetRows({L"a", L"b", L"c", L"d"});
        // Removing a row shifts the ones below it: once row 0 is gone, the old rows 2 and 3 are 1
        // and 2. That b alone remains shows the shift is allowed for. With nothing selected, the
        // second press removes nothing.
        Select({0, 2, 3});
        ScriptedModalHost::Press(d, IDC_PATH_DELETE);
        EXPECT_EQ(std::vector<std::wstring>{L"b"}, RowsShown());
        Select({});
        ScriptedModalHost::Press(d, IDC_PATH_DELETE);
        EXPECT_EQ(std::vector<std::wstring>{L"b"}, RowsShown());
    });
}

TEST_F(PathEditing, NewInsertsAnEmptyTopRowAndEditsItInPlace)
{
    Open([&](CDialog& d) {
        ScriptedModalHost::Press(d, IDC_PATH_NEW);
        EXPECT_EQ((std::vector<std::wstring>{L"", L"C:\\u1", L"C:\\u2"}), RowsShown());
        BaseListCtrl& list = editor_.GetPathList();
        EditEx* editor = list.GetEditor();
        ASSERT_NE(nullptr, editor);
        EXPECT_EQ(0, list.GetEditedItem());
        EXPECT_TRUE(editor->IsWindowVisible());
        EXPECT_EQ(editor->m_hWnd, GetFocus());
        RECT cell{}, placed{};
        list.GetSubItemRect(0, 0, LVIR_LABEL, cell);
        editor->GetWindowRect(&placed);
        list.ScreenToClient(&placed);
        EXPECT_EQ(cell.left, placed.left);
        // The in-place editor starts at the left edge of the cell but is 50 pixels wider than the
        // column.
        EXPECT_EQ(list.GetColumnWidth(0) + 50, placed.right - placed.left);

        // The text goes in one character at a time, as typing does. The %TWTEST% reference must
        // reach both the row and the saved value as written, not expanded.
        for (wchar_t ch : std::wstring(L"%TWTEST%\\typed"))
            editor->SendMessage(WM_CHAR, ch, 1);
        // Enter commits as losing the focus does.
        editor->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        EXPECT_EQ((std::vector<std::wstring>{L"%TWTEST%\\typed", L"C:\\u1", L"C:\\u2"}), RowsShown());
        EXPECT_FALSE(editor->IsWindowVisible());
        EXPECT_FALSE(editor->IsWindowEnabled());
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
    });
    // The old value had an empty entry and a closing semicolon. Once the rows are edited, the save
    // joins them anew and those separators are gone.
    EXPECT_EQ(L"%TWTEST%\\typed;C:\\u1;C:\\u2", ReadRaw(kUser, L"PATH").text);
}

TEST_F(PathEditing, BrowseInsertsTheChosenFolderAtTheTop)
{
    std::wstring folder = FreshFolder(L"browsed");
    // The two handlers answer the two Browse presses in the order they were added: first a real
    // folder, then a null list, which is what the dialog returns when cancelled.
    host_.OnFolderBrowser([&](BROWSEINFOW& request) -> PIDLIST_ABSOLUTE {
        EXPECT_EQ(std::wstring(L"Select Folder"), request.lpszTitle);
        EXPECT_EQ(nullptr, request.hwndOwner);
        EXPECT_EQ(0u, request.ulFlags);
        return ILCreateFromPathW(folder.c_str());
    });
    host_.OnFolderBrowser([](BROWSEINFOW&) -> PIDLIST_ABSOLUTE { return nullptr; });
    Open([&](CDialog& d) {
        ScriptedModalHost::Press(d, IDC_PATH_BROWSE);
        EXPECT_EQ((std::vector<std::wstring>{folder, L"C:\\u1", L"C:\\u2"}), RowsShown());
        // Cancelled: nothing changes.
        ScriptedModalHost::Press(d, IDC_PATH_BROWSE);
        EXPECT_EQ(3u, RowsShown().size());
    });
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(PathEditing, ExploreAndOpenReportAPathThatDoesNotExist)
{
    std::wstring folder = FreshFolder(L"explored");
    // The variable is set in this process, where the editor expands the references; the rows
    // themselves hold only its name.
    SetEnvironmentVariableW(L"TWTEST_ROOT", folder.c_str());
    struct Case {
        std::vector<std::wstring> rows;
        std::vector<int> selected;
        bool exists;
    } cases[] = {
        {{L"%TWTEST_ROOT%"}, {0}, true},
        {{L"%TWTEST_ROOT%\\missing"}, {0}, false},
        // The lowest selected row counts.
        {{L"%TWTEST_ROOT%", L"%TWTEST_ROOT%\\missing"}, {0, 1}, false},
        {{L"%TWTEST_ROOT%\\missing", L"%TWTEST_ROOT%"}, {0, 1}, true},
        {{L"%TWTEST_ROOT%"}, {}, false},
    };
    Open([&](CDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rows.back() << ", " << c.selected.size() << " selected");
            notifier_->Clear();
            SetRows(c.rows);
            Select(c.selected);
            ScriptedModalHost::Press(d, IDC_PATH_EXPLORE);
            if (c.exists) {
                EXPECT_TRUE(Notified().empty());
                continue;
            }
            EXPECT_EQ(std::vector<std::wstring>{L"Specified path doesnot exists."}, Notified());
            notifier_->Clear();
            d.SendMessage(WM_COMMAND, ID_PATH_CONTEXT_OPEN, 0);
            EXPECT_EQ(std::vector<std::wstring>{L"Path doesnot exists"}, Notified());
        }
    });
    // Three of the five cases name no existing path, and each of them tries both Explore and Open,
    // so each message is logged three times.
    EXPECT_EQ(3u, LogStartingWith(L"Specified path doesnot exists. .\\PathEditor.cpp, Line num - ").size());
    EXPECT_EQ(3u, LogStartingWith(L"Path doesnot exists. .\\PathEditor.cpp, Line num - ").size());
    SetEnvironmentVariableW(L"TWTEST_ROOT", nullptr);
}

TEST_F(PathEditing, CopyAndCopyAllPutUnicodeTextOnTheClipboard)
{
    Open([&](CDialog& d) {
        // The two characters beyond ASCII come from different scripts, so a copy made through a
        // single-byte code page would lose at least one. Of the outer empty rows, the first adds
        // nothing and the last leaves a closing semicolon in Copy All.
        SetRows({L"", L"C:\\caf\u00e9", L"D:\\\u4e2d", L""});
        struct Case {
            UINT command;
            std::vector<int> selected;
            const wchar_t* text;
        } cases[] = {
            {ID_PATH_CONTEXT_COPY, {1}, L"C:\\caf\u00e9"},
            {ID_PATH_CONTEXT_COPY, {1, 2}, L"D:\\\u4e2d"},
            {ID_PATH_CONTEXT_COPY, {}, L""},
            {ID_PATH_CONTEXT_COPY_ALL, {}, L"C:\\caf\u00e9;D:\\\u4e2d;"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // A known text is put there first, so a command that leaves the clipboard alone cannot
            // pass. Copy with nothing selected must replace it with an empty text.
            PutOnClipboard(L"before");
            Select(c.selected);
            d.SendMessage(WM_COMMAND, c.command, 0);
            EXPECT_EQ(c.text, ClipboardText());
        }
    });
}

TEST_F(PathEditing, SaveToFileWritesTheJoinedEntriesAsUtf16WithoutMarkOrEnd)
{
    std::wstring folder = FreshFolder(L"saved");
    std::wstring target = folder + L"\\path.txt";
    // The three handlers serve the three commands sent below, in this order: a good target, one in
    // a folder that does not exist, and a cancelled dialog. Only the second may produce a message.
    host_.OnFileDialog([&](OPENFILENAMEW& request, bool open) -> BOOL {
        EXPECT_FALSE(open);
        EXPECT_EQ(nullptr, request.lpstrFilter);
        EXPECT_EQ(nullptr, request.lpstrDefExt);
        EXPECT_TRUE(request.Flags & OFN_HIDEREADONLY);
        EXPECT_TRUE(request.Flags & OFN_OVERWRITEPROMPT);
        wcscpy(request.lpstrFile, target.c_str());
        return TRUE;
    });
    // A folder that is not there: reported, and the editor stays.
    host_.OnFileDialog([&](OPENFILENAMEW& request, bool) -> BOOL {
        wcscpy(request.lpstrFile, (folder + L"\\gone\\path.txt").c_str());
        return TRUE;
    });
    host_.OnFileDialog([](OPENFILENAMEW&, bool) -> BOOL { return FALSE; });
    Open([&](CDialog& d) {
        SetRows({L"C:\\a", L"D:\\\u4e2d"});
        for (int i = 0; i < 3; ++i)
            d.SendMessage(WM_COMMAND, ID_PATH_CONTEXT_SAVE_TO_FILE, 0);
        EXPECT_FALSE(d.IsModalEnded());
    });
    const std::wstring joined = L"C:\\a;D:\\\u4e2d";
    std::string expected(reinterpret_cast<const char*>(joined.c_str()), joined.size() * sizeof(wchar_t));
    EXPECT_EQ(expected, twtest::ReadBytes(target));
    EXPECT_EQ(std::vector<std::wstring>{L"Failed to create the specified file"}, Notified());
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(PathEditing, ButtonsShowTheirPicturesAndToolTips)
{
    Open([&](CDialog& d) {
        struct Button {
            int id;
            const wchar_t* tip;
        } buttons[] = {
            {IDC_PATH_SAVE, L"Update the Path"},
            {IDC_PATH_BROWSE, L"Browse for new path"},
            {IDC_PATH_NEW, L"Enter new path"},
            {IDC_PATH_DELETE, L"Delete the selected Path"},
            {IDC_PATH_BOTTOM, L" Select and go to bottom"},
            {IDC_PATH_TOP, L"Select and go to top"},
            {IDC_PATH_EXPLORE, L""},
        };
        // Seven buttons but six tools: Explore has a picture and no tool tip, so its text is
        // expected to be empty.
        EXPECT_EQ(6, editor_.GetToolTip().GetToolCount());
        for (const Button& b : buttons) {
            SCOPED_TRACE(testing::Message() << "button " << b.id);
            HWND button = GetDlgItem(d, b.id);
            EXPECT_NE(0, SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
            EXPECT_EQ(CString(b.tip), editor_.GetToolTip().GetText(CWnd::FromHandle(button)));
        }
    });
}

TEST_F(PathEditing, TheContextMenuOffersItsCommandsWithTheOpenImage)
{
    Open([&](CDialog& d) {
        SetRows({L"C:\\first", L"C:\\second"});
        Select({1});
        PutOnClipboard(L"before");
        // The user opens the menu with the right button and picks "Copy" with the keys.
        HWND list = editor_.GetPathList().m_hWnd;
        RECT cell{};
        editor_.GetPathList().GetItemRect(1, &cell, LVIR_LABEL);
        POINT point{cell.left + 2, cell.top + 2};
        ClientToScreen(list, &point);
        // The keys are posted before the menu opens, because sending WM_CONTEXTMENU does not
        // return until the menu is closed; the menu's own message loop then picks them up. The
        // first Down marks Open, the second Copy, and Return chooses it.
        d.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
        d.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
        d.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(point.x, point.y));
        // The chosen command may still be waiting in the queue when the menu closes, so it is
        // handled before the clipboard is read.
        PumpPending();
        EXPECT_EQ(L"C:\\second", ClipboardText());

        HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_PATH_EDITOR_MENU));
        HMENU popup = GetSubMenu(menu, 0);
        wchar_t text[32] = {};
        GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(L"Edit"), text);
        std::vector<std::wstring> items;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            GetMenuStringW(popup, i, text, 32, MF_BYPOSITION);
            items.push_back(text);
        }
        EXPECT_EQ(
            (std::vector<std::wstring>{L"Open", L"Copy", L"Copy All", L"Save to file", L"Remove repeated entries"}),
            items);
        // This popup is a fresh copy from the resources, without the image. The dialog adds it
        // while handling WM_INITMENUPOPUP, so the message is sent by hand with this popup.
        d.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_CHECKMARKS;
        ASSERT_TRUE(GetMenuItemInfoW(popup, ID_PATH_CONTEXT_OPEN, FALSE, &info));
        // The image is attached as the mark of an unchecked item, which Windows draws beside the
        // text while the item has no check.
        ASSERT_NE(nullptr, info.hbmpUnchecked);
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectW(info.hbmpUnchecked, sizeof(bitmap), &bitmap));
        EXPECT_EQ(13, bitmap.bmWidth);
        EXPECT_EQ(13, bitmap.bmHeight);
        // Destroying the menu takes its popup with it, so the popup needs no call of its own.
        DestroyMenu(menu);
    });
}

} // namespace

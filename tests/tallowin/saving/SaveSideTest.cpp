// Saving a side of the real comparison view: into its listing, into the System key,
// as a snapshot in the display modes, and the selected row alone.
#include "SaveSide.h"

#include "SaftyMode.h"
#include "SaveVariable.h"
#include "StockIds.h"
#include "TallowinView.h"
#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

using namespace savingtest;
using twtest::ReadBytes;
using twtest::WriteBytes;

namespace {

const EnvironmentScope kSystem = EnvironmentScope::System;

// A global, because the restart request is a plain function pointer and carries no context back to
// the fixture. SetUp zeroes it, and the loop over registry cases zeroes it again before each case.
int g_restarts = 0;
// Installed through SaftyMode::SetRestartRequest so that a Yes to the restart question adds one
// here and leaves the machine running. TRUE tells the caller that the request was accepted.
BOOL CountRestart(UINT, DWORD)
{
    ++g_restarts;
    return TRUE;
}

// An open gate for EnvironmentStore. Only an open of the System key that asks for KEY_SET_VALUE
// gets ERROR_ACCESS_DENIED; reads of that key and opens of any other scope pass. KEY_WRITE
// contains KEY_SET_VALUE, so asking for it is refused too.
LONG RefuseSystemWrites(EnvironmentScope scope, REGSAM access)
{
    return scope == EnvironmentScope::System && (access & KEY_SET_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// The view on its form in a plain top-level window, with the saving dialogs a view
// owns beside it.
class SideSaving : public SavingViewTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        // Taken before the view opens, since several tests feed a changed Path to the save. It is
        // held until TearDown clears saved_.
        saved_.emplace_back(new SavedValue(kSystem, L"Path"));
        folder_ = FreshFolder(L"sides");
        OpenView();
        // Must be in place before any save runs, because a scripted Yes would otherwise reach the
        // real request. The old pointer is kept for TearDown to put back.
        previousRestart_ = SaftyMode::SetRestartRequest(&CountRestart);
        g_restarts = 0;
    }
    void TearDown() override
    {
        SaftyMode::SetRestartRequest(previousRestart_);
        // Tests that install RefuseSystemWrites leave it installed; this is where it is taken out,
        // also when an ASSERT ended the test early.
        EnvironmentStore::SetOpenGate(nullptr);
        CloseView();
        for (const wchar_t* name : {L"TWTEST_ONE", L"TWTEST_TWO", L"TWTEST_SEL"})
            DeleteRaw(kSystem, name);
        // The prefix covers both snapshot names, KeyVar__ and KeyVarVal__, so a test that stopped
        // before removing its own file leaves none for the next one to count.
        twtest::RemoveFilesStartingWith(probe::OwnFolder(), L"KeyVar");
        saved_.clear();
        SavingTest::TearDown();
    }

    // The Save Confirmation answers choice, after noting what it showed.
    void Confirm(int choiceButton, int* shownChoice = nullptr, bool* buttonEnabled = nullptr, bool left = true)
    {
        // Only queues the script; it runs when a later save opens the dialog. The lambda copies
        // its captures, so shownChoice and buttonEnabled are copied as pointers and the caller's
        // variables must live until that save has returned.
        host_.OnDialog(IDD_SAVE_VARIABLE, [=](CDialog& d) {
            // Read before anything is pressed, so it is the choice the dialog opened with and not
            // the one made below.
            if (shownChoice)
                *shownChoice = ShownChoice(d);
            // Sampled while the dialog is up, which is in the middle of the save; after the save
            // returns the button is enabled again and the state would be lost.
            if (buttonEnabled)
                *buttonEnabled = (left ? view_->m_SaveLeftButton : view_->m_SaveRightButton).IsWindowEnabled() != FALSE;
            // The choice has to be pressed first, since OK ends the dialog with whatever is
            // selected then.
            ScriptedModalHost::Press(d, choiceButton);
            ScriptedModalHost::Press(d, IDOK);
        });
    }
    // Each call builds a new SaveSide, so what carries over from one save to the next is in the
    // view, confirmation_ and safety_. Dialog scripts and message box answers must be queued
    // before the call.
    bool SaveLeft() { return SaveSide(*view_, ID_LEFT_LIST_CTRL).SaveWholeSide(confirmation_, &safety_); }
    bool SaveRight() { return SaveSide(*view_, ID_RIGHT_LIST_CTRL).SaveWholeSide(confirmation_, &safety_); }
    void SelectRows(ListCtrlEx& list, std::vector<int> rows)
    {
        // Index -1 addresses every item, so the old selection is gone before the new one is made.
        // An empty rows therefore leaves nothing selected, which the "No item is selected" cases
        // use.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }

    // One dialog object serves both sides for the whole test, which is how a choice made for the
    // left is still there when the right is saved.
    SaveVariable confirmation_;
    SaftyMode safety_;
    std::vector<std::unique_ptr<SavedValue>> saved_;
    SaftyMode::RestartRequest previousRestart_ = nullptr;
};

TEST_F(SideSaving, UpdateFileRewritesTheListingFromTheSideMapWithTheButtonDisabledMeanwhile)
{
    // Four lines that each show a rule. The rows keep their order, the line without an equals sign
    // is dropped, and a repeated name gets the value in the side map, which is the first one: A=9
    // comes back as A=1.
    std::wstring path = Load(true, "B=2\r\nA=1\r\nnot a variable\r\nA=9\r\n");
    // Both start at values the checks reject, so a dialog that never opened fails the test as
    // well.
    int shown = -1;
    bool enabledMeanwhile = true;
    Confirm(IDC_SAVE_UPDATE_FILE, &shown, &enabledMeanwhile);
    host_.OnMessageBox(IDYES); // to the question about the lines the update removes or changes
    EXPECT_TRUE(SaveLeft());
    EXPECT_EQ(0, shown) << "the choice starts at Update file";
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(view_->m_SaveLeftButton.IsWindowEnabled());
    EXPECT_EQ("B=2\r\nA=1\r\nA=1\r\n", ReadBytes(path));
    EXPECT_EQ(std::vector<std::wstring>{L"File updated successfully"}, Notified());
    EXPECT_EQ(1u, LogStartingWith(L"File updated successfully - .\\SaveSide.cpp, Line num - ").size());
}

TEST_F(SideSaving, FillerRowsOfAComparisonAreLeftOut)
{
    // The right side is loaded first so that the left is compared on loading. Its rows are then
    // A=1, a filler and B=3: three rows, of which two reach the file.
    Load(false, "A=1\r\nRIGHT_ONLY=r\r\nB=2\r\n");
    std::wstring path = Load(true, "A=1\r\nB=3\r\n");
    ASSERT_EQ(3, view_->ListOf(SideId::Left).Store().RowCount()) << "a filler row stands opposite RIGHT_ONLY";
    Confirm(IDC_SAVE_UPDATE_FILE);
    EXPECT_TRUE(SaveLeft());
    EXPECT_EQ("A=1\r\nB=3\r\n", ReadBytes(path));
}

TEST_F(SideSaving, AFailedFileUpdateIsReportedAndTheListingKept)
{
    std::wstring path = Load(true, "A=1\r\n");
    // The attribute makes opening the file for writing fail, while its content can still be read.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Confirm(IDC_SAVE_UPDATE_FILE);
    EXPECT_FALSE(SaveLeft());
    // Cleared before the checks, because a read-only file could not be deleted afterwards.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ("A=1\r\n", ReadBytes(path));
    // Two messages in order: the cause, then the outcome of the save as a whole.
    EXPECT_EQ((std::vector<std::wstring>{L"Failed to create the specified file", L"File updation failed"}), Notified());
    EXPECT_TRUE(view_->m_SaveLeftButton.IsWindowEnabled());
    EXPECT_EQ(1, view_->ListOf(SideId::Left).Store().RowCount()) << "the rows stay, unsaved";
}

TEST_F(SideSaving, UpdateSystemRegistryAsksFirstThenWritesAndOffersTheRestart)
{
    // One run of the registry save. The length of answers is also the number of message boxes
    // expected, so {} means that no question may appear.
    struct Case {
        const char* what;
        bool warn;
        bool restart;
        std::vector<int> answers; // to the warning, then to the restart question
        bool written;
        int restarts;
    } cases[] = {
        {"warning answered No", true, false, {IDNO}, false, 0},
        {"warning answered Yes", true, false, {IDYES}, true, 0},
        {"no warning", false, false, {}, true, 0},
        {"restart answered Yes", true, true, {IDYES, IDYES}, true, 1},
        {"restart answered No", false, true, {IDNO}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what an earlier case wrote, so that the value existing afterwards means this
        // case wrote it.
        DeleteRaw(kSystem, L"TWTEST_ONE");
        g_restarts = 0;
        Load(true, "TWTEST_ONE=1\r\nPath=C:\\evil\r\n");
        safety_.m_bWarnBeforeRegistryUpdate = c.warn;
        safety_.m_bRestartAfterUpdate = c.restart;
        // The host's list of boxes grows over all cases, so each case looks only past this index.
        // The fourth case starts at 2, adds two boxes and ends at 4: its warning is boxes[2] and
        // its restart question boxes[3].
        size_t boxesBefore = host_.MessageBoxes().size();
        for (int answer : c.answers)
            host_.OnMessageBox(answer);
        Confirm(IDC_SAVE_UPDATE_REGISTRY);
        EXPECT_EQ(c.written, SaveLeft());
        EXPECT_EQ(c.written, ReadRaw(kSystem, L"TWTEST_ONE").exists);
        // Holds in every case: when the pass runs, TWTEST_ONE is written and Path is passed over.
        EXPECT_NE(L"C:\\evil", ReadRaw(kSystem, L"Path").text);
        EXPECT_EQ(c.restarts, g_restarts);
        EXPECT_TRUE(view_->m_SaveLeftButton.IsWindowEnabled());
        const auto& boxes = host_.MessageBoxes();
        ASSERT_EQ(boxesBefore + c.answers.size(), boxes.size());
        if (c.warn) {
            EXPECT_EQ(CString(REGISTRY_WARNING_TEXT), boxes[boxesBefore].text);
            EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes[boxesBefore].type & 0xf);
        }
        // The restart question comes after the write and is therefore the last box. Both cases
        // that set restart also get as far as writing.
        if (c.restart) {
            EXPECT_EQ(CString(L"Registry updated successfully. To complete updation system need to be Restart."),
                      boxes.back().text);
        }
        // Path is on the skip list: the second message names it.
        const std::vector<std::wstring> said = {L"Registry updated successfully",
                                                L"1 variable was not written (Path); see the log"};
        // A No to the warning ends the save silently: no success message, no count of skipped
        // variables and no log line.
        EXPECT_EQ(c.written ? said : std::vector<std::wstring>{}, Notified());
        EXPECT_EQ(c.written ? 1u : 0u,
                  LogStartingWith(L"Registry updated successfully - .\\SaveSide.cpp, Line num - ").size());
    }
}

TEST_F(SideSaving, AFailedRegistryPassIsReportedWithoutARestart)
{
    Load(true, "TWTEST_ONE=1\r\n");
    safety_.m_bWarnBeforeRegistryUpdate = false;
    // Turned on although no answer is queued: the restart may be offered only after a successful
    // pass, so no box is expected below.
    safety_.m_bRestartAfterUpdate = true;
    EnvironmentStore::SetOpenGate(&RefuseSystemWrites);
    Confirm(IDC_SAVE_UPDATE_REGISTRY);
    EXPECT_FALSE(SaveLeft());
    // The store reports the refused open first, then the save reports its own failure.
    EXPECT_EQ((std::vector<std::wstring>{L"Failed to open registry", L"Failed to Save"}), Notified());
    EXPECT_EQ(1u, LogStartingWith(L"Failed to Save - .\\SaveSide.cpp, Line num - ").size());
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(0, g_restarts);
}

// The left side writes a log line for the same message; the right side only notifies. Nothing is
// skipped here, so no second message follows.
TEST_F(SideSaving, TheRightSideNotifiesItsRegistrySuccessWithoutALogLine)
{
    Load(false, "TWTEST_TWO=2\r\n");
    safety_.m_bWarnBeforeRegistryUpdate = false;
    Confirm(IDC_SAVE_UPDATE_REGISTRY, nullptr, nullptr, false);
    EXPECT_TRUE(SaveRight());
    EXPECT_EQ(L"2", ReadRaw(kSystem, L"TWTEST_TWO").text);
    EXPECT_EQ(std::vector<std::wstring>{L"Registry updated successfully"}, Notified());
    EXPECT_TRUE(LogStartingWith(L"Registry updated successfully").empty());
}

// What the pass leaves out (the skip list, a row without a name, a value that is a
// number) is counted in a second message that names the first of them.
TEST_F(SideSaving, AfterARegistrySaveASecondMessageSaysWhatWasNotWritten)
{
    HKEY key = nullptr;
    // Written through the registry API directly because the value must be a REG_DWORD. Opening
    // this key for writing needs administrator rights, and the test stops here without them.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, ENVIRONMENT_KEY_PATH, 0, KEY_SET_VALUE, &key));
    DWORD number = 5;
    RegSetValueExW(key, L"TWTEST_NUMBER", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    RegCloseKey(key);
    // Five lines, one of them written. PATH is on the skip list in any case, =C: has no name,
    // TWTEST_NUMBER is a number in the key, and 32768 characters are one more than the 32,767 a
    // variable holds. That makes four left out: PATH by name and 3 more.
    Load(true, "PATH=C:\\evil\r\nTWTEST_ONE=1\r\n=C:=C:\\Windows\r\nTWTEST_NUMBER=text\r\nTWTEST_LONG=" +
                   std::string(32768, 'v') + "\r\n");
    safety_.m_bWarnBeforeRegistryUpdate = false;
    Confirm(IDC_SAVE_UPDATE_REGISTRY);
    EXPECT_TRUE(SaveLeft());
    RawValue kept = ReadRaw(kSystem, L"TWTEST_NUMBER");
    // TearDown does not delete this name, so it goes here, after its state was read into kept and
    // before the checks.
    DeleteRaw(kSystem, L"TWTEST_NUMBER");
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), kept.type);
    EXPECT_EQ(L"1", ReadRaw(kSystem, L"TWTEST_ONE").text);
    EXPECT_FALSE(ReadRaw(kSystem, L"TWTEST_LONG").exists) << "longer than a variable holds";
    EXPECT_EQ((std::vector<std::wstring>{L"Registry updated successfully",
                                         L"4 variables were not written (PATH and 3 more); see the log"}),
              Notified());
    EXPECT_EQ(1u, LogStartingWith(L"4 variables were not written (PATH and 3 more); see the log - .\\SaveSide.cpp, "
                                  L"Line num - ")
                      .size());
    // Each of the four gets this line; the overlong value has a further line of its own giving the
    // reason.
    EXPECT_EQ(4u, LogStartingWith(L"Skipped environment variable is ").size());
    EXPECT_EQ(1u, LogStartingWith(L"The value of TWTEST_LONG is longer than 32,767 characters").size());
}

TEST_F(SideSaving, CancelSaveSaysSoAndTheDialogKeepsTheChoice)
{
    std::wstring left = Load(true, "A=1\r\n");
    std::wstring right = Load(false, "A=1\r\n");
    Confirm(IDC_SAVE_CANCEL);
    EXPECT_FALSE(SaveLeft());
    int shown = -1;
    // Asks for the opening choice on the right side, after Cancel was chosen on the left. Update
    // file is 0 and Cancel is 2, so 2 shows that the choice was carried across.
    Confirm(IDC_SAVE_CANCEL, &shown, nullptr, false);
    EXPECT_FALSE(SaveRight());
    EXPECT_EQ(2, shown) << "the dialog opens with the last choice";
    // The notices differ by side, four dots for the left and three for the right, but both sides
    // log the text with four, hence two matching log lines.
    EXPECT_EQ((std::vector<std::wstring>{L"Cancelled....", L"Cancelled..."}), Notified());
    EXPECT_EQ(2u, LogStartingWith(L"Cancelled.... - .\\SaveSide.cpp, Line num - ").size());
    EXPECT_EQ("A=1\r\n", ReadBytes(left));

    // Closed by its close box: nothing at all.
    notifier_->Clear();
    // WM_CLOSE ends the dialog without OK, which is a different path from choosing Cancel and
    // pressing OK: the save still returns false but says nothing.
    host_.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& d) { d.SendMessage(WM_CLOSE); });
    EXPECT_FALSE(SaveLeft());
    EXPECT_TRUE(Notified().empty());
    EXPECT_TRUE(view_->m_SaveLeftButton.IsWindowEnabled());
}

TEST_F(SideSaving, InTheDisplayModesASnapshotOfTheShownTextsIsWrittenBesideTheProgram)
{
    struct Case {
        bool keyOnly;
        const wchar_t* prefix;
    } cases[] = {{true, L"KeyVar__"}, {false, L"KeyVarVal__"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        std::wstring path = Load(true, "A=1\r\nB=2\r\n");
        // The two flags are set as opposites, so each pass has exactly one display mode on. Either
        // one makes the save skip the dialog and write a snapshot.
        view_->m_bKeyOnly = c.keyOnly;
        view_->m_bValueOnly = !c.keyOnly;
        EXPECT_TRUE(SaveLeft());
        // The shorter prefix finds both kinds of snapshot, so a count of one also proves that no
        // file of the other kind was written.
        std::vector<std::wstring> snapshots = FilesIn(probe::OwnFolder(), L"KeyVar");
        ASSERT_EQ(1u, snapshots.size());
        const std::wstring& name = snapshots[0];
        std::wstring prefix = c.prefix;
        // The prefix, 17 digits and the four characters of .txt: 8 + 17 + 4 = 29 for KeyVar__ and
        // 11 + 17 + 4 = 32 for KeyVarVal__.
        ASSERT_EQ(prefix.size() + 17 + 4, name.size()) << name;
        EXPECT_EQ(prefix, name.substr(0, prefix.size()));
        EXPECT_EQ(std::wstring::npos, name.substr(prefix.size(), 17).find_first_not_of(L"0123456789"));
        EXPECT_EQ(L".txt", name.substr(name.size() - 4));
        EXPECT_EQ("A=1\r\nB=2\r\n", ReadBytes(probe::OwnFolder() + L"\\" + name));
        EXPECT_EQ("A=1\r\nB=2\r\n", ReadBytes(path)) << "the listing stays";
        EXPECT_EQ(std::vector<std::wstring>{L"File updated successfully"}, Notified());
        // The next pass expects to find one snapshot again, so this one must be gone by then.
        twtest::RemoveFile(probe::OwnFolder() + L"\\" + name);
    }
    EXPECT_TRUE(host_.DialogsOpened().empty()) << "no Save Confirmation in the display modes";
}

TEST_F(SideSaving, AnEmptySideHasNothingToSave)
{
    // No dialog script is queued: the empty side is noticed before the Save Confirmation would
    // open.
    EXPECT_FALSE(SaveLeft());
    EXPECT_EQ(std::vector<std::wstring>{L"List contain no data"}, Notified());
    EXPECT_EQ(1u, LogStartingWith(L"List contain no data - .\\SaveSide.cpp, Line num - ").size());
    EXPECT_TRUE(host_.DialogsOpened().empty());
}

TEST_F(SideSaving, TheSelectedRowAloneGoesIntoTheSystemKey)
{
    // Stored as REG_EXPAND_SZ beforehand, so the last check can tell that the save keeps the type
    // a value already has.
    WriteRaw(kSystem, L"TWTEST_SEL", L"old", REG_EXPAND_SZ);
    // Left cases must stay ahead of right ones, since the right side is loaded at the first right
    // case. The log texts are spelled out in full because their punctuation differs by side, as in
    // ".. - " against ". - " for the same message.
    struct Case {
        bool left;
        const wchar_t* row; // the selected row's text, null for none
        const wchar_t* notified;
        const wchar_t* log; // null: notifier only
    } cases[] = {
        {true, nullptr, L"No item is selected in left side", L"No item is selected in left side - "},
        {true, L"no equals", L"Selected item is not a valied item.", L"Selected item is not a valied item. - "},
        {true, L"PATH=C:\\evil", L"Variable is in unidentified location.",
         L"Variable is in unidentified location.. - "},
        {true, L"TWTEST_SEL=%SystemRoot%\\new", L"Successfully updated registry.", nullptr},
        // The right side, compared with the left now.
        {false, nullptr, L"No item is selected in right side", L"No item is selected in right side  - "},
        {false, L"Path=C:\\evil", L"Variable is in unidentified location.",
         L"Variable is in unidentified location. - "},
    };
    // The protected name in each side's own spelling: one variable to Windows.
    const std::string rest = "=C:\\evil\r\nno equals\r\nTWTEST_SEL=%SystemRoot%\\new\r\n";
    Load(true, "PATH" + rest);
    bool rightLoaded = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.left ? "left " : "right ") << c.notified);
        // Loaded this late so that the left cases run with a left side alone, and only once, since
        // later cases change just the selection.
        if (!c.left && !rightLoaded) {
            Load(false, "Path" + rest);
            rightLoaded = true;
        }
        // Notices and log are emptied so that the exact comparisons below see one case only.
        notifier_->Clear();
        twtest::LogFile::Remove();
        ListCtrlEx& list = c.left ? view_->ListOf(SideId::Left) : view_->ListOf(SideId::Right);
        std::vector<int> rows;
        // A null row ends the loop at once, so no text is compared with a null pointer and rows
        // stays empty.
        for (int i = 0; c.row && i < list.Store().RowCount(); ++i) {
            if (list.Store().RowText(i) == c.row)
                rows.push_back(i);
        }
        // A row text that matches no row or several would make the case test something else, so
        // the test stops here.
        ASSERT_EQ(c.row ? 1u : 0u, rows.size());
        SelectRows(list, rows);
        bool saved = SaveSide(*view_, c.left ? ID_LEFT_LIST_CTRL : ID_RIGHT_LIST_CTRL).UpdateRegForSelItem();
        EXPECT_EQ(std::wstring(c.notified) == L"Successfully updated registry.", saved);
        EXPECT_EQ(std::vector<std::wstring>{c.notified}, Notified());
        if (c.log) {
            EXPECT_EQ(1u, LogStartingWith(std::wstring(c.log) + L".\\SaveSide.cpp, Line num - ").size());
        } else {
            EXPECT_TRUE(LogMessages().empty());
        }
    }
    EXPECT_NE(L"C:\\evil", ReadRaw(kSystem, L"Path").text);
    RawValue written = ReadRaw(kSystem, L"TWTEST_SEL");
    EXPECT_EQ(L"%SystemRoot%\\new", written.text);
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), written.type) << "the type it had";
}

TEST_F(SideSaving, TheSelectedRowIsRefusedWhenItsVariableIsGoneOrTheKeyRefused)
{
    Load(true, "TWTEST_SEL=1\r\nGONE=0\r\n");
    // Only the map entry goes; the row is still in the list and can be selected. The save looks
    // the name up in the map and refuses when it is missing.
    view_->ListOf(SideId::Left).m_SideMap.RemoveKey(L"GONE");
    SelectRows(view_->ListOf(SideId::Left), {1});
    EXPECT_FALSE(SaveSide(*view_, ID_LEFT_LIST_CTRL).UpdateRegForSelItem());
    EXPECT_EQ(std::vector<std::wstring>{L"Selected item is not found in internal Map."}, Notified());
    EXPECT_EQ(1u, LogStartingWith(L"Selected item is not found in internal Map.. - ").size());

    notifier_->Clear();
    EnvironmentStore::SetOpenGate(&RefuseSystemWrites);
    // Row 0 is still in the map, so this attempt gets past the lookup and fails at opening the
    // key.
    SelectRows(view_->ListOf(SideId::Left), {0});
    EXPECT_FALSE(SaveSide(*view_, ID_LEFT_LIST_CTRL).UpdateRegForSelItem());
    EXPECT_EQ(std::vector<std::wstring>{L"Failed to open registry."}, Notified());
    EXPECT_EQ(1u, LogStartingWith(L"Failed to open registry.. - ").size());
    EXPECT_FALSE(ReadRaw(kSystem, L"TWTEST_SEL").exists);
}

TEST_F(SideSaving, SaveSelectedAsksForTheSideAndSavesOnlyThatOne)
{
    // Only the right side has rows, and one is selected. Choosing the left must therefore fail and
    // not fall back to the right.
    Load(false, "TWTEST_SEL=right\r\n");
    SelectRows(view_->ListOf(SideId::Right), {0});
    // Left chosen, and the left side is empty.
    host_.OnDialog(IDD_SELECT_SIDE, [](CDialog& d) {
        ScriptedModalHost::Press(d, IDC_LEFT_SIDE_RADIO);
        ScriptedModalHost::Press(d, IDOK);
    });
    EXPECT_FALSE(SaveSide::SaveSelected(*view_));
    EXPECT_EQ(std::vector<std::wstring>{L"No item present in left side"}, Notified());
    EXPECT_EQ(1u, LogStartingWith(L"No item present in left side - .\\SaveSide.cpp, Line num - ").size());
    EXPECT_FALSE(ReadRaw(kSystem, L"TWTEST_SEL").exists);

    notifier_->Clear();
    // Cancelling the side question returns false without a notice, unlike choosing an empty side.
    host_.OnDialog(IDD_SELECT_SIDE, [](CDialog& d) { ScriptedModalHost::Press(d, IDCANCEL); });
    EXPECT_FALSE(SaveSide::SaveSelected(*view_));
    EXPECT_TRUE(Notified().empty());

    host_.OnDialog(IDD_SELECT_SIDE, [](CDialog& d) {
        ScriptedModalHost::Press(d, IDC_RIGHT_SIDE_RADIO);
        ScriptedModalHost::Press(d, IDOK);
    });
    EXPECT_TRUE(SaveSide::SaveSelected(*view_));
    EXPECT_EQ(L"right", ReadRaw(kSystem, L"TWTEST_SEL").text);
    EXPECT_EQ(std::vector<std::wstring>{L"Successfully updated registry."}, Notified());
}

} // namespace

namespace {

// A file form that can be read and compared but not rewritten, with the full message expected when
// Update file is chosen for it.
struct OtherForm {
    const char* what;
    // A std::string because it keeps its length: the UTF-16 export contains zero bytes, and the
    // file is compared with it byte for byte afterwards.
    std::string bytes;
    const wchar_t* refusal;
};

// TWTEST_ONE=1 in each form the reader recognises besides `set`'s lines.
const OtherForm kOtherForms[] = {
    {"a reg export",
     twtest::Utf16LeBytes(L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n"
                          L"\"TWTEST_ONE\"=\"1\"\r\n",
                          true),
     L"The file is a registry export, which Update file does not write. Save the side into the registry or compare it "
     L"with a listing."},
    {"a PowerShell CSV",
     "#TYPE System.Collections.DictionaryEntry\r\n\"Name\",\"Key\",\"Value\"\r\n\"TWTEST_ONE\","
     "\"TWTEST_ONE\",\"1\"\r\n",
     L"The file is a PowerShell CSV, which Update file does not write. Save the side into the registry or compare it "
     L"with a listing."},
    {"osquery results", "[{\"expand\":\"0\",\"value\":\"1\",\"variable\":\"TWTEST_ONE\"}]\n",
     L"The file holds osquery results, which Update file does not write. Save the side into the registry or compare "
     L"it with a listing."},
};

} // namespace

TEST_F(SideSaving, ASideReadFromAnotherFormShowsItsVariablesAndUpdateFileRefusesIt)
{
    for (const OtherForm& form : kOtherForms) {
        SCOPED_TRACE(form.what);
        std::wstring path = Load(true, form.bytes);
        // Read from the list window itself, so this is what the control shows. All three forms
        // must give the same single row.
        EXPECT_EQ(std::vector<std::wstring>{L"TWTEST_ONE=1"},
                  probe::ReadListViewRows(view_->ListOf(SideId::Left).m_hWnd));
        Confirm(IDC_SAVE_UPDATE_FILE);
        EXPECT_FALSE(SaveLeft());
        EXPECT_EQ(form.bytes, ReadBytes(path)) << "the file stays as it was";
        EXPECT_EQ(std::vector<std::wstring>{form.refusal}, Notified());
        // The refusal comes before the question about removed or changed lines, so no answer is
        // queued.
        EXPECT_TRUE(host_.MessageBoxes().empty());
        EXPECT_TRUE(view_->m_SaveLeftButton.IsWindowEnabled());
    }
}

TEST_F(SideSaving, ASideReadFromAnotherFormSavesIntoTheRegistryAsAnySide)
{
    for (const OtherForm& form : kOtherForms) {
        SCOPED_TRACE(form.what);
        // Every form writes the same name and value, so without this a later pass could succeed on
        // what an earlier one left.
        DeleteRaw(kSystem, L"TWTEST_ONE");
        Load(true, form.bytes);
        safety_.m_bWarnBeforeRegistryUpdate = false;
        Confirm(IDC_SAVE_UPDATE_REGISTRY);
        EXPECT_TRUE(SaveLeft());
        EXPECT_EQ(L"1", ReadRaw(kSystem, L"TWTEST_ONE").text);
        // A single message: no variable was skipped, so the form the side was read from makes no
        // difference to the registry pass.
        EXPECT_EQ(std::vector<std::wstring>{L"Registry updated successfully"}, Notified());
    }
}

// A whole side into the user's own key, and a key made to match the side: the Save
// Confirmation's "Update user registry" and its "Also remove variables this side does
// not hold", on the prefix's keys (each put back whole after the case).
#include "EnvironmentChange.h"
#include "RegistrySnapshot.h"
#include "SaftyMode.h"
#include "SaveSide.h"
#include "SaveVariable.h"
#include "resource.h"

#include "EnvironmentWindows.h"
#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace savingtest;

namespace {

// Writes one whole side into a registry environment key and, when the removal box is ticked,
// removes from that key what the side lacks. The fixture saves both keys first and puts them back
// at the end. A case loads a listing, queues the answers for the dialog and the message box, and
// only then calls SaveLeft, because both windows run inside that call. What the key, the
// notifications and the snapshot then hold is compared with what was there before.
const EnvironmentScope kSystem = EnvironmentScope::System;
const EnvironmentScope kUser = EnvironmentScope::User;

class WholeSideKeys : public SavingViewTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        // Both keys are saved before the view opens and before a case writes, so what is put back
        // is the state from before the test.
        savedUser_ = std::make_unique<SavedKey>(kUser);
        savedSystem_ = std::make_unique<SavedKey>(kSystem);
        folder_ = FreshFolder(L"keys");
        OpenView();
        // The cases queue no answer for such a warning; the one message box they answer is the
        // question about removals.
        safety_.m_bWarnBeforeRegistryUpdate = false;
    }
    void TearDown() override
    {
        // The view goes first, so it is no longer open while the keys change back.
        CloseView();
        savedUser_.reset();
        savedSystem_.reset();
        SavingTest::TearDown();
    }

    // The Save Confirmation answers with choice, the remove box as given; shown gets
    // the box's state and whether it could be used as the dialog opened, and after
    // the choice was made.
    struct BoxSeen {
        // checked starts as true, the opposite of what is expected, so the check on it fails if
        // the first dialog did not run.
        bool checked = true, enabledAtOpen = false, enabledAfterChoice = false;
    };
    // Queues the handler for the next save dialog and returns at once. The handler keeps seen as a
    // pointer, so the BoxSeen must live until the save is over. The order inside counts: the box
    // is read before a choice can change it, read again after the choice, ticked only then, and OK
    // comes last because it ends the dialog.
    void Confirm(int choiceButton, bool remove, BoxSeen* seen = nullptr)
    {
        host_.OnDialog(IDD_SAVE_VARIABLE, [=](CDialog& d) {
            HWND box = GetDlgItem(d, IDC_SAVE_REMOVE_UNHELD);
            if (seen) {
                seen->checked = IsDlgButtonChecked(d, IDC_SAVE_REMOVE_UNHELD) == BST_CHECKED;
                seen->enabledAtOpen = IsWindowEnabled(box) != FALSE;
            }
            ScriptedModalHost::Press(d, choiceButton);
            if (seen)
                seen->enabledAfterChoice = IsWindowEnabled(box) != FALSE;
            if (remove)
                ScriptedModalHost::Press(d, IDC_SAVE_REMOVE_UNHELD);
            ScriptedModalHost::Press(d, IDOK);
        });
    }
    // The SaveSide lives for this call alone, while confirmation_ belongs to the fixture, so the
    // option chosen in the dialog can still be read afterwards.
    bool SaveLeft() { return SaveSide(*view_, ID_LEFT_LIST_CTRL).SaveWholeSide(confirmation_, &safety_); }

    SaveVariable confirmation_;
    SaftyMode safety_;
    std::unique_ptr<SavedKey> savedUser_, savedSystem_;
};

TEST_F(WholeSideKeys, UpdateUserRegistryWritesTheSideIntoTheUsersKeyLikeTheSystemChoice)
{
    // The old value is REG_EXPAND_SZ so that the save can be seen to replace the text and keep the
    // type.
    WriteRaw(kUser, L"TWKEYS_EXPAND", L"old", REG_EXPAND_SZ);
    // A value of its own tells a skipped TEMP from one overwritten with the listing's text.
    WriteRaw(kUser, L"TEMP", L"C:\\user temp", REG_SZ);
    Load(true, "TWKEYS_NEW=new\r\nTWKEYS_EXPAND=%USERPROFILE%\\x\r\nTEMP=C:\\evil\r\nnot a variable\r\n");
    // The window has to exist before the save to receive the change notice. One notice is expected
    // for the whole save, although two variables are written.
    ListeningWindow listener;
    ASSERT_NE(nullptr, listener.Get());
    Confirm(IDC_SAVE_UPDATE_USER_REGISTRY, false);
    EXPECT_TRUE(SaveLeft());
    EXPECT_EQ(SaveVariable::SAVE_TO_USER_REGISTRY, confirmation_.m_nSaveOption);

    RawValue added = ReadRaw(kUser, L"TWKEYS_NEW");
    EXPECT_EQ(L"new", added.text);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), added.type);
    RawValue kept = ReadRaw(kUser, L"TWKEYS_EXPAND");
    EXPECT_EQ(L"%USERPROFILE%\\x", kept.text);
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), kept.type);
    EXPECT_EQ(L"C:\\user temp", ReadRaw(kUser, L"TEMP").text) << "the skip list holds for the user's key too";
    EXPECT_FALSE(ReadRaw(kSystem, L"TWKEYS_NEW").exists) << "the system's key is not touched";
    // Of the four lines loaded, two are written, TEMP is skipped and counted, and the line without
    // an equals sign is not counted.
    EXPECT_EQ((std::vector<std::wstring>{L"Registry updated successfully",
                                         L"1 variable was not written (TEMP); see the log"}),
              Notified());
    EXPECT_EQ(1, listener.Notices());

    std::vector<SnapshotFile> files = RegistrySnapshot::List();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(kUser, files[0].scope);
    EnvironmentScope scope = kSystem;
    std::vector<RegistryValue> held;
    CString failure;
    ASSERT_TRUE(RegistrySnapshot::Load(files[0].path, scope, held, failure));
    ASSERT_NE(nullptr, Find(held, L"TWKEYS_EXPAND"));
    // The snapshot dates from before the write: it has the old text and lacks the name that the
    // save added.
    EXPECT_EQ(StringValueData(L"old"), Find(held, L"TWKEYS_EXPAND")->data);
    EXPECT_EQ(nullptr, Find(held, L"TWKEYS_NEW"));
}

TEST_F(WholeSideKeys, TheRemoveBoxOpensOffAndCountsForTheRegistryChoicesOnly)
{
    WriteRaw(kUser, L"TWKEYS_GONE", L"gone", REG_SZ);
    WriteRaw(kSystem, L"TWKEYS_GONE", L"gone", REG_SZ);
    Load(true, "TWKEYS_NEW=new\r\n");
    BoxSeen seen;
    for (int choice : {IDC_SAVE_UPDATE_REGISTRY, IDC_SAVE_UPDATE_USER_REGISTRY, IDC_SAVE_CANCEL}) {
        SCOPED_TRACE(choice);
        // The box was ticked the time before; it opens off all the same.
        Confirm(choice, choice != IDC_SAVE_CANCEL, &seen);
        // With the box ticked, TWKEYS_GONE is there to be removed from either key, so the question
        // comes up. No keeps it there for the next round.
        if (choice != IDC_SAVE_CANCEL)
            host_.OnMessageBox(IDNO); // to the removals
        SaveLeft();
        EXPECT_FALSE(seen.checked);
        EXPECT_EQ(choice != IDC_SAVE_CANCEL, seen.enabledAfterChoice);
    }
    Confirm(IDC_SAVE_UPDATE_FILE, false, &seen);
    SaveLeft();
    EXPECT_FALSE(seen.checked);
    EXPECT_FALSE(seen.enabledAfterChoice);
    // seen already held these two values after the cancel round, so it is the used-up script that
    // shows the last dialog ran.
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(WholeSideKeys, TheRemoveBoxMakesTheKeyHoldExactlyWhatTheSideHolds)
{
    for (EnvironmentScope scope : {kUser, kSystem}) {
        SCOPED_TRACE(scope == kUser ? "User" : "System");
        WriteRaw(scope, L"TWKEYS_GONE", L"gone", REG_SZ);
        // The name differs from the side's TWKEYS_HELD in case only. Matching by exact case would
        // remove it as a variable the side lacks.
        WriteRaw(scope, L"twkeys_held", L"old", REG_EXPAND_SZ);
        {
            EnvironmentStore::WriteKey key;
            ASSERT_TRUE(key.Open(scope));
            // A number, 7 in little-endian bytes, is not text and so must survive although the
            // side does not hold it.
            ASSERT_EQ(ERROR_SUCCESS, key.WriteValue({L"TWKEYS_NUMBER", REG_DWORD, {7, 0, 0, 0}}));
        }
        std::vector<RegistryValue> before = KeyNow(scope);
        Load(true, "TWKEYS_HELD=new\r\nTWKEYS_ADDED=added\r\nPath=C:\\evil\r\n");
        notifier_->Clear();

        // What the key must hold afterwards: what the side holds, and of the rest only
        // the values that are not text and the skip list's names.
        std::vector<std::wstring> removedExpected;
        for (const RegistryValue& v : before) {
            // REG_NONE counts as text here, so such values are removed too; a REG_DWORD is not.
            bool text = v.type == REG_SZ || v.type == REG_EXPAND_SZ || v.type == REG_NONE;
            bool skipped = IsInSkipListNoCase(v.name.c_str()) || v.name.empty();
            bool held = CString(v.name).CompareNoCase(L"TWKEYS_HELD") == 0;
            if (text && !skipped && !held)
                removedExpected.push_back(v.name);
        }
        ASSERT_GE(removedExpected.size(), 1u);

        // No to the count leaves everything as it was, without a snapshot.
        Confirm(scope == kUser ? IDC_SAVE_UPDATE_USER_REGISTRY : IDC_SAVE_UPDATE_REGISTRY, true);
        host_.OnMessageBox(IDNO);
        EXPECT_FALSE(SaveLeft());
        EXPECT_TRUE(KeyNow(scope) == before);
        EXPECT_TRUE(RegistrySnapshot::List().empty());
        ASSERT_FALSE(host_.MessageBoxes().empty());
        // The list of boxes grows over both rounds of the loop, so the latest one is at the back.
        const ScriptedModalHost::MessageBoxSeen& asked = host_.MessageBoxes().back();
        std::wstring count = std::to_wstring(removedExpected.size()) + L" variable(s) of ";
        EXPECT_EQ(count, asked.text.str().substr(0, count.size())) << asked.text.str();
        EXPECT_NE(std::wstring::npos, asked.text.str().find(L"TWKEYS_GONE")) << asked.text.str();
        EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), asked.type & MB_DEFMASK);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), asked.type & MB_TYPEMASK);

        // A queued answer serves one dialog, so the second attempt needs its script again.
        Confirm(scope == kUser ? IDC_SAVE_UPDATE_USER_REGISTRY : IDC_SAVE_UPDATE_REGISTRY, true);
        host_.OnMessageBox(IDYES);
        EXPECT_TRUE(SaveLeft());
        std::vector<RegistryValue> after = KeyNow(scope);
        for (const RegistryValue& v : before) {
            SCOPED_TRACE(testing::Message() << std::string(v.name.begin(), v.name.end()));
            bool removed = std::find(removedExpected.begin(), removedExpected.end(), v.name) != removedExpected.end();
            const RegistryValue* now = Find(after, v.name);
            if (removed) {
                EXPECT_EQ(nullptr, now);
            } else {
                ASSERT_NE(nullptr, now);
                // The held variable is the one kept value whose data changes; the others must be
                // equal in name, type and data.
                if (CString(v.name).CompareNoCase(L"TWKEYS_HELD") != 0) {
                    EXPECT_TRUE(*now == v);
                }
            }
        }
        ASSERT_NE(nullptr, Find(after, L"TWKEYS_HELD"));
        EXPECT_EQ(StringValueData(L"new"), Find(after, L"TWKEYS_HELD")->data);
        EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), Find(after, L"TWKEYS_HELD")->type);
        ASSERT_NE(nullptr, Find(after, L"TWKEYS_ADDED"));
        // Only TWKEYS_ADDED is new, as TWKEYS_HELD goes into the existing value and Path is
        // skipped. With just the three seeded values this gives 3 - 1 + 1 = 3.
        EXPECT_EQ(before.size() - removedExpected.size() + 1, after.size());
        EXPECT_EQ((std::vector<std::wstring>{L"Registry updated successfully",
                                             L"1 variable was not written (Path); see the log"}),
                  Notified());

        // The snapshot taken first puts every removed value back.
        std::vector<SnapshotFile> files = RegistrySnapshot::List();
        ASSERT_EQ(1u, files.size());
        EnvironmentScope read = kUser;
        std::vector<RegistryValue> held;
        CString failure;
        ASSERT_TRUE(RegistrySnapshot::Load(files[0].path, read, held, failure));
        EXPECT_TRUE(held == before);
        // The next scope expects to find no snapshot at first and exactly one after its save.
        twtest::RemoveFile(files[0].path.str());
    }
}

} // namespace

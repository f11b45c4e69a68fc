// The new-variable dialog, driven as a user would, writing into the prefix's User and
// System keys.
#include "AddNewEnvVariable.h"

#include "resource.h"

#include "SavingFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace savingtest;

namespace {

// Drives the new-variable dialog through a scripted modal host and checks the registry values,
// notifications and log lines that follow. Most tests go through Open, which queues a step for the
// dialog, runs it modally and presses Cancel at the end, so a step has to press Add itself for
// anything to be written. One dialog object serves all openings of a test, and the notifications
// and log gather across them until a test clears them. The raw registry helpers set up and read
// the keys without the dialog, and TearDown deletes the test names from both.
std::wstring Selected(HWND combo)
{
    int index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return L"<none>";
    wchar_t text[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Gives the entries in the order the box lists them, so a comparison also checks that order. Each
// must fit in 64 units with its terminator, because CB_GETLBTEXT is told no buffer size.
std::vector<std::wstring> Entries(HWND combo)
{
    std::vector<std::wstring> entries;
    int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// The -1 searches the list from its start. The match is on the beginning of an entry, so "REG_SZ"
// does not pick "REG_EXPAND_SZ". A text that matches nothing leaves the earlier choice in place
// without a failure here.
void Pick(HWND combo, const wchar_t* entry)
{
    SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
}

class NewVariable : public SavingTest {
protected:
    // The dialog is given an address, so noWarning_ has to outlive it.
    NewVariable() { dialog_.m_pSaftyMode = &noWarning_; }
    void TearDown() override
    {
        // The gate is set on EnvironmentStore, not on the fixture, so one left in place would go
        // on refusing in later tests.
        EnvironmentStore::SetOpenGate(nullptr);
        for (EnvironmentScope scope : {EnvironmentScope::System, EnvironmentScope::User}) {
            DeleteRaw(scope, L"TWTEST_NEW");
            DeleteRaw(scope, L"TWTEST_OTHER");
            // No test expects this name to be written; it is deleted so that a failed run leaves
            // nothing behind.
            DeleteRaw(scope, L"TWTEST=N04");
        }
        SavingTest::TearDown();
    }
    // Runs the dialog with step, then closes it with Cancel.
    void Open(std::function<void(CDialog&)> step)
    {
        // The step is queued before DoModal, which returns only after the dialog has been closed.
        // It is held by copy, so it does not depend on the argument of Open.
        host_.OnDialog(IDD_ADD_NEW_ENV_VARIABLE, [step](CDialog& d) {
            step(d);
            ScriptedModalHost::Press(d, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog_.DoModal());
    }
    static void Type(CDialog& d, const wchar_t* name, const wchar_t* value)
    {
        SetDlgItemTextW(d, IDC_NEW_VAR_NAME, name);
        SetDlgItemTextW(d, IDC_NEW_VAR_VALUE, value);
    }

    AddNewEnvVariable dialog_;
};

TEST_F(NewVariable, OpensWithEmptyFieldsAndRegSzForTheUser)
{
    // The second round opens the same object again, after the first has left a typed name, a value
    // and another type in it.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        Open([&](CDialog& d) {
            EXPECT_EQ(L"New System Variable", d.GetWindowText().str());
            EXPECT_EQ(L"", d.GetDlgItemText(IDC_NEW_VAR_NAME).str());
            EXPECT_EQ(L"", d.GetDlgItemText(IDC_NEW_VAR_VALUE).str());
            EXPECT_EQ((std::vector<std::wstring>{L"REG_EXPAND_SZ", L"REG_SZ"}),
                      Entries(GetDlgItem(d, IDC_NEW_VAR_TYPE)));
            EXPECT_EQ((std::vector<std::wstring>{L"System", L"User"}), Entries(GetDlgItem(d, IDC_NEW_VAR_SCOPE)));
            EXPECT_EQ(L"REG_SZ", Selected(GetDlgItem(d, IDC_NEW_VAR_TYPE)));
            EXPECT_EQ(L"User", Selected(GetDlgItem(d, IDC_NEW_VAR_SCOPE)));
            // Left behind for the next opening, which starts empty all the same.
            Type(d, L"TWTEST_NEW", L"typed");
            Pick(GetDlgItem(d, IDC_NEW_VAR_TYPE), L"REG_EXPAND_SZ");
        });
    }
}

TEST_F(NewVariable, ANameAndAValueAreRequiredAndTheDialogStaysOpen)
{
    // The name is checked before the value: with both empty, only "Variable is empty." is said.
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        const wchar_t* message;
        const wchar_t* log;
    } cases[] = {
        {L"", L"value", L"Variable is empty.", L"Variable is empty. - .\\AddNewEnvVariable.cpp, Line num - "},
        {L"", L"", L"Variable is empty.", L"Variable is empty. - .\\AddNewEnvVariable.cpp, Line num - "},
        {L"TWTEST_NEW", L"", L"Variable value is empty.",
         L"Variable value is empty. - .\\AddNewEnvVariable.cpp, Line num - "},
    };
    Open([&](CDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "name '" << c.name << "', value '" << c.value << "'");
            // All three cases run in one opening, so each starts with no notifications and no log,
            // and the counts below are its own.
            notifier_->Clear();
            twtest::LogFile::Remove();
            Type(d, c.name, c.value);
            ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
            EXPECT_EQ(std::vector<std::wstring>{c.message}, Notified());
            // The expected text stops before the line number, so the check does not depend on
            // where the dialog's code stands.
            EXPECT_EQ(1u, LogStartingWith(c.log).size());
            EXPECT_FALSE(d.IsModalEnded());
            EXPECT_EQ(c.name, d.GetDlgItemText(IDC_NEW_VAR_NAME).str()) << "the contents stay";
        }
    });
    EXPECT_FALSE(ReadRaw(EnvironmentScope::User, L"TWTEST_NEW").exists);
}

// Only the picked entries count: typed text in a box picks nothing, which means the
// User key and REG_EXPAND_SZ.
TEST_F(NewVariable, TheScopeAndTypeEntriesChooseTheKeyAndType)
{
    struct Case {
        const wchar_t* type;  // entry to pick, null: type the text instead
        const wchar_t* scope; // the same
        // Put into each box whose entry is null, so it must be given whenever type or scope is
        // null.
        const wchar_t* typed;
        EnvironmentScope key;
        DWORD written;
    } cases[] = {
        {L"REG_SZ", L"User", nullptr, EnvironmentScope::User, REG_SZ},
        {L"REG_EXPAND_SZ", L"User", nullptr, EnvironmentScope::User, REG_EXPAND_SZ},
        {L"REG_SZ", L"System", nullptr, EnvironmentScope::System, REG_SZ},
        {L"REG_EXPAND_SZ", L"System", nullptr, EnvironmentScope::System, REG_EXPAND_SZ},
        {nullptr, nullptr, L"REG_SZ", EnvironmentScope::User, REG_EXPAND_SZ},
        {L"REG_SZ", nullptr, L"System", EnvironmentScope::User, REG_SZ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type ? c.type : L"typed") << " / " << (c.scope ? c.scope : L"typed"));
        // A name left by the case before would bring up the replace question, for which this test
        // queues no answer.
        DeleteRaw(EnvironmentScope::System, L"TWTEST_NEW");
        DeleteRaw(EnvironmentScope::User, L"TWTEST_NEW");
        notifier_->Clear();
        Open([&](CDialog& d) {
            HWND type = GetDlgItem(d, IDC_NEW_VAR_TYPE);
            HWND scope = GetDlgItem(d, IDC_NEW_VAR_SCOPE);
            for (auto [box, entry] : {std::make_pair(type, c.type), std::make_pair(scope, c.scope)}) {
                if (entry) {
                    Pick(box, entry);
                } else {
                    // The dialog opens with REG_SZ and User picked. That choice is dropped first,
                    // so that the box holds text and no picked entry: "REG_SZ" typed this way is
                    // written as REG_EXPAND_SZ.
                    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                    SetWindowTextW(box, c.typed);
                }
            }
            Type(d, L"TWTEST_NEW", L"%SystemRoot%\\new");
            ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
        });
        EnvironmentScope other = c.key == EnvironmentScope::System ? EnvironmentScope::User : EnvironmentScope::System;
        RawValue written = ReadRaw(c.key, L"TWTEST_NEW");
        EXPECT_TRUE(written.exists);
        EXPECT_EQ(c.written, written.type);
        EXPECT_EQ(L"%SystemRoot%\\new", written.text);
        EXPECT_FALSE(ReadRaw(other, L"TWTEST_NEW").exists);
        EXPECT_EQ(std::vector<std::wstring>{L"variable updated."}, Notified());
    }
    // Unlike the notifications, the log is not cleared between the cases, so it holds one line for
    // each of the six.
    EXPECT_EQ(6u, LogStartingWith(L"variable updated .\\AddNewEnvVariable.cpp, Line num - ").size());
}

TEST_F(NewVariable, AnExistingNameIsReplacedOnYesWithItsTypeAndLongValuesGoWhole)
{
    // The old type differs from REG_SZ, which the dialog opens with, so the check below shows that
    // the type is replaced along with the text.
    WriteRaw(EnvironmentScope::User, L"TWTEST_NEW", L"old", REG_EXPAND_SZ);
    const std::wstring longValue(3000, L'L');
    // One answer is enough: TWTEST_NEW exists and is asked about, TWTEST_OTHER is new and is not.
    // An unused answer would fail AllStepsUsed.
    host_.OnMessageBox(IDYES);
    Open([&](CDialog& d) {
        Type(d, L"TWTEST_NEW", longValue.c_str());
        ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
        // Several in a row, without reopening.
        Type(d, L"TWTEST_OTHER", L"second");
        ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
    });
    RawValue replaced = ReadRaw(EnvironmentScope::User, L"TWTEST_NEW");
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), replaced.type);
    EXPECT_EQ(longValue, replaced.text);
    EXPECT_EQ(L"second", ReadRaw(EnvironmentScope::User, L"TWTEST_OTHER").text);
    EXPECT_EQ((std::vector<std::wstring>{L"variable updated.", L"variable updated."}), Notified());
    EXPECT_TRUE(host_.AllStepsUsed());
}

// A name the chosen key holds, in any letter case, is replaced only after a question
// that names the variable as the key spells it and its present value; No is the
// default and leaves it, and the dialog, as they were.
TEST_F(NewVariable, ANameTheKeyHoldsInAnyCaseAsksFirstNamingItAndItsValue)
{
    struct Case {
        const char* what;
        EnvironmentScope scope;
        const wchar_t* typed;
        // Run after both keys have been emptied, to put the earlier value in place.
        std::function<void()> existing;
        int answer; // 0: no question
        std::wstring question;
    };
    // Longer than the question shows: of these 400 characters it holds the first 300 and then
    // "...".
    const std::wstring longValue = std::wstring(400, L'x');
    const Case cases[] = {
        {"user, other case, No", EnvironmentScope::User, L"twtest_new",
         [] { WriteRaw(EnvironmentScope::User, L"TWTEST_NEW", L"C:\\old", REG_EXPAND_SZ); }, IDNO,
         L"The User key already holds the variable TWTEST_NEW, with the value \"C:\\old\". Do you want to replace "
         L"it?"},
        {"system, Yes", EnvironmentScope::System, L"TWTEST_NEW",
         [] { WriteRaw(EnvironmentScope::System, L"Twtest_New", L"sys", REG_SZ); }, IDYES,
         L"The System key already holds the variable Twtest_New, with the value \"sys\". Do you want to replace it?"},
        {"a long value is cut", EnvironmentScope::User, L"TWTEST_NEW",
         [&] { WriteRaw(EnvironmentScope::User, L"TWTEST_NEW", longValue, REG_SZ); }, IDNO,
         (L"The User key already holds the variable TWTEST_NEW, with the value \"" + std::wstring(300, L'x') +
          L"...\". Do you want to replace it?")},
        {"a number", EnvironmentScope::User, L"TWTEST_NEW",
         [] {
             // Written directly, since this value is a number and not text. A failed ASSERT leaves
             // only this lambda, not the test.
             HKEY key = nullptr;
             ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Environment", 0, KEY_SET_VALUE, &key));
             DWORD number = 7;
             RegSetValueExW(key, L"TWTEST_NEW", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
             RegCloseKey(key);
         },
         IDNO,
         L"The User key already holds the variable TWTEST_NEW, with the value a number, not text. Do you want to "
         L"replace it?"},
        {"only the other key holds it", EnvironmentScope::User, L"TWTEST_NEW",
         [] { WriteRaw(EnvironmentScope::System, L"TWTEST_NEW", L"sys", REG_SZ); }, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteRaw(EnvironmentScope::System, L"TWTEST_NEW");
        DeleteRaw(EnvironmentScope::User, L"TWTEST_NEW");
        c.existing();
        // Registry names ignore letter case, so this also finds the value stored as Twtest_New.
        RawValue before = ReadRaw(c.scope, L"TWTEST_NEW");
        notifier_->Clear();
        // Each case has a host of its own, so its message boxes and steps start from none. This is
        // also why DoModal is called directly below: Open would queue its step on host_.
        ScriptedModalHost host;
        ModalHostScope scope(host);
        // With answer 0 nothing is queued, and the check further down makes sure that no question
        // was asked.
        if (c.answer)
            host.OnMessageBox(c.answer);
        host.OnDialog(IDD_ADD_NEW_ENV_VARIABLE, [&](CDialog& d) {
            if (c.scope == EnvironmentScope::System)
                Pick(GetDlgItem(d, IDC_NEW_VAR_SCOPE), L"System");
            Type(d, c.typed, L"new value");
            ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
            EXPECT_FALSE(d.IsModalEnded());
            EXPECT_EQ(c.typed, d.GetDlgItemText(IDC_NEW_VAR_NAME).str());
            ScriptedModalHost::Press(d, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog_.DoModal());
        EXPECT_TRUE(host.AllStepsUsed());
        RawValue after = ReadRaw(c.scope, L"TWTEST_NEW");
        // The name is held only by the System key, so the User key gets the new value without a
        // question.
        if (!c.answer) {
            EXPECT_TRUE(host.MessageBoxes().empty());
            EXPECT_EQ(L"new value", after.text);
            continue;
        }
        // Checked before the first element is read, which would not exist if no question had come.
        ASSERT_EQ(1u, host.MessageBoxes().size());
        EXPECT_EQ(c.question, host.MessageBoxes()[0].text.str());
        UINT type = host.MessageBoxes()[0].type;
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), type & MB_TYPEMASK);
        EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), type & MB_DEFMASK) << "No is the default";
        if (c.answer == IDYES) {
            EXPECT_EQ(L"new value", after.text);
            EXPECT_EQ(std::vector<std::wstring>{L"variable updated."}, Notified());
        } else {
            // Type and bytes are compared as well as text, so a number that was rewritten as text
            // would be noticed.
            EXPECT_EQ(before.type, after.type);
            EXPECT_EQ(before.bytes, after.bytes);
            EXPECT_EQ(before.text, after.text);
            EXPECT_TRUE(Notified().empty());
        }
    }
}

// Names Windows cannot hold and values longer than a variable holds are refused, saying
// why, and nothing is written.
TEST_F(NewVariable, ANameWithEqualsOrAnOverlongValueIsRefusedSayingWhy)
{
    struct Case {
        const wchar_t* name;
        std::wstring value;
        const wchar_t* said;
    } cases[] = {
        {L"TWTEST=N04", L"value", L"The name \"TWTEST=N04\" holds \"=\". Windows can not read such a variable back."},
        {L"TWTEST_NEW", std::wstring(32768, L'v'),
         L"The value of TWTEST_NEW is longer than 32,767 characters, the most a variable can hold."},
    };
    // Both keys are tried, so the refusal is shown not to depend on the scope picked.
    for (EnvironmentScope scope : {EnvironmentScope::User, EnvironmentScope::System}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (scope == EnvironmentScope::System ? " System" : " User"));
            notifier_->Clear();
            twtest::LogFile::Remove();
            Open([&](CDialog& d) {
                if (scope == EnvironmentScope::System)
                    Pick(GetDlgItem(d, IDC_NEW_VAR_SCOPE), L"System");
                Type(d, c.name, c.value.c_str());
                ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
                EXPECT_FALSE(d.IsModalEnded());
            });
            EXPECT_EQ(std::vector<std::wstring>{c.said}, Notified());
            EXPECT_EQ(1u, LogStartingWith(std::wstring(c.said) + L" - .\\AddNewEnvVariable.cpp, Line num - ").size());
            // The registry itself accepts "=" in a value name, so its absence shows that the
            // dialog held the write back.
            EXPECT_FALSE(ReadRaw(scope, c.name).exists);
        }
    }
    // The whole value fits when it is just as long as a variable holds.
    const std::wstring longest(32767, L'v');
    Open([&](CDialog& d) {
        Type(d, L"TWTEST_NEW", longest.c_str());
        ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
    });
    EXPECT_EQ(longest, ReadRaw(EnvironmentScope::User, L"TWTEST_NEW").text);
}

// Enter in a box of the dialog is "Add", the default button, and the dialog stays
// open; Esc is Cancel.
TEST_F(NewVariable, EnterAddsAndEscCancels)
{
    // Open is not used here because it would press Cancel, and this dialog has to be closed by the
    // Esc key alone.
    host_.OnDialog(IDD_ADD_NEW_ENV_VARIABLE, [&](CDialog& d) {
        HWND add = GetDlgItem(d, IDC_NEW_VAR_ADD);
        EXPECT_TRUE(GetWindowLongW(add, GWL_STYLE) & BS_DEFPUSHBUTTON) << "Add is drawn as the default";
        Type(d, L"TWTEST_NEW", L"by enter");
        // Enter is pressed once in each box. The first press adds the variable; the second finds
        // it already there and asks, which the Yes queued below answers. Hence two "variable
        // updated." notifications.
        for (int box : {IDC_NEW_VAR_VALUE, IDC_NEW_VAR_NAME}) {
            HWND edit = GetDlgItem(d, box);
            SetFocus(edit);
            // Posted so that the keys pass through a message loop, where a dialog turns Enter into
            // its default button and Esc into Cancel. Sent straight to the edit box, they would
            // skip that step.
            PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
            PostMessageW(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
            // Posted keys wait in the queue, so they have to be pumped before the results are
            // checked.
            PumpPending();
            EXPECT_FALSE(d.IsModalEnded());
        }
        EXPECT_EQ(L"by enter", ReadRaw(EnvironmentScope::User, L"TWTEST_NEW").text);
        HWND name = GetDlgItem(d, IDC_NEW_VAR_NAME);
        PostMessageW(name, WM_KEYDOWN, VK_ESCAPE, 1);
        PumpPending();
        // No button has been pressed by the script, so only the Esc key can have ended the dialog.
        EXPECT_TRUE(d.IsModalEnded());
    });
    // Queued after the dialog's step but before DoModal, inside which the question comes up.
    host_.OnMessageBox(IDYES);
    EXPECT_EQ(IDCANCEL, dialog_.DoModal());
    EXPECT_EQ((std::vector<std::wstring>{L"variable updated.", L"variable updated."}), Notified());
    EXPECT_TRUE(host_.AllStepsUsed());
}

// Refuses an open of the System key only when the rights asked for include KEY_SET_VALUE. Opening
// it with KEY_READ still succeeds, as does any open of the User key, so a test can tell a refused
// write from a key that can not be read.
LONG RefuseSystemWrites(EnvironmentScope scope, REGSAM access)
{
    return scope == EnvironmentScope::System && (access & KEY_SET_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

TEST_F(NewVariable, ARefusedSystemKeyIsReported)
{
    // Set before the dialog opens and lifted again in TearDown, even when a check fails.
    EnvironmentStore::SetOpenGate(&RefuseSystemWrites);
    Open([&](CDialog& d) {
        Pick(GetDlgItem(d, IDC_NEW_VAR_SCOPE), L"System");
        Type(d, L"TWTEST_NEW", L"v");
        ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
        EXPECT_FALSE(d.IsModalEnded());
    });
    // The refusal has to leave no value behind as well as being reported, and the dialog stays
    // open for another try.
    EXPECT_FALSE(ReadRaw(EnvironmentScope::System, L"TWTEST_NEW").exists);
    EXPECT_EQ(std::vector<std::wstring>{L"Failed to open registry"}, Notified());
    EXPECT_EQ(1u, LogStartingWith(L"Failed to open registry .\\AddNewEnvVariable.cpp, Line num - ").size());
}

} // namespace

// What the saving tests share: a stand-in notifier, the log beside the program, a
// scripted modal host, a watch for exception reports, the prefix's registry values
// read and written raw (and put back), side maps and files of the test's own.
#pragma once

#include "EnvironmentCommonDef.h"
#include "EnvironmentStore.h"
#include "PathEditor.h"
#include "SaftyMode.h"
#include "ScriptedModalHost.h"
#include "TallowinView.h"

#include "BrisquetStandIn.h"
#include "ClipboardProbe.h"
#include "LogFile.h"
#include "ProgramLoop.h"
#include "ViewHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace savingtest {

// A registry value as it is stored.
struct RawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::wstring text; // up to the first zero
    DWORD bytes = 0;   // the stored size
};

RawValue ReadRaw(EnvironmentScope scope, const std::wstring& name);
void WriteRaw(EnvironmentScope scope, const std::wstring& name, const std::wstring& text, DWORD type);
void DeleteRaw(EnvironmentScope scope, const std::wstring& name);

// Puts a value back as it was (or removes it) when the guard goes.
class SavedValue {
public:
    SavedValue(EnvironmentScope scope, const std::wstring& name);
    ~SavedValue();
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

private:
    EnvironmentScope scope_;
    std::wstring name_;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};

// Every value of a key as it is stored now.
std::vector<RegistryValue> KeyNow(EnvironmentScope scope);
// The value of that name (letter case ignored), or null.
const RegistryValue* Find(const std::vector<RegistryValue>& values, const std::wstring& name);

// Puts a whole key back as it was when the guard goes: its values written again,
// values added since removed.
class SavedKey {
public:
    explicit SavedKey(EnvironmentScope scope) : scope_(scope), values_(KeyNow(scope)) {}
    ~SavedKey();
    SavedKey(const SavedKey&) = delete;
    SavedKey& operator=(const SavedKey&) = delete;
    const std::vector<RegistryValue>& Before() const { return values_; }

private:
    EnvironmentScope scope_;
    std::vector<RegistryValue> values_;
};

// Rows as the view hands them over, and the side map a reader would make of the
// lines among them that hold "=" (the first line of a name wins).
CStringArray Rows(const std::vector<std::wstring>& rows);
void FillSideMap(SIDE_MAP_t& map, const std::vector<std::wstring>& lines);

// A folder of this name beside the test program, emptied.
std::wstring FreshFolder(const std::wstring& name);
using twtest::FilesIn;

using twtest::ClipboardText;
using twtest::PutOnClipboard;

class SavingTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The log's messages (date and time taken off).
    std::vector<std::wstring> LogMessages() const { return twtest::LogFile::Messages(); }
    // The log messages that start with prefix.
    std::vector<std::wstring> LogStartingWith(const std::wstring& prefix) const
    {
        return twtest::LogFile::MessagesStartingWith(prefix);
    }
    std::vector<std::wstring> Notified() const { return notifier_->Texts(); }

    // A case that provokes an exception report says so: the report's dialog is then
    // refused by the host (this program has no template for it) and its dump file is
    // removed.
    bool expectReport_ = false;
    // Safety settings with the registry warning off, for the dialogs that write the
    // registry in cases that are not about the warning.
    SaftyMode noWarning_;
    twtest::BrisquetStandIn* notifier_ = nullptr;
    ScriptedModalHost host_;
    ModalHostScope* hostScope_ = nullptr;
};

using twtest::PumpPending;

// The choice the Save Confirmation shows: 0 file, 1 registry, 2 cancel, -1 none.
int ShownChoice(CDialog& d);

// The comparison view on its form in a plain top-level window, opened by the test's
// SetUp when its own preparations are done.
class SavingViewTest : public SavingTest {
protected:
    void OpenView();
    void CloseView();
    // Writes bytes as the left or right listing in the test's folder and loads it with
    // that side's Load button; the notifier and the log are cleared after.
    std::wstring Load(bool left, const std::string& bytes);
    void Click(int buttonId);
    void Command(UINT id);
    // Adds name=value to the key of scope ("User" or "System") through the New
    // Variable dialog.
    void AddNewVariable(const std::wstring& name, const std::wstring& value, const wchar_t* scope);

    // The kinds of registry write, each through the view's own command, the dialogs
    // answered as a user would; the safety warning's question is the caller's. Each
    // writes value under a name that starts with prefix (prefix_SIDE, prefix_SEL,
    // prefix_NEW) or, in the Path editor, as the user PATH's first entry, and reads back
    // what the key holds there now.
    struct RegistryWrite {
        const char* what;
        EnvironmentScope scope;
        std::function<void(SavingViewTest&)> run;
        std::function<std::wstring()> written;
        std::wstring value;
    };
    static std::vector<RegistryWrite> RegistryWrites(const std::wstring& prefix);
    // Takes the names the writes of prefix made out of both keys.
    static void DeleteWrittenNames(const std::wstring& prefix);

    std::unique_ptr<twtest::ViewHost> viewHost_;
    CTallowinView* view_ = nullptr; // the host's
    std::wstring folder_;
};

// The Path editor opened modally on the prefix's PATH values.
class PathEditorFixture : public SavingTest {
protected:
    PathEditorFixture() { editor_.m_pSaftyMode = &noWarning_; }
    // Opens the editor, runs step on it, and closes it with its close box.
    void Open(std::function<void(CDialog&)> step);
    // The editor's rows as its list view shows them.
    std::vector<std::wstring> RowsShown();

    PathEditor editor_;
};

// Exception reports seen since the last call (the process end is replaced in tests).
int TakeProcessEnds();

} // namespace savingtest

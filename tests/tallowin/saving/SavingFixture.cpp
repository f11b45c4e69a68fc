#include "SavingFixture.h"

#include "ProcessEnd.h"
#include "SaftyMode.h"
#include "StockIds.h"
#include "resource.h"

#include "ListViewProbe.h"

#include <algorithm>
#include <atomic>

namespace savingtest {

namespace {

std::atomic<int> g_processEnds{0};

void RecordProcessEnd(int) { ++g_processEnds; }

HKEY Root(EnvironmentScope scope) { return scope == EnvironmentScope::System ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

const wchar_t* Subkey(EnvironmentScope scope)
{
    return scope == EnvironmentScope::System ? ENVIRONMENT_KEY_PATH : L"Environment";
}

} // namespace

// Reading and zeroing are one atomic step, so an end recorded at the same moment on another thread
// is counted now or next time, not lost.
int TakeProcessEnds() { return g_processEnds.exchange(0); }

RawValue ReadRaw(EnvironmentScope scope, const std::wstring& name)
{
    RawValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(scope), Subkey(scope), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    DWORD type = REG_NONE;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        // Stored text need not end in a zero. The extra zeroed character ends it here: "ab" stored
        // as 4 bytes gets a 6-byte buffer and reads as "ab".
        std::vector<BYTE> data(size + sizeof(wchar_t), 0);
        // Only the stored size is offered to the second query, which keeps that last zero out of
        // its reach.
        DWORD got = size;
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &got) == ERROR_SUCCESS) {
            value.exists = true;
            value.type = type;
            value.bytes = got;
            value.text = reinterpret_cast<const wchar_t*>(data.data());
        }
    }
    RegCloseKey(key);
    return value;
}

void WriteRaw(EnvironmentScope scope, const std::wstring& name, const std::wstring& text, DWORD type)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(Root(scope), Subkey(scope), 0, KEY_SET_VALUE, &key));
    // The ending zero counts in the size: "ab" is stored as (2 + 1) * 2 = 6 bytes.
    LONG result = RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    // Checked after the key is closed, because a failing ASSERT_EQ returns at once and would leave
    // the key open.
    ASSERT_EQ(ERROR_SUCCESS, result);
}

void DeleteRaw(EnvironmentScope scope, const std::wstring& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(scope), Subkey(scope), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
}

SavedValue::SavedValue(EnvironmentScope scope, const std::wstring& name) : scope_(scope), name_(name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(scope), Subkey(scope), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    // A missing value leaves existed_ false, which makes the destructor delete whatever the test
    // put there. The type is kept too, so an expandable string comes back as one.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
        data_.resize(size);
        existed_ = RegQueryValueExW(key, name.c_str(), nullptr, &type_, data_.data(), &size) == ERROR_SUCCESS;
        data_.resize(size);
    }
    RegCloseKey(key);
}

SavedValue::~SavedValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(scope_), Subkey(scope_), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    if (existed_)
        RegSetValueExW(key, name_.c_str(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
    else
        RegDeleteValueW(key, name_.c_str());
    RegCloseKey(key);
}

std::vector<RegistryValue> KeyNow(EnvironmentScope scope)
{
    std::vector<RegistryValue> values;
    EXPECT_EQ(ERROR_SUCCESS, EnvironmentStore::ReadValues(scope, values));
    return values;
}

const RegistryValue* Find(const std::vector<RegistryValue>& values, const std::wstring& name)
{
    auto found = std::find_if(values.begin(), values.end(),
                              [&](const RegistryValue& v) { return CString(v.name).CompareNoCase(name.c_str()) == 0; });
    return found == values.end() ? nullptr : &*found;
}

SavedKey::~SavedKey()
{
    EnvironmentStore::WriteKey key;
    if (!key.Open(scope_))
        return;
    for (const RegistryValue& now : KeyNow(scope_)) {
        if (!Find(values_, now.name))
            key.Remove(now.name.c_str());
    }
    for (const RegistryValue& value : values_)
        key.WriteValue(value);
}

CStringArray Rows(const std::vector<std::wstring>& rows)
{
    CStringArray array;
    for (const std::wstring& row : rows)
        array.Add(CString(row));
    return array;
}

void FillSideMap(SIDE_MAP_t& map, const std::vector<std::wstring>& lines)
{
    for (const std::wstring& line : lines) {
        // The first "=" splits the line: "A=b=c" gives the name "A" and the value "b=c".
        size_t equals = line.find(L'=');
        if (equals == std::wstring::npos)
            continue;
        FILE_INFO_t record;
        record.name = CString(line.substr(0, equals));
        record.value = CString(line.substr(equals + 1));
        record.line = CString(line);
        FILE_INFO_t existing;
        if (!map.Lookup(record.name, existing))
            map.SetAt(record.name, record);
    }
}

std::wstring FreshFolder(const std::wstring& name)
{
    std::wstring folder = probe::OwnFolder() + L"\\" + name;
    for (const std::wstring& file : FilesIn(folder))
        twtest::RemoveFile(folder + L"\\" + file);
    // Fails without harm when the folder is already there; by then its files have been removed.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void SavingTest::SetUp()
{
    ASSERT_TRUE(twtest::LogFile::Remove());
    ASSERT_EQ(nullptr, FindWindowW(nullptr, L"Brisquet")) << "another notifier window is up";
    notifier_ = new twtest::BrisquetStandIn();
    hostScope_ = new ModalHostScope(host_);
    SetProcessEndHook(&RecordProcessEnd);
    TakeProcessEnds();
    noWarning_.m_bWarnBeforeRegistryUpdate = false;
    // Every registry write leaves a backup of its key beside the program.
    twtest::RemoveFilesStartingWith(probe::OwnFolder(), L"RegBackup_");
}

void SavingTest::TearDown()
{
    if (expectReport_) {
        twtest::RemoveDumpFiles();
    } else {
        EXPECT_EQ(0, TakeProcessEnds()) << "an exception was reported";
        EXPECT_TRUE(host_.Unexpected().empty())
            << "first unexpected modal request: "
            << (host_.Unexpected().empty() ? std::wstring() : host_.Unexpected()[0].str());
    }
    SetProcessEndHook(nullptr);
    delete hostScope_;
    hostScope_ = nullptr;
    delete notifier_;
    notifier_ = nullptr;
    twtest::LogFile::Remove();
    twtest::RemoveFilesStartingWith(probe::OwnFolder(), L"RegBackup_");
}

int ShownChoice(CDialog& d)
{
    return IsDlgButtonChecked(d, IDC_SAVE_UPDATE_FILE)       ? 0
           : IsDlgButtonChecked(d, IDC_SAVE_UPDATE_REGISTRY) ? 1
           : IsDlgButtonChecked(d, IDC_SAVE_CANCEL)          ? 2
                                                             : -1;
}

void SavingViewTest::AddNewVariable(const std::wstring& name, const std::wstring& value, const wchar_t* scope)
{
    host_.OnDialog(IDD_ADD_NEW_ENV_VARIABLE, [name, value, scope](CDialog& d) {
        SetDlgItemTextW(d, IDC_NEW_VAR_NAME, name.c_str());
        SetDlgItemTextW(d, IDC_NEW_VAR_VALUE, value.c_str());
        SendMessageW(GetDlgItem(d, IDC_NEW_VAR_SCOPE), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(scope));
        ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
        ScriptedModalHost::Press(d, IDCANCEL);
    });
    Command(ID_OPTION_ADD_NEW);
}

std::vector<SavingViewTest::RegistryWrite> SavingViewTest::RegistryWrites(const std::wstring& prefix)
{
    const EnvironmentScope system = EnvironmentScope::System;
    const EnvironmentScope user = EnvironmentScope::User;
    const std::wstring side = prefix + L"_SIDE";
    const std::wstring selected = prefix + L"_SEL";
    const std::wstring added = prefix + L"_NEW";
    const std::wstring edited = L"C:\\" + prefix + L"_edited";
    auto line = [](const std::wstring& name, const char* value) {
        return std::string(name.begin(), name.end()) + "=" + value + "\r\n";
    };
    return {
        {"whole side", system,
         [=](SavingViewTest& t) {
             t.Load(true, line(side, "side"));
             t.host_.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& d) {
                 ScriptedModalHost::Press(d, IDC_SAVE_UPDATE_REGISTRY);
                 ScriptedModalHost::Press(d, IDOK);
             });
             t.Click(IDC_SAVE_LEFT);
         },
         [=] { return ReadRaw(system, side).text; }, L"side"},
        {"selected variable", system,
         [=](SavingViewTest& t) {
             t.Load(true, line(selected, "selected"));
             t.view_->ListOf(SideId::Left).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
             t.Command(ID_FILE_SAVE_LEFT_SELECTED);
         },
         [=] { return ReadRaw(system, selected).text; }, L"selected"},
        {"new variable, user", user, [=](SavingViewTest& t) { t.AddNewVariable(added, L"new", L"User"); },
         [=] { return ReadRaw(user, added).text; }, L"new"},
        {"new variable, system", system, [=](SavingViewTest& t) { t.AddNewVariable(added, L"new", L"System"); },
         [=] { return ReadRaw(system, added).text; }, L"new"},
        {"Path editor", user,
         [=](SavingViewTest& t) {
             t.host_.OnDialog(IDD_PATH_EDITOR, [edited](CDialog& d) {
                 LVITEMW text{};
                 text.pszText = const_cast<wchar_t*>(edited.c_str());
                 ::SendMessageW(::GetDlgItem(d, IDC_PATH_LIST), LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&text));
                 ScriptedModalHost::Press(d, IDC_PATH_SAVE);
                 d.SendMessage(WM_CLOSE);
             });
             t.Command(ID_TOOL_PATH_EDITOR);
         },
         [=] { return ReadRaw(user, L"PATH").text; }, edited},
    };
}

void SavingViewTest::DeleteWrittenNames(const std::wstring& prefix)
{
    for (EnvironmentScope scope : {EnvironmentScope::System, EnvironmentScope::User}) {
        for (const wchar_t* suffix : {L"_SIDE", L"_SEL", L"_NEW"})
            DeleteRaw(scope, prefix + suffix);
    }
}

void SavingViewTest::OpenView()
{
    viewHost_ = std::make_unique<twtest::ViewHost>(1200, 700);
    view_ = &viewHost_->View();
    // The cases about the safety warning turn it on themselves.
    if (view_->m_pSaftyMode)
        view_->m_pSaftyMode->m_bWarnBeforeRegistryUpdate = false;
}

void SavingViewTest::CloseView()
{
    // Cleared first, since the host owns the view and destroys it.
    view_ = nullptr;
    viewHost_.reset();
}

std::wstring SavingViewTest::Load(bool left, const std::string& bytes)
{
    std::wstring path = folder_ + (left ? L"\\left.txt" : L"\\right.txt");
    EXPECT_TRUE(twtest::WriteBytes(path, bytes));
    twtest::LoadSide(*view_, left, path);
    // Clears what loading itself produced, so later checks see only the command under test.
    notifier_->Clear();
    twtest::LogFile::Remove();
    return path;
}

void SavingViewTest::Click(int buttonId)
{
    HWND button = GetDlgItem(view_->m_hWnd, buttonId);
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    PumpPending();
}

void SavingViewTest::Command(UINT id)
{
    // A zero code and no control handle give the message the form of a menu choice.
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PumpPending();
}

void PathEditorFixture::Open(std::function<void(CDialog&)> step)
{
    // Scripted before DoModal, which does not return until the dialog closes. Checks on the open
    // editor therefore belong in step.
    host_.OnDialog(IDD_PATH_EDITOR, [step](CDialog& d) {
        step(d);
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(IDCANCEL, editor_.DoModal());
}

std::vector<std::wstring> PathEditorFixture::RowsShown()
{
    return probe::ReadListViewRows(editor_.GetPathList().m_hWnd);
}

} // namespace savingtest

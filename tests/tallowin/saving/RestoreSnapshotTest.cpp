// A registry snapshot opened as a comparison and written back: File > "Restore
// Registry Snapshot..." lists the snapshots beside the program, the chosen one shows
// on the left beside the key as it is now on the right, and File > "Restore" puts
// the key back to it exactly, after a question, a snapshot of its own and with the
// running programs told.
#include "RegistrySnapshot.h"
#include "RestoreSnapshotDlg.h"
#include "resource.h"

#include "EnvironmentWindows.h"
#include "SavingFixture.h"

#include "ListRows.h"
#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace savingtest;

namespace {

const EnvironmentScope kSystem = EnvironmentScope::System;
const EnvironmentScope kUser = EnvironmentScope::User;

std::vector<std::wstring> ListBoxRows(HWND list)
{
    std::vector<std::wstring> rows;
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        rows.push_back(text);
    }
    return rows;
}

// A key's values by name, so two reads compare whatever order the registry lists them in.
std::vector<RegistryValue> ByName(std::vector<RegistryValue> values)
{
    std::sort(values.begin(), values.end(), [](const RegistryValue& a, const RegistryValue& b) {
        return CString(a.name.c_str()).CompareNoCase(b.name.c_str()) < 0;
    });
    return values;
}

int RowOf(const std::vector<std::wstring>& rows, const std::wstring& text)
{
    auto found = std::find(rows.begin(), rows.end(), text);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

class RestoreSnapshot : public SavingViewTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        savedUser_ = std::make_unique<SavedKey>(kUser);
        folder_ = FreshFolder(L"restore");
        OpenView();
    }
    void TearDown() override
    {
        CloseView();
        savedUser_.reset();
        twtest::RemoveFilesStartingWith(probe::OwnFolder(), L"EnvUser_");
        twtest::RemoveFilesStartingWith(probe::OwnFolder(), L"EnvSystem_");
        SavingTest::TearDown();
    }

    // Opens the snapshot at index of the list; rows gets what the list showed.
    void Open(int index, std::vector<std::wstring>* rows = nullptr)
    {
        host_.OnDialog(IDD_RESTORE_SNAPSHOT, [=](CDialog& d) {
            HWND list = GetDlgItem(d, IDC_RESTORE_SNAPSHOT_LIST);
            if (rows)
                *rows = ListBoxRows(list);
            SendMessageW(list, LB_SETCURSEL, index, 0);
            ScriptedModalHost::Press(d, IDOK);
        });
        Command(ID_FILE_RESTORE_SNAPSHOT);
    }

    std::unique_ptr<SavedKey> savedUser_;
};

TEST_F(RestoreSnapshot, TheChosenSnapshotOpensBesideTheKeyAndRestoreWritesItBackExactly)
{
    WriteRaw(kUser, L"TWREST_SAME", L"same", REG_SZ);
    WriteRaw(kUser, L"TWREST_CHANGED", L"before", REG_EXPAND_SZ);
    WriteRaw(kUser, L"TWREST_GONE", L"gone", REG_SZ);
    {
        EnvironmentStore::WriteKey key;
        ASSERT_TRUE(key.Open(kUser));
        ASSERT_EQ(ERROR_SUCCESS, key.WriteValue({L"TWREST_NUMBER", REG_DWORD, {5, 0, 0, 0}}));
    }
    CString older, path, failure;
    ASSERT_TRUE(RegistrySnapshot::Take(kSystem, older, failure)) << failure.str();
    EnvironmentScope scope = kUser;
    SYSTEMTIME olderTime{};
    ASSERT_TRUE(RegistrySnapshot::ParseFileName(older.Mid(older.ReverseFind(L'\\') + 1), scope, olderTime));
    // The next snapshot is a millisecond newer at least.
    ASSERT_TRUE(probe::WaitUntil(
        [&] {
            SYSTEMTIME now{};
            GetLocalTime(&now);
            return RegistrySnapshot::FileName(kUser, now) != RegistrySnapshot::FileName(kUser, olderTime);
        },
        5000));
    ASSERT_TRUE(RegistrySnapshot::Take(kUser, path, failure)) << failure.str();
    std::vector<RegistryValue> snapshot = ByName(KeyNow(kUser));

    WriteRaw(kUser, L"TWREST_CHANGED", L"after", REG_SZ);
    DeleteRaw(kUser, L"TWREST_GONE");
    WriteRaw(kUser, L"TWREST_NUMBER", L"text now", REG_SZ);
    WriteRaw(kUser, L"TWREST_ADDED", L"added", REG_SZ);

    std::vector<std::wstring> listed;
    Open(0, &listed);
    std::vector<SnapshotFile> files = RegistrySnapshot::List();
    ASSERT_EQ(2u, listed.size());
    EXPECT_EQ(RestoreSnapshotDlg::RowText(files[0]).str(), listed[0]);
    EXPECT_EQ(L"User  ", listed[0].substr(0, 6));
    EXPECT_EQ(L"System", listed[1].substr(0, 6));
    EXPECT_NE(std::wstring::npos, listed[0].find(path.Mid(path.ReverseFind(L'\\') + 1).str()));

    // The snapshot on the left, the key now on the right, row beside row.
    std::vector<std::wstring> left = twtest::ShownRows(view_->m_LeftListCtrl);
    std::vector<std::wstring> right = twtest::ShownRows(view_->m_RightListCtrl);
    ASSERT_EQ(left.size(), right.size());
    int changed = RowOf(left, L"TWREST_CHANGED=before");
    ASSERT_GE(changed, 0);
    EXPECT_EQ(L"TWREST_CHANGED=after", right[static_cast<size_t>(changed)]);
    int gone = RowOf(left, L"TWREST_GONE=gone");
    ASSERT_GE(gone, 0);
    EXPECT_EQ(L" ", right[static_cast<size_t>(gone)]);
    int added = RowOf(right, L"TWREST_ADDED=added");
    ASSERT_GE(added, 0);
    EXPECT_EQ(L" ", left[static_cast<size_t>(added)]);
    EXPECT_EQ(-1, RowOf(left, L"TWREST_NUMBER=text now")) << "a number is no variable of the listing";
    EXPECT_EQ(RowOf(left, L"TWREST_SAME=same"), RowOf(right, L"TWREST_SAME=same"));

    // No leaves the key as it is.
    host_.OnMessageBox(IDNO);
    Command(ID_FILE_RESTORE_REGISTRY);
    ASSERT_FALSE(host_.MessageBoxes().empty());
    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), host_.MessageBoxes().back().type & MB_DEFMASK);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), host_.MessageBoxes().back().type & MB_TYPEMASK);
    EXPECT_TRUE(ReadRaw(kUser, L"TWREST_ADDED").exists);
    EXPECT_EQ(2u, RegistrySnapshot::List().size());

    ListeningWindow listener;
    ASSERT_NE(nullptr, listener.Get());
    std::vector<RegistryValue> beforeRestore = ByName(KeyNow(kUser));
    notifier_->Clear();
    host_.OnMessageBox(IDYES);
    Command(ID_FILE_RESTORE_REGISTRY);
    EXPECT_TRUE(ByName(KeyNow(kUser)) == snapshot) << "every value back with its type, the added one gone";
    EXPECT_EQ(1, listener.Notices());
    EXPECT_EQ(
        std::vector<std::wstring>{L"Registry restored from " + listed[0].substr(listed[0].rfind(L' ') + 1) + L"."},
        Notified());

    // The key's state before the restore was backed up first.
    files = RegistrySnapshot::List();
    ASSERT_EQ(3u, files.size());
    EXPECT_EQ(kUser, files[0].scope);
    std::vector<RegistryValue> backedUp;
    ASSERT_TRUE(RegistrySnapshot::Load(files[0].path, scope, backedUp, failure)) << failure.str();
    EXPECT_TRUE(ByName(backedUp) == beforeRestore);

    // The right side shows the key as it is now: the same as the snapshot.
    right = twtest::ShownRows(view_->m_RightListCtrl);
    EXPECT_NE(-1, RowOf(right, L"TWREST_CHANGED=before"));
    EXPECT_EQ(-1, RowOf(right, L"TWREST_ADDED=added"));
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(RestoreSnapshot, WithoutASnapshotOrOneOnTheLeftNothingIsRestored)
{
    Command(ID_FILE_RESTORE_SNAPSHOT);
    EXPECT_EQ(std::vector<std::wstring>{L"No registry snapshot is beside Tallowin.exe."}, Notified());
    EXPECT_TRUE(host_.DialogsOpened().empty());

    const std::wstring first = L"Open a registry snapshot first: File > Restore Registry Snapshot...";
    notifier_->Clear();
    Command(ID_FILE_RESTORE_REGISTRY);
    EXPECT_EQ(std::vector<std::wstring>{first}, Notified());

    // A snapshot opened, then another listing loaded on its side.
    WriteRaw(kUser, L"TWREST_SAME", L"same", REG_SZ);
    CString path, failure;
    ASSERT_TRUE(RegistrySnapshot::Take(kUser, path, failure)) << failure.str();
    Open(0);
    WriteRaw(kUser, L"TWREST_SAME", L"changed", REG_SZ);
    Load(true, "TWREST_SAME=other\r\n");
    Command(ID_FILE_RESTORE_REGISTRY);
    EXPECT_EQ(std::vector<std::wstring>{first}, Notified());
    EXPECT_EQ(L"changed", ReadRaw(kUser, L"TWREST_SAME").text);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_TRUE(host_.AllStepsUsed());
}

} // namespace

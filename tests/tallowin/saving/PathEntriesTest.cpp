// The Path editor on entries as Path holds them on real systems: folders written with
// a trailing backslash, drive roots, %NAME% references; and a list long enough to
// scroll. The prefix's User PATH is put back after each case.
#include "PathEditor.h"

#include "EditEx.h"
#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace savingtest;

namespace {

// Runs the Path editor on entries with trailing backslashes, drive roots and references, and on a
// list that scrolls. `SetUp` makes a folder with one file in it and names the folder in an
// environment variable, so entries can reach it directly or by reference. The cases put a single
// selected row in the list, or store a long PATH before opening, and then use the editor's
// commands. Where Open really shows a folder, the new window is found by comparing the desktop's
// windows before and after, and it is closed before the next entry.
const EnvironmentScope kUser = EnvironmentScope::User;

// Called once per top-level window; `found` carries the vector that collects the matches.
BOOL CALLBACK CollectFileManager(HWND window, LPARAM found)
{
    // A class name longer than the buffer is cut, and a cut name cannot equal the short one looked
    // for.
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"ExplorerWClass")
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

// The file manager windows on the desktop, shown or not.
std::vector<HWND> FileManagerWindows()
{
    std::vector<HWND> windows;
    ::EnumWindows(CollectFileManager, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

class PathEntries : public PathEditorFixture {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        savedUser_.reset(new SavedValue(kUser, L"PATH"));
        folder_ = FreshFolder(L"entries");
        // A real file is needed to tell an existing file from a folder: file.txt is accepted as a
        // path, file.txt with a backslash after it is not.
        HANDLE file = ::CreateFileW((folder_ + L"\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        ::CloseHandle(file);
        ASSERT_TRUE(::SetEnvironmentVariableW(L"TWTEST_ENTRIES", folder_.c_str()));
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"TWTEST_ENTRIES", nullptr);
        // The User PATH goes back before the base fixture is taken down.
        savedUser_.reset();
        SavingTest::TearDown();
    }

    // Leaves one row that is both selected and focused, so the command that follows has exactly
    // one entry to act on.
    void ShowOnly(const std::wstring& entry)
    {
        BaseListCtrl& list = editor_.GetPathList();
        list.DeleteAllItems();
        list.InsertItem(0, entry.c_str());
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    std::unique_ptr<SavedValue> savedUser_;
    std::wstring folder_;
};

TEST_F(PathEntries, ExploreAndOpenTakeFoldersWithATrailingBackslashDriveRootsAndReferences)
{
    // The entries come in pairs that differ in little: the same folder by reference and by full
    // path, and a missing name with and without the backslash. The slash must neither hide a
    // folder that exists nor make one out of a file.
    struct Entry {
        std::wstring text;
        bool exists;
    } entries[] = {
        {L"%TWTEST_ENTRIES%\\", true},
        {folder_ + L"\\", true},
        {L"C:\\", true},
        {L"%SystemDrive%\\", true},
        {L"%SystemRoot%", true},
        {L"%SystemRoot%\\", true},
        {L"%SystemRoot%\\system32\\", true},
        {L"%TWTEST_ENTRIES%\\file.txt", true},
        {L"%TWTEST_ENTRIES%\\missing\\", false},
        {L"%TWTEST_ENTRIES%\\missing", false},
        // A file is not a folder.
        {L"%TWTEST_ENTRIES%\\file.txt\\", false},
        {L"%TWTEST_NOT_SET%\\", false},
    };
    Open([&](CDialog& d) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(e.text));
            ShowOnly(e.text);
            notifier_->Clear();
            ScriptedModalHost::Press(d, IDC_PATH_EXPLORE);
            // Existing entries are tried with Explore alone. The Open command would put a file
            // manager window on the desktop, which is left to the next test.
            if (e.exists) {
                EXPECT_TRUE(Notified().empty()) << testing::PrintToString(Notified());
                continue;
            }
            EXPECT_EQ(std::vector<std::wstring>{L"Specified path doesnot exists."}, Notified());
            notifier_->Clear();
            d.SendMessage(WM_COMMAND, ID_PATH_CONTEXT_OPEN, 0);
            EXPECT_EQ(std::vector<std::wstring>{L"Path doesnot exists"}, Notified());
        }
    });
}

// Open shows such an entry in a file manager window; the window is closed again.
TEST_F(PathEntries, OpenShowsTheFolderOfSuchAnEntry)
{
    struct Entry {
        std::wstring text;
        std::wstring caption; // empty: not looked at
    } entries[] = {
        {L"%TWTEST_ENTRIES%\\", L"entries"},
        {L"C:\\", L""},
        {L"%SystemRoot%\\system32\\", L"system32"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(e.text));
        // File manager windows may be open already, so those present are noted first and the new
        // one is told apart by its handle.
        std::vector<HWND> before = FileManagerWindows();
        Open([&](CDialog& d) {
            ShowOnly(e.text);
            d.SendMessage(WM_COMMAND, ID_PATH_CONTEXT_OPEN, 0);
        });
        EXPECT_TRUE(Notified().empty()) << testing::PrintToString(Notified());
        HWND shown = nullptr;
        // The window can appear some time after the command has returned, so it is waited for up
        // to a limit and not looked for once.
        EXPECT_TRUE(probe::WaitUntil(
            [&] {
                for (HWND window : FileManagerWindows()) {
                    // A window counts when it was not there before and is visible; one still
                    // hidden is left for a later round of the wait.
                    if (std::find(before.begin(), before.end(), window) == before.end() && ::IsWindowVisible(window))
                        shown = window;
                }
                return shown != nullptr;
            },
            20000))
            << "no file manager window";
        if (!shown)
            continue;
        wchar_t caption[MAX_PATH] = {};
        ::GetWindowTextW(shown, caption, MAX_PATH);
        if (!e.caption.empty()) {
            EXPECT_EQ(e.caption, caption);
        }
        ::PostMessageW(shown, WM_CLOSE, 0, 0);
        // Waiting until the window is gone keeps it out of the list taken for the next entry.
        EXPECT_TRUE(probe::WaitUntil([&] { return !::IsWindow(shown); }, 20000)) << "the window stays";
    }
}

// New puts an empty row at the top; on a list scrolled away from its top it still
// edits that row, not the first one in sight.
TEST_F(PathEntries, NewOnAScrolledListEditsTheNewEmptyRow)
{
    std::wstring path;
    std::vector<std::wstring> entries;
    // Ten entries of 9 characters, seventy of 10 and 79 semicolons make 869 characters. That is
    // below the 1024 at which a PATH would load as an empty list, and long enough to need
    // scrolling.
    for (int i = 0; i < 80; ++i) {
        entries.push_back(L"C:\\entry" + std::to_wstring(i));
        path += (i ? L";" : L"") + entries.back();
    }
    WriteRaw(kUser, L"PATH", path, REG_EXPAND_SZ);
    Open([&](CDialog& d) {
        BaseListCtrl& list = editor_.GetPathList();
        ASSERT_EQ(80, list.GetItemCount());
        list.EnsureVisible(79, FALSE);
        // If the list were tall enough to show all the rows, the checks below would pass without
        // testing anything, so the case stops here.
        ASSERT_GT(list.GetTopIndex(), 0) << "the list did not scroll";

        ScriptedModalHost::Press(d, IDC_PATH_NEW);
        EditEx* editor = list.GetEditor();
        ASSERT_NE(nullptr, editor);
        EXPECT_EQ(0, list.GetEditedItem());
        EXPECT_EQ(0, list.GetTopIndex()) << "the new row is scrolled into view";
        EXPECT_TRUE(editor->IsWindowVisible());
        EXPECT_EQ(editor->m_hWnd, GetFocus());
        // The empty text shows that the editor was opened on the new row; a row that had been in
        // sight would bring its own entry along.
        EXPECT_EQ(L"", editor->GetWindowText().str());
        RECT cell{}, placed{};
        list.GetSubItemRect(0, 0, LVIR_LABEL, cell);
        editor->GetWindowRect(&placed);
        list.ScreenToClient(&placed);
        EXPECT_EQ(cell.left, placed.left);
        // The top edge is compared as well as the left one, because rows in one column share their
        // left edge and differ in height on the list.
        EXPECT_EQ(cell.top, placed.top);

        for (wchar_t ch : std::wstring(L"%SystemRoot%\\"))
            editor->SendMessage(WM_CHAR, ch, 1);
        editor->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        std::vector<std::wstring> expected = entries;
        expected.insert(expected.begin(), L"%SystemRoot%\\");
        EXPECT_EQ(expected, RowsShown()) << "every other entry as it was";
        ScriptedModalHost::Press(d, IDC_PATH_SAVE);
    });
    // The new entry stands in front of the unchanged 80, with one separator between.
    EXPECT_EQ(L"%SystemRoot%\\;" + path, ReadRaw(kUser, L"PATH").text);
}

} // namespace

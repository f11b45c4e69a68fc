// What the Path editor marks as wrong in a Path: entries whose folder is not there
// (after %NAME% references are expanded) and entries that repeat an earlier one,
// painted in their colours with their counts below the list, kept up to date through
// every change of the entries, and the repeats removed on request, the first kept.
// Real folders beside the test program, the prefix's User PATH (put back).
#include "PathEditor.h"

#include "EditEx.h"
#include "resource.h"

#include "SavingFixture.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <memory>

using namespace savingtest;

namespace {

const EnvironmentScope kUser = EnvironmentScope::User;

std::wstring Upper(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
    return text;
}

class PathChecks : public PathEditorFixture {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        savedUser_.reset(new SavedValue(kUser, L"PATH"));
        present_ = FreshFolder(L"checks_present");
        other_ = FreshFolder(L"checks_other");
        absent_ = probe::OwnFolder() + L"\\checks_absent";
        RemoveDirectoryW(absent_.c_str());
    }
    void TearDown() override
    {
        savedUser_.reset();
        SavingTest::TearDown();
    }

    void SetUserPath(const std::vector<std::wstring>& entries)
    {
        std::wstring joined;
        for (const std::wstring& entry : entries)
            joined += (joined.empty() ? L"" : L";") + entry;
        WriteRaw(kUser, L"PATH", joined, REG_SZ);
    }

    // Each row as the editor found it: "ok", "missing", "repeated" or both.
    std::vector<std::string> Found()
    {
        std::vector<std::string> found;
        for (const PathEntryCheck& check : editor_.GetEntryChecks()) {
            std::string text = check.missing && check.repeated ? "missing, repeated"
                               : check.missing                 ? "missing"
                               : check.repeated                ? "repeated"
                                                               : "ok";
            found.push_back(text);
        }
        return found;
    }

    // Each row as it is painted: "missing" or "repeated" when its text shows that
    // colour, "plain" when it shows neither.
    std::vector<std::string> Painted()
    {
        BaseListCtrl& list = editor_.GetPathList();
        RECT client{};
        ::GetClientRect(list.m_hWnd, &client);
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::SendMessageW(list.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
        auto rowHas = [&](int row, COLORREF colour) {
            RECT rect{};
            rect.left = LVIR_LABEL;
            ::SendMessageW(list.m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
            for (int y = std::max<LONG>(rect.top, 0); y < rect.bottom && y < client.bottom; ++y)
                for (int x = std::max<LONG>(rect.left, 0); x < rect.right && x < client.right; ++x)
                    if (::GetPixel(memory, x, y) == colour)
                        return true;
            return false;
        };
        std::vector<std::string> painted;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            bool missing = rowHas(row, PATH_MISSING_COLOR);
            bool repeated = rowHas(row, PATH_REPEATED_COLOR);
            painted.push_back(missing && repeated ? "both" : missing ? "missing" : repeated ? "repeated" : "plain");
        }
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        return painted;
    }

    static std::wstring Counts(CDialog& d) { return d.GetDlgItemText(IDC_PATH_CHECKS).str(); }

    void Select(std::vector<int> rows)
    {
        BaseListCtrl& list = editor_.GetPathList();
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }

    // Edits row in place as the user does: the editor opened over it, the text
    // typed over the old one, Enter.
    void EditRow(int row, const std::wstring& text)
    {
        BaseListCtrl& list = editor_.GetPathList();
        RECT cell{};
        ASSERT_TRUE(list.GetSubItemRect(row, 0, LVIR_LABEL, cell));
        list.EditSubItem(row, 0, cell);
        EditEx* editor = list.GetEditor();
        ASSERT_NE(nullptr, editor);
        for (wchar_t ch : text)
            editor->SendMessage(WM_CHAR, ch, 1);
        editor->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    }

    std::unique_ptr<SavedValue> savedUser_;
    std::wstring present_;
    std::wstring other_;
    std::wstring absent_;
};

TEST_F(PathChecks, MissingFoldersAndRepeatsArePaintedInTheirColoursAndCounted)
{
    struct Entry {
        std::wstring text;
        const char* found;
        const char* painted;
    };
    const std::vector<Entry> entries = {
        {present_, "ok", "plain"},
        {present_ + L"\\", "repeated", "repeated"}, // the same folder with its trailing backslash
        {Upper(present_), "repeated", "repeated"},  // the same folder in other letter case
        {absent_, "missing", "missing"},
        {absent_ + L"\\", "missing, repeated", "repeated"}, // a repeat is painted as one
        {L"%SystemRoot%\\system32", "ok", "plain"},
        {L"%SystemRoot%\\tw_not_there", "missing", "missing"},
        {L"%TW_CHECKS_NOT_SET%", "missing", "missing"}, // a reference to nothing names no folder
        {L"%SYSTEMROOT%\\System32\\", "repeated", "repeated"},
        {other_ + L"\\", "ok", "plain"},
        {other_, "repeated", "repeated"}, // the first one had the backslash
    };
    std::vector<std::wstring> texts;
    std::vector<std::string> found, painted;
    for (const Entry& entry : entries) {
        texts.push_back(entry.text);
        found.push_back(entry.found);
        painted.push_back(entry.painted);
    }
    SetUserPath(texts);
    Open([&](CDialog& d) {
        ASSERT_EQ(texts, RowsShown());
        EXPECT_EQ(found, Found());
        EXPECT_EQ(painted, Painted());
        EXPECT_EQ(L"11 entries, 4 missing, 5 repeated", Counts(d));
    });
    EXPECT_TRUE(Notified().empty());
}

TEST_F(PathChecks, ACleanPathPaintsNothingAndSaysSo)
{
    SetUserPath({present_, L"%SystemRoot%"});
    Open([&](CDialog& d) {
        EXPECT_EQ((std::vector<std::string>{"ok", "ok"}), Found());
        EXPECT_EQ((std::vector<std::string>{"plain", "plain"}), Painted());
        EXPECT_EQ(L"2 entries, 0 missing, 0 repeated", Counts(d));
    });
    WriteRaw(kUser, L"PATH", L"", REG_SZ);
    Open([&](CDialog& d) {
        EXPECT_TRUE(Found().empty());
        EXPECT_EQ(L"0 entries, 0 missing, 0 repeated", Counts(d));
    });
}

// The marks follow the entries through every change of the list; painting alone
// checks nothing again.
TEST_F(PathChecks, TheMarksFollowEveryChangeOfTheEntries)
{
    const std::wstring repeat = Upper(present_) + L"\\";
    SetUserPath({present_, repeat, absent_});
    host_.OnFolderBrowser([&](BROWSEINFOW&) -> PIDLIST_ABSOLUTE { return ILCreateFromPathW(present_.c_str()); });
    Open([&](CDialog& d) {
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated", "missing"}), Found());

        // Moved above the entry it repeats, it is the first of the two.
        Select({1});
        ScriptedModalHost::Press(d, IDC_PATH_TOP);
        EXPECT_EQ((std::vector<std::wstring>{repeat, present_, absent_}), RowsShown());
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated", "missing"}), Found());
        EXPECT_EQ((std::vector<std::string>{"plain", "repeated", "missing"}), Painted());

        Select({0});
        ScriptedModalHost::Press(d, IDC_PATH_BOTTOM);
        EXPECT_EQ((std::vector<std::wstring>{present_, repeat, absent_}), RowsShown());
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated", "missing"}), Found());

        Select({0});
        ScriptedModalHost::Press(d, IDC_PATH_DELETE);
        EXPECT_EQ((std::vector<std::string>{"ok", "missing"}), Found());
        EXPECT_EQ(L"2 entries, 1 missing, 0 repeated", Counts(d));

        // A new row is empty (neither missing nor a repeat) until its edit is committed.
        ScriptedModalHost::Press(d, IDC_PATH_NEW);
        EXPECT_EQ((std::vector<std::string>{"ok", "ok", "missing"}), Found());
        EXPECT_EQ(L"3 entries, 1 missing, 0 repeated", Counts(d));
        EditEx* editor = editor_.GetPathList().GetEditor();
        ASSERT_NE(nullptr, editor);
        for (wchar_t ch : present_)
            editor->SendMessage(WM_CHAR, ch, 1);
        editor->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        EXPECT_EQ((std::vector<std::wstring>{present_, repeat, absent_}), RowsShown());
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated", "missing"}), Found());

        // An edit that makes a missing folder a present one.
        Select({});
        EditRow(2, other_);
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated", "ok"}), Found());
        EXPECT_EQ(L"3 entries, 0 missing, 1 repeated", Counts(d));

        ScriptedModalHost::Press(d, IDC_PATH_BROWSE);
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated", "repeated", "ok"}), Found());

        // The folder goes while the editor is open: a repaint still shows what the last
        // change found, the next change finds it gone.
        ASSERT_TRUE(RemoveDirectoryW(other_.c_str()));
        EXPECT_EQ((std::vector<std::string>{"plain", "repeated", "repeated", "plain"}), Painted());
        Select({3});
        ScriptedModalHost::Press(d, IDC_PATH_TOP);
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated", "missing", "repeated"}), Found());
        EXPECT_EQ(L"4 entries, 1 missing, 2 repeated", Counts(d));
    });
}

TEST_F(PathChecks, ChangingTheScopeChecksTheOtherPath)
{
    SavedValue savedSystem(EnvironmentScope::System, L"Path");
    WriteRaw(EnvironmentScope::System, L"Path", L"%SystemRoot%\\system32;%SYSTEMROOT%\\SYSTEM32", REG_EXPAND_SZ);
    SetUserPath({absent_});
    Open([&](CDialog& d) {
        EXPECT_EQ(L"1 entries, 1 missing, 0 repeated", Counts(d));
        HWND combo = GetDlgItem(d, IDC_PATH_SCOPE);
        SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"System"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PATH_SCOPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        EXPECT_EQ((std::vector<std::string>{"ok", "repeated"}), Found());
        EXPECT_EQ(L"2 entries, 0 missing, 1 repeated", Counts(d));
    });
}

TEST_F(PathChecks, RemovingTheRepeatsKeepsTheFirstOfEachAndSavesWhatIsLeft)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> path;
        std::vector<std::wstring> kept;
    };
    const Case cases[] = {
        {"repeats of two folders",
         {present_, other_, Upper(present_) + L"\\", absent_, other_ + L"\\", present_},
         {present_, other_, absent_}},
        {"the first spelling stays", {Upper(other_) + L"\\", other_}, {Upper(other_) + L"\\"}},
        {"references compared as written",
         {L"%SystemRoot%", L"%systemroot%\\", L"C:\\windows"},
         {L"%SystemRoot%", L"C:\\windows"}},
        {"no repeats", {present_, absent_}, {present_, absent_}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUserPath(c.path);
        notifier_->Clear();
        Open([&](CDialog& d) {
            d.SendMessage(WM_COMMAND, ID_PATH_CONTEXT_REMOVE_REPEATED, 0);
            EXPECT_EQ(c.kept, RowsShown());
            for (const std::string& found : Found())
                EXPECT_EQ(std::string::npos, found.find("repeated"));
            ScriptedModalHost::Press(d, IDC_PATH_SAVE);
        });
        std::wstring joined;
        for (const std::wstring& entry : c.kept)
            joined += (joined.empty() ? L"" : L";") + entry;
        EXPECT_EQ(joined, ReadRaw(kUser, L"PATH").text);
        EXPECT_EQ(std::vector<std::wstring>{L"Path updated."}, Notified());
    }
}

// The user opens the menu with the right button and picks its last item with the keys.
TEST_F(PathChecks, TheContextMenuRemovesTheRepeats)
{
    SetUserPath({present_, present_ + L"\\", absent_});
    Open([&](CDialog& d) {
        HWND list = editor_.GetPathList().m_hWnd;
        RECT cell{};
        editor_.GetPathList().GetItemRect(0, &cell, LVIR_LABEL);
        POINT point{cell.left + 2, cell.top + 2};
        ClientToScreen(list, &point);
        for (int i = 0; i < 5; ++i)
            d.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
        d.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(point.x, point.y));
        PumpPending();
        EXPECT_EQ((std::vector<std::wstring>{present_, absent_}), RowsShown());
        EXPECT_EQ(L"2 entries, 1 missing, 0 repeated", Counts(d));
    });
}

} // namespace

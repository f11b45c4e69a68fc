/*
 * Shows the PATH of one scope as a list with one entry per row, lets the user edit, move, add and
 * remove rows, and writes the joined rows back. LoadScope fills the list and remembers the scope,
 * the text and the read result it started from; the save compares the registry with these before
 * it writes. In between, the list control itself holds the working copy, and changes to it do not
 * reach the registry. A handler that changes rows has to end in CheckEntries, because the drawing
 * code looks up each row's colour by its number in m_EntryChecks.
 */
#include "PathEditor.h"

#include "CFileDialog.h"
#include "CFileFind.h"
#include "CMenu.h"
#include "Clipboard.h"
#include "EnvironmentChange.h"
#include "EnvironmentStore.h"
#include "RegistrySnapshot.h"
#include "ExceptionGuard.h"
#include "FolderPicker.h"
#include "PathValue.h"
#include "ReplaceFileWriter.h"
#include "VariableRule.h"
#include "resource.h"

#include <shellapi.h>
#include <windowsx.h>

namespace {

// In characters, with the terminating zero counted in.
const int kExpandedPathLength = 2048;
const int kEditorExtraWidth = 50;
const int kMenuImageSize = 13;

// Writes text as UTF-16LE code units, no byte-order mark, line end or zero; the file
// is either all of it or what it was.
bool WriteUtf16File(const CString& path, const CString& text)
{
    ReplaceFileWriter file;
    return file.WriteWhole(path, text.GetString(), static_cast<size_t>(text.GetLength()) * sizeof(wchar_t));
}

struct ButtonPicture {
    int buttonId;
    UINT bitmapId;
    const wchar_t* toolTip; // null: the button has none
};

// The position of an entry here also picks the button and the bitmap slot in OnInitDialog, so a
// new entry needs its button at the same place in the array there.
const ButtonPicture kButtons[] = {
    {IDC_PATH_SAVE, IDB_PATH_SAVE, L"Update the Path"},
    {IDC_PATH_BROWSE, IDB_PATH_BROWSE, L"Browse for new path"},
    {IDC_PATH_NEW, IDB_PATH_NEW, L"Enter new path"},
    {IDC_PATH_DELETE, IDB_PATH_DELETE, L"Delete the selected Path"},
    {IDC_PATH_BOTTOM, IDB_PATH_BOTTOM, L" Select and go to bottom"},
    {IDC_PATH_TOP, IDB_PATH_TOP, L"Select and go to top"},
    {IDC_PATH_EXPLORE, IDB_PATH_EXPLORE, nullptr},
};

// Used as the mask and as the state: passing it for both sets the two flags, while passing 0 with
// this mask clears them.
const UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

} // namespace

PathEditor::PathEditor(CWnd* parent) : CDialog(IDD_PATH_EDITOR, parent) {}

PathEditor::~PathEditor() { FreeImages(); }

// Runs on WM_DESTROY and again from the destructor. Setting the handle to null makes the second
// run harmless and lets OnInitMenuPopup build the image anew if the dialog is opened again.
void PathEditor::FreeImages()
{
    if (m_hOpenImage)
        ::DeleteObject(m_hOpenImage);
    m_hOpenImage = nullptr;
    for (CBitmap& bitmap : m_Bitmaps)
        bitmap.DeleteObject();
}

// Ties each member to its control by id. OnInitDialog and the handlers work through these members,
// so this has to run before they use them.
void PathEditor::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PATH_LIST, m_PathList);
    DDX_Control(dx, IDC_PATH_SCOPE, m_Scope);
    DDX_Control(dx, IDC_PATH_SAVE, m_SaveBtn);
    DDX_Control(dx, IDC_PATH_BROWSE, m_BrowseBtn);
    DDX_Control(dx, IDC_PATH_NEW, m_NewBtn);
    DDX_Control(dx, IDC_PATH_DELETE, m_DeleteBtn);
    DDX_Control(dx, IDC_PATH_BOTTOM, m_BottomBtn);
    DDX_Control(dx, IDC_PATH_TOP, m_TopBtn);
    DDX_Control(dx, IDC_PATH_EXPLORE, m_ExploreBtn);
}

BOOL PathEditor::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    // The scope box is listed with CBN_SELCHANGE, so its other notifications, such as the list
    // dropping down, do not reload the PATH.
    static const CommandEntry<PathEditor> commands[] = {
        {IDC_PATH_SAVE, &PathEditor::OnBnClickedSaveBtn, nullptr},
        {IDC_PATH_BROWSE, &PathEditor::OnBnClickedBrowse, nullptr},
        {IDC_PATH_NEW, &PathEditor::OnBnClickedNewBtn, nullptr},
        {IDC_PATH_DELETE, &PathEditor::OnBnClickedDeleteBtn, nullptr},
        {IDC_PATH_BOTTOM, &PathEditor::OnBnClickedBottomBtn, nullptr},
        {IDC_PATH_TOP, &PathEditor::OnBnClickedUpBtn, nullptr},
        {IDC_PATH_EXPLORE, &PathEditor::OnBnClickedExplore, nullptr},
        {IDC_PATH_SCOPE, &PathEditor::OnSelchangeCombo1, nullptr, CBN_SELCHANGE},
        {ID_PATH_CONTEXT_OPEN, &PathEditor::OnContextOpen, nullptr},
        {ID_PATH_CONTEXT_COPY, &PathEditor::OnContextCopyPath, nullptr},
        {ID_PATH_CONTEXT_COPY_ALL, &PathEditor::OnContextCopyAllPath, nullptr},
        {ID_PATH_CONTEXT_SAVE_TO_FILE, &PathEditor::OnContextSaveAllPathToFile, nullptr},
        {ID_PATH_CONTEXT_REMOVE_REPEATED, &PathEditor::OnContextRemoveRepeated, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

LRESULT PathEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU:
        // The coordinates are taken as signed numbers: a monitor to the left of the main one has
        // negative ones, and the keyboard sends -1, -1, which OnContextMenu tests for.
        OnContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_INITMENUPOPUP: {
        // The base class handles the popup first, and the image is added to the menu as it stands
        // after that.
        LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_DESTROY: {
        LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        FreeImages();
        return result;
    }
    default: return CDialog::WindowProc(message, wParam, lParam);
    }
}

BOOL PathEditor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only the path list's own drawing is answered here; other notifications, and those of other
    // controls, go to the base class.
    if (header && header->hwndFrom == m_PathList.m_hWnd && header->code == NM_CUSTOMDRAW) {
        *result = OnPathListCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// Colours the rows by their checks. The list asks in stages: the answer to the first stage decides
// whether it asks again for each row, and the row stage then sets the text colour.
LRESULT PathEditor::OnPathListCustomDraw(NMLVCUSTOMDRAW* draw) const
{
    return TW_GUARDED("PathEditor::OnPathListCustomDraw()")
    {
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return static_cast<LRESULT>(m_EntryChecks.empty() ? CDRF_DODEFAULT : CDRF_NOTIFYITEMDRAW);
        case CDDS_ITEMPREPAINT: {
            size_t row = static_cast<size_t>(draw->nmcd.dwItemSpec);
            // Rows are inserted before CheckEntries runs, so a repaint in between can ask for a
            // row that has no check yet, such as a fourth row while three checks are held. It is
            // drawn in the normal colour.
            if (row >= m_EntryChecks.size())
                return static_cast<LRESULT>(CDRF_DODEFAULT);
            // A repeat is drawn as one even when its folder is missing too: removing the
            // repeats takes it away.
            if (m_EntryChecks[row].repeated)
                draw->clrText = PATH_REPEATED_COLOR;
            else if (m_EntryChecks[row].missing)
                draw->clrText = PATH_MISSING_COLOR;
            // Tells the list to use the attributes in the structure; a row that is neither
            // repeated nor missing keeps the colour it came with.
            return static_cast<LRESULT>(CDRF_NEWFONT);
        }
        default: return static_cast<LRESULT>(CDRF_DODEFAULT);
        }
    };
}

// Reads the rows from top to bottom, so a position in the result is also a row number. The checks
// and the removal of repeats depend on that.
std::vector<CString> PathEditor::Entries() const
{
    std::vector<CString> entries;
    int count = m_PathList.GetItemCount();
    for (int i = 0; i < count; ++i)
        entries.push_back(m_PathList.GetItemText(i, 0));
    return entries;
}

void PathEditor::CheckEntries()
{
    // All rows are checked again, since whether one is a repeat depends on the others: deleting
    // one row can change the mark of another.
    m_EntryChecks = CheckPathEntries(Entries());
    if (m_hWnd)
        SetDlgItemText(IDC_PATH_CHECKS, PathCheckCountsText(CountPathChecks(m_EntryChecks)));
    // The whole list is repainted, because marks may have changed on rows whose text did not.
    m_PathList.Invalidate(FALSE);
}

BOOL PathEditor::PreTranslateMessage(MSG* msg)
{
    // The tool tip has to see the mouse messages before the base class, which may consume them.
    m_ToolTip.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

BOOL PathEditor::OnInitDialog()
{
    return TW_GUARDED("PathEditor::OnInitDialog()")
    {
        CDialog::OnInitDialog();
        GrowWithDialog(IDC_PATH_LIST);
        // What an earlier showing of the same object left behind is dropped before the controls
        // are filled.
        m_strLoadedPath.Empty();
        m_EntryChecks.clear();
        m_Scope.ResetContent();
        m_Scope.AddString(L"System");
        m_Scope.AddString(L"User");
        // Index 1 is User, which comes second both as added and in alphabetical order. It has to
        // agree with the LoadScope(false) below.
        m_Scope.SetCurSel(1);

        // In the order of kButtons.
        CButton* buttons[] = {&m_SaveBtn,   &m_BrowseBtn, &m_NewBtn,    &m_DeleteBtn,
                              &m_BottomBtn, &m_TopBtn,    &m_ExploreBtn};
        // Compares the counts only; that both arrays have the same order is up to whoever changes
        // them.
        static_assert(sizeof(buttons) / sizeof(buttons[0]) == sizeof(kButtons) / sizeof(kButtons[0]), "one per button");
        for (size_t i = 0; i < sizeof(kButtons) / sizeof(kButtons[0]); ++i) {
            // A picture that cannot be loaded leaves its button without one, and the dialog still
            // opens.
            if (m_Bitmaps[i].LoadBitmapForScreen(kButtons[i].bitmapId))
                buttons[i]->SetBitmap(m_Bitmaps[i]);
        }
        if (!m_ToolTip.Create(this))
            return TRUE;
        for (size_t i = 0; i < sizeof(kButtons) / sizeof(kButtons[0]); ++i) {
            if (kButtons[i].toolTip)
                m_ToolTip.AddTool(buttons[i], kButtons[i].toolTip);
        }
        m_ToolTip.Activate(TRUE);

        // One column as wide as the list, so an entry shows whole where it can.
        RECT client{};
        m_PathList.GetClientRect(&client);
        // Two scroll bar widths are left free, so a vertical bar that appears later does not force
        // a horizontal one. A client width of 400 with bars of 17 gives 400 - 34 = 366.
        m_PathList.SetColumnWidth(0, client.right - client.left - 2 * ::GetSystemMetrics(SM_CXVSCROLL));
        // An edit made in a cell reaches no button handler, so the list calls back here once the
        // text is committed and the marks are brought up to date.
        m_PathList.SetEditCommitted([this](int, int) { CheckEntries(); });
        LoadScope(false);
        return TRUE;
    };
}

void PathEditor::SplitPath(const CString& value, CStringArray& entries)
{
    entries.RemoveAll();
    for (const CString& entry : SplitPathValue(value))
        entries.Add(entry);
}

CString PathEditor::JoinPath(const CStringArray& entries)
{
    std::vector<CString> joined;
    joined.reserve(static_cast<size_t>(entries.GetSize()));
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        joined.push_back(entries[i]);
    return JoinPathEntries(joined);
}

// Replaces the rows with the PATH stored for the scope and records what the next save will compare
// with. Edits that were not saved go with the old rows.
void PathEditor::LoadScope(bool system)
{
    m_PathList.DeleteAllItems();
    CString value;
    DWORD type = REG_NONE;
    // The save writes to this remembered scope, not to whatever the scope box shows at that
    // moment.
    m_LoadedScope = system ? EnvironmentScope::System : EnvironmentScope::User;
    m_LoadedRead = EnvironmentStore::Read(m_LoadedScope, L"PATH", value, type);
    // A PATH that was not read leaves the text empty, as an empty PATH does; only m_LoadedRead
    // tells the two apart.
    if (m_LoadedRead != EnvironmentStore::VALUE_READ)
        value.Empty();
    // The text is kept as it was stored, not joined again from the rows, because the save compares
    // it with a fresh read of the registry.
    m_strLoadedPath = value;
    CStringArray entries;
    SplitPath(value, entries);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        m_PathList.InsertItem(static_cast<int>(i), entries[i]);
    CheckEntries();
}

void PathEditor::RowTexts(CStringArray& texts) const
{
    texts.RemoveAll();
    int count = m_PathList.GetItemCount();
    for (int i = 0; i < count; ++i)
        texts.Add(m_PathList.GetItemText(i, 0));
}

// Walks through the whole selection and returns the text of the row furthest down: with rows 1, 3
// and 5 selected, that of row 5. Without a selection the result is empty.
CString PathEditor::SelectedRowText() const
{
    int lowest = -1;
    for (int row = m_PathList.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_PathList.GetNextItem(row, LVNI_SELECTED))
        lowest = row;
    return lowest >= 0 ? m_PathList.GetItemText(lowest, 0) : CString();
}

// Only the texts trade places. Selection and checks stay with the row numbers, so the callers move
// the selection themselves and run CheckEntries afterwards.
void PathEditor::SwapRowTexts(int first, int second)
{
    CString firstText = m_PathList.GetItemText(first, 0);
    CString secondText = m_PathList.GetItemText(second, 0);
    m_PathList.SetItemText(first, 0, secondText);
    m_PathList.SetItemText(second, 0, firstText);
}

// Saves in steps that each may stop it: the text must pass the variable rules, the registry must
// still hold what was loaded, the key must open for writing, and ReadyToWriteRegistry must agree.
// The remembered state changes only after a successful write, so a save that stopped can be tried
// again.
void PathEditor::OnBnClickedSaveBtn()
{
    TW_GUARDED("PathEditor::OnBnClickedSaveBtn()")
    {
        CString path = PathValueToWrite(m_strLoadedPath, Entries());
        VariableRefusal refusal = RefusalOf(L"PATH", path);
        if (refusal != VariableRefusal::None) {
            TW_REPORT_TEXT(RefusalText(refusal, L"PATH"));
            return;
        }
        CString current;
        DWORD type = REG_NONE;
        // Read afresh for two uses: the text shows whether PATH changed since loading, and the
        // type decides how the new text is stored.
        EnvironmentStore::ReadResult read = EnvironmentStore::Read(m_LoadedScope, L"PATH", current, type);
        // Written only over the PATH the list was made from: one changed outside since,
        // one that could not be read, and one stored as something other than text
        // (bytes that happen to read as the loaded text) are not saved over. A PATH
        // that was not there and still is not is made.
        bool unchanged = (read == EnvironmentStore::VALUE_READ && m_LoadedRead == EnvironmentStore::VALUE_READ &&
                          current.CompareNoCase(m_strLoadedPath) == 0) ||
                         (read == EnvironmentStore::VALUE_ABSENT && m_LoadedRead == EnvironmentStore::VALUE_ABSENT);
        // A PATH that was too long, or whose key did not open, at either reading meets neither
        // case above and is refused here.
        if (!unchanged || !EnvironmentStore::TakesText(read, type)) {
            TW_REPORT("Invalied.", "Invalied. %s, Line num - %d");
            return;
        }
        EnvironmentStore::WriteKey key;
        if (!key.Open(m_LoadedScope)) {
            TW_REPORT("failed", "failed %s, Line num - %d");
            return;
        }
        // Asked only once the key would take the write.
        if (!ReadyToWriteRegistry(m_LoadedScope, m_pSaftyMode))
            return;
        // The existing text type is kept: a PATH stored as REG_EXPAND_SZ must stay so, or
        // references such as %SystemRoot% in it would no longer be expanded.
        if (key.Write(L"PATH", path, EnvironmentStore::TypeToWrite(read, type)) != ERROR_SUCCESS) {
            TW_REPORT("Path updation failed", "Path updation failed %s, Line num - %d");
            return;
        }
        // What is saved is what the next save compares with.
        m_strLoadedPath = path;
        // Needed when PATH has just been created: with VALUE_ABSENT still remembered, the next
        // save would find a value, see a difference and refuse.
        m_LoadedRead = EnvironmentStore::VALUE_READ;
        // Sent only after the write, so programs that read the environment again find the new
        // value. Its result is not used, as the PATH is already stored by then.
        BroadcastEnvironmentChange();
        TW_REPORT("Path updated.", "Path updated %s, Line num - %d");
    };
}

void PathEditor::OnSelchangeCombo1()
{
    TW_GUARDED("PathEditor::OnSelchangeCombo1()")
    {
        // Cleared before the choice is examined, so a choice that names no scope leaves an empty
        // list.
        m_PathList.DeleteAllItems();
        int selected = m_Scope.GetCurSel();
        CString scope = selected == CB_ERR ? CString() : m_Scope.GetLBText(selected);
        // The scope is taken from the text of the choice and not from its index, so the order in
        // the box does not matter here.
        bool system = scope.CompareNoCase(L"System") == 0;
        if (!system && scope.CompareNoCase(L"User") != 0) {
            // With no rows left, this clears the old marks and brings the displayed counts up to
            // date.
            CheckEntries();
            TW_REPORT("Invalid path.", "Invalid path. %s, Line num - %d");
            return;
        }
        LoadScope(system);
        int shown = m_Scope.FindStringExact(-1, system ? L"System" : L"User");
        if (shown != CB_ERR)
            m_Scope.SetCurSel(shown);
    };
}

void PathEditor::OnBnClickedNewBtn()
{
    TW_GUARDED("PathEditor::OnBnClickedNewBtn()")
    {
        // Any result but 0 means the row is not at the top, and the editor below would open on
        // another entry.
        if (m_PathList.InsertItem(0, L"") != 0)
            return;
        // Inserting at the top moves every other row down by one, so the marks are renewed before
        // the editor opens; committing the edit renews them once more.
        CheckEntries();
        // On a list scrolled away from its top the row in the corner is another entry:
        // the new row is brought into view and edited itself.
        m_PathList.EnsureVisible(0, FALSE);
        const int row = 0;
        RECT rect{};
        if (!m_PathList.GetSubItemRect(row, 0, LVIR_LABEL, rect))
            return;
        // The editor reaches past the column: with a left edge of 2 and a column of 366 its right
        // edge is 2 + 366 + 50 = 418.
        rect.right = rect.left + m_PathList.GetColumnWidth(0) + kEditorExtraWidth;
        m_PathList.EditSubItem(row, 0, rect);
    };
}

void PathEditor::OnBnClickedBrowse()
{
    TW_GUARDED("PathEditor::OnBnClickedBrowse()")
    {
        CString folder;
        if (BrowseForFolder(nullptr, L"Select Folder", folder)) {
            // Placed at the top, and Windows searches the PATH from its start, so after a save the
            // new folder is looked in before the other entries of this value.
            m_PathList.InsertItem(0, folder);
            CheckEntries();
        }
    };
}

void PathEditor::OnBnClickedDeleteBtn()
{
    TW_GUARDED("PathEditor::OnBnClickedDeleteBtn()")
    {
        // Goes from the bottom up, because a deletion renumbers only the rows below it. With rows
        // 1 and 3 selected, 3 goes first and 1 still names the same entry.
        for (int row = m_PathList.GetItemCount() - 1; row >= 0; --row) {
            if (m_PathList.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
                m_PathList.DeleteItem(row);
        }
        CheckEntries();
    };
}

// Moves selected rows one step down per click. With A, B, C, D and the first two selected, A
// trades with B, then A, now in row 1, trades with C. The result is B, C, A, D with only A still
// selected.
void PathEditor::OnBnClickedBottomBtn()
{
    TW_GUARDED("PathEditor::OnBnClickedBottomBtn()")
    {
        int last = m_PathList.GetItemCount() - 1;
        // The next selected row is taken before the move, so the selection that moves
        // along is met again: a block of rows does not simply move down by one.
        for (int row = m_PathList.GetNextItem(-1, LVNI_SELECTED); row >= 0;) {
            int next = m_PathList.GetNextItem(row, LVNI_SELECTED);
            // The last row has nothing below it to trade with, so it keeps its place and its
            // selection.
            if (row >= last) {
                m_PathList.SetItemState(row, kSelectedAndFocused, kSelectedAndFocused);
            } else {
                SwapRowTexts(row, row + 1);
                m_PathList.SetItemState(row, 0, kSelectedAndFocused);
                m_PathList.SetItemState(row + 1, kSelectedAndFocused, kSelectedAndFocused);
            }
            row = next;
        }
        CheckEntries();
        // The click gave the focus to the button; the list takes it back, so the keyboard acts on
        // the moved rows.
        m_PathList.SetFocus();
    };
}

// Moves selected rows one step up per click. Going from the top, each row of a block moves into
// the place the one before it has left, so the block stays together: A, B, C, D with C and D
// selected becomes A, C, D, B.
void PathEditor::OnBnClickedUpBtn()
{
    TW_GUARDED("PathEditor::OnBnClickedUpBtn()")
    {
        for (int row = m_PathList.GetNextItem(-1, LVNI_SELECTED); row >= 0;) {
            int next = m_PathList.GetNextItem(row, LVNI_SELECTED);
            // The top row has nothing above it and stays where it is.
            if (row == 0) {
                m_PathList.SetItemState(row, kSelectedAndFocused, kSelectedAndFocused);
            } else {
                SwapRowTexts(row, row - 1);
                m_PathList.SetItemState(row, 0, kSelectedAndFocused);
                m_PathList.SetItemState(row - 1, kSelectedAndFocused, kSelectedAndFocused);
            }
            row = next;
        }
        CheckEntries();
        m_PathList.SetFocus();
    };
}

namespace {

// The row's path with its environment references expanded, and whether it exists.
// Path often holds folders written with a trailing backslash and drive roots ("C:\"),
// which a file search never finds: a path that ends in a backslash is looked up as the
// folder it names.
bool FindRowPath(const CString& text, CString& expanded)
{
    wchar_t buffer[kExpandedPathLength] = {};
    DWORD length = ::ExpandEnvironmentStringsW(text, buffer, kExpandedPathLength);
    // The returned length counts the zero, so 2047 characters still fit. Zero means failure and a
    // larger number means the buffer was too small; in both cases the text is used unexpanded.
    expanded = length > 0 && length <= static_cast<DWORD>(kExpandedPathLength) ? CString(buffer) : text;
    if (!expanded.IsEmpty() && (expanded.Right(1) == L"\\" || expanded.Right(1) == L"/")) {
        DWORD attributes = ::GetFileAttributesW(expanded);
        // The attributes must name a folder; a file does not count when the path ends in a slash.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    // Without a slash at the end, a file is accepted as well as a folder.
    CFileFind finder;
    return finder.FindFile(expanded) != FALSE;
}

} // namespace

void PathEditor::OnBnClickedExplore()
{
    TW_GUARDED("PathEditor::OnBnClickedExplore()")
    {
        CString expanded;
        if (!FindRowPath(SelectedRowText(), expanded))
            TW_REPORT("Specified path doesnot exists.", "Specified path doesnot exists. %s, Line num - %d");
    };
}

void PathEditor::OnContextOpen()
{
    TW_GUARDED("PathEditor::OnContextOpen()")
    {
        CString expanded;
        // The check also fills in the expanded path, and that is what gets opened: a row with
        // %SystemRoot%\System32 opens the folder it stands for.
        if (!FindRowPath(SelectedRowText(), expanded)) {
            TW_REPORT("Path doesnot exists", "Path doesnot exists. %s, Line num - %d");
            return;
        }
        ::ShellExecuteW(nullptr, L"explore", expanded, nullptr, nullptr, SW_SHOWNORMAL);
    };
}

void PathEditor::OnContextCopyPath()
{
    // The row is copied as written, with its environment references unexpanded.
    TW_GUARDED("PathEditor::OnContextCopyPath()") { WriteClipboardText(SelectedRowText()); };
}

void PathEditor::OnContextCopyAllPath()
{
    TW_GUARDED("PathEditor::OnContextCopyAllPath()")
    {
        CStringArray rows;
        // Taken from the list, so edits that are not saved yet are included.
        RowTexts(rows);
        WriteClipboardText(JoinPath(rows));
    };
}

void PathEditor::OnContextSaveAllPathToFile()
{
    TW_GUARDED("PathEditor::OnContextSaveAllPathToFile()")
    {
        CStringArray rows;
        RowTexts(rows);
        // The text is complete before the file dialog opens; cancelling the dialog writes nothing.
        CString joined = JoinPath(rows);
        CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
        if (dialog.DoModal() != IDOK)
            return;
        if (!WriteUtf16File(dialog.GetPathName(), joined))
            TW_REPORT("Failed to create the specified file", "Failed to create the specified file %s, Line num - %d");
    };
}

void PathEditor::OnContextRemoveRepeated()
{
    TW_GUARDED("PathEditor::OnContextRemoveRepeated()")
    {
        // Positions in Entries() are row numbers and can go straight to DeleteItem. The loop below
        // relies on their rising order: with repeats at 2 and 5, row 5 goes first.
        std::vector<int> repeats = RepeatedEntryPositions(Entries());
        // From the last, so the positions still ahead stay where they were.
        for (auto at = repeats.rbegin(); at != repeats.rend(); ++at)
            m_PathList.DeleteItem(*at);
        CheckEntries();
    };
}

void PathEditor::OnContextMenu(HWND window, POINT point)
{
    TW_GUARDED("PathEditor::OnContextMenu()")
    {
        // From the keyboard the menu opens where the mouse is.
        if (point.x == -1 && point.y == -1)
            ::GetCursorPos(&point);
        // The popup belongs to this menu, so the menu has to live until TrackPopupMenu returns.
        CMenu menu;
        if (!menu.LoadMenu(IDR_PATH_EDITOR_MENU))
            return;
        CMenu* popup = menu.GetSubMenu(0);
        if (popup)
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    };
}

// Puts the small picture beside the open command. The image is made when a popup first needs it
// and kept for later ones until FreeImages drops it.
void PathEditor::OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu)
{
    TW_GUARDED("PathEditor::OnInitMenuPopup()")
    {
        if (systemMenu || !popup)
            return;
        if (!m_hOpenImage) {
            // Loaded without LR_SHARED, so the icon is this method's own and is destroyed once it
            // has been drawn.
            HICON icon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_OPEN), IMAGE_ICON,
                                                         kMenuImageSize, kMenuImageSize, LR_DEFAULTCOLOR));
            if (!icon)
                return;
            // Stays null if the drawing fails; the menu then opens without a picture, and the next
            // popup tries again.
            m_hOpenImage = GetBmp(icon);
            ::DestroyIcon(icon);
        }
        // The menu does not take over the bitmap: destroying the menu leaves it alive, so
        // m_hOpenImage stays responsible for it.
        if (m_hOpenImage)
            ::SetMenuItemBitmaps(popup, ID_PATH_CONTEXT_OPEN, MF_BYCOMMAND, m_hOpenImage, nullptr);
    };
}

// Draws the icon into a bitmap, since a menu item takes a bitmap and not an icon. The caller owns
// the result, which is null when a step fails, and it keeps the icon too.
HBITMAP PathEditor::GetBmp(HICON icon)
{
    HDC client = ::GetDC(m_hWnd);
    if (!client)
        return nullptr;
    HDC memory = ::CreateCompatibleDC(client);
    // Made to match the window's device context and not the memory one, which starts out with a
    // monochrome bitmap and would yield another.
    HBITMAP drawn = ::CreateCompatibleBitmap(client, kMenuImageSize, kMenuImageSize);
    ::ReleaseDC(m_hWnd, client);
    // Either of the two may have failed alone, so the one that exists is released.
    if (!memory || !drawn) {
        if (memory)
            ::DeleteDC(memory);
        if (drawn)
            ::DeleteObject(drawn);
        return nullptr;
    }
    // The earlier object is kept to be selected back, because a bitmap must not be deleted while a
    // device context still holds it.
    HGDIOBJ previous = ::SelectObject(memory, drawn);
    // The icon's transparent parts show the menu's own colour.
    RECT whole{0, 0, kMenuImageSize, kMenuImageSize};
    ::FillRect(memory, &whole, ::GetSysColorBrush(COLOR_MENU));
    ::DrawIconEx(memory, 0, 0, icon, kMenuImageSize, kMenuImageSize, 0, nullptr, DI_NORMAL);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    // Sizes of 0 keep the original width and height. The copy is independent, so the drawn bitmap
    // can be deleted.
    HBITMAP copy = static_cast<HBITMAP>(::CopyImage(drawn, IMAGE_BITMAP, 0, 0, 0));
    ::DeleteObject(drawn);
    return copy;
}

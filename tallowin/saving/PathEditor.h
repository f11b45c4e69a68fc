// The Path editor (dialog 105): the PATH value of the User or the System environment
// key, one directory entry per row, edited in place and written back into the key it
// was loaded from. Closing the dialog drops what was not saved. Entries whose folder
// is not there and entries that repeat an earlier one are drawn in colours of their
// own, with their counts below the list.
#pragma once

#include "BaseListCtrl.h"
#include "CBitmap.h"
#include "CButton.h"
#include "CComboBox.h"
#include "CDialog.h"
#include "CStringArray.h"
#include "CToolTipCtrl.h"
#include "EnvironmentStore.h"
#include "PathEntryCheck.h"

#include <vector>

// The text colours of the entries that are wrong: one that repeats an earlier entry
// (it adds nothing to the search), and one whose folder is not there.
const COLORREF PATH_REPEATED_COLOR = RGB(128, 128, 128);
const COLORREF PATH_MISSING_COLOR = RGB(255, 0, 0);

class SaftyMode;

class PathEditor : public CDialog {
public:
    explicit PathEditor(CWnd* parent = nullptr);
    ~PathEditor() override;

    // The PATH text last loaded into the list or saved from it (empty when it could not
    // be read); a save writes the scope it came from, if that PATH still equals it.
    const CString& GetLoadedPath() const { return m_strLoadedPath; }
    // The safety settings that decide whether Save asks first (the defaults when
    // null); the view's, set before it opens the editor.
    const SaftyMode* m_pSaftyMode = nullptr;
    // The scope the user chose, whose PATH the list holds.
    bool IsSystemLoaded() const { return m_LoadedScope == EnvironmentScope::System; }
    BaseListCtrl& GetPathList() { return m_PathList; }
    CToolTipCtrl& GetToolTip() { return m_ToolTip; }
    // What each row's entry was found to be when the entries last changed.
    const std::vector<PathEntryCheck>& GetEntryChecks() const { return m_EntryChecks; }

    // A PATH value's entries: cut at every ";", empty pieces dropped.
    static void SplitPath(const CString& value, CStringArray& entries);
    // The entries joined by ";"; entries before the first non-empty one add nothing.
    static CString JoinPath(const CStringArray& entries);

    void OnBnClickedSaveBtn();
    void OnBnClickedBrowse();
    void OnBnClickedNewBtn();
    void OnBnClickedDeleteBtn();
    void OnBnClickedBottomBtn();
    void OnBnClickedUpBtn();
    void OnBnClickedExplore();
    void OnSelchangeCombo1();
    void OnContextOpen();
    void OnContextCopyPath();
    void OnContextCopyAllPath();
    void OnContextSaveAllPathToFile();
    // Deletes every entry that repeats an earlier one; the first of each stays.
    void OnContextRemoveRepeated();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // No OK button: Enter does not close the editor.
    void OnOK() override {}

    void OnContextMenu(HWND window, POINT point);
    void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu);
    // icon drawn into a new 13 by 13 bitmap, for a menu item.
    HBITMAP GetBmp(HICON icon);

private:
    // Reads scope's PATH into the loaded text and the list.
    void LoadScope(bool system);
    void RowTexts(CStringArray& texts) const;
    std::vector<CString> Entries() const;
    // The text of the lowest selected row; empty when none is selected.
    CString SelectedRowText() const;
    void SwapRowTexts(int first, int second);
    void FreeImages();
    // Checks the rows' entries again and shows their counts; after every change of the
    // entries, so painting only looks the rows up.
    void CheckEntries();
    LRESULT OnPathListCustomDraw(NMLVCUSTOMDRAW* draw) const;

    CString m_strLoadedPath;
    EnvironmentScope m_LoadedScope = EnvironmentScope::User;
    // How the loaded PATH was read: a save compares the PATH it finds with it.
    EnvironmentStore::ReadResult m_LoadedRead = EnvironmentStore::VALUE_ABSENT;
    BaseListCtrl m_PathList;
    CComboBox m_Scope;
    CButton m_SaveBtn;
    CButton m_BrowseBtn;
    CButton m_NewBtn;
    CButton m_DeleteBtn;
    CButton m_BottomBtn;
    CButton m_TopBtn;
    CButton m_ExploreBtn;
    CBitmap m_Bitmaps[7];
    CToolTipCtrl m_ToolTip;
    HBITMAP m_hOpenImage = nullptr;
    std::vector<PathEntryCheck> m_EntryChecks;
};

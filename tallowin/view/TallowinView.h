// CTallowinView: the comparison view, a form on dialog 101 with the two side lists, a
// path box with a Load and a Save button above each, and the divider between them.
// Every operation on the sides is a member and works on the members below.
//
// Its definitions are split by concern:
//   TallowinViewShell.cpp  construction, initial update, layout, divider drag, the
//                          bitmap buttons, tooltips, PreTranslateMessage, commands
//   TallowinViewLoad.cpp   reading listings into the sides, and the comparison (the
//                          side's records, the classification and the rows are the
//                          model's: SideRecords, SideComparison, Alignment)
//   TallowinViewLive.cpp   the live environment (this process, User, System) as a side
//   TallowinViewUndo.cpp   undo and redo of the lists' edits
//   TallowinViewRestore.cpp a registry snapshot as a comparison, and the key restored
//   TallowinViewSync.cpp   the routines through which the two lists keep in step
//   TallowinViewNavigate.cpp    next and previous difference
//   TallowinViewModes.cpp       names only and values only
//   TallowinViewEdit.cpp        copy across, delete, cut, move up and down, swap, refresh
//   TallowinViewFind.cpp        the Find dialog and the filter bar
//   TallowinViewClipboard.cpp   copy to and empty the clipboard, Select All
//   TallowinViewAppearance.cpp  colours, grid lines, transparency, always on top,
//                               Execute Brisquet, Compare Info
//   TallowinViewSave.cpp        saving a side or its selected row, the safety mode,
//                               the Path editor and the new-variable dialog
//   TallowinViewEntries.cpp     a variable's two values compared entry by entry, and
//                               the lists' context menu
//   TallowinViewReport.cpp      the comparison report
//   TallowinViewDrop.cpp        listings dropped from a file manager
//   TallowinViewDifferences.cpp differences only, and the keys of the lists (the
//                               difference steps, Delete, repeating the last Find)
#pragma once

#include "AddNewEnvVariable.h"
#include "AdvancedCombo.h"
#include "CBitmap.h"
#include "CButton.h"
#include "CFormView.h"
#include "CToolTipCtrl.h"
#include "EntryCompareDlg.h"
#include "RestoreSnapshotDlg.h"
#include "EditHistory.h"
#include "EnvironmentCommonDef.h"
#include "FileOpen.h"
#include "FindEnvVariable.h"
#include "ListCtrlEx.h"
#include "ListingPreload.h"
#include "PathEditor.h"
#include "SaveVariable.h"
#include "SideId.h"
#include "TextCompareInfo.h"
#include "TransparencyDlg.h"

#include <memory>
#include <shellapi.h>
#include <optional>
#include <vector>

class SaftyMode;

// Where a live environment comes from.
enum class LiveEnvironment { Process, User, System };

class CTallowinView : public CFormView, public ListLink, public PathBoxLink {
public:
    enum { IDD = 101 };

    CTallowinView();
    ~CTallowinView() override;

    // The view from anywhere: the application's one comparison view.
    static CTallowinView* GetView();

    // --- shell
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void DrawBitmapButton();
    void SetToolTipsToButton();

    // --- loading
    void OnBnClickedLoadleft();
    void OnBnClickedLoadright();
    bool LoadFileOnLeftSide();
    bool LoadFileOnRightSide();
    void OnOpen();
    void OnOpenFileMenu();
    bool LoadFileOnKeyPress(int controlId, CString path) override;
    bool ReadFileFromPath(CString path, const wchar_t* side);
    bool ReadFileForFirstSide(CString path);
    bool ReadFileForSecSide(CString path);
    bool ReadLeftListCtrlDataToMap(const CString& line);
    bool ReadRightLitCtrlDataToMap(const CString& line);
    bool CompareCommandLineFiles(CString leftPath, CString rightPath);
    // The same, taking the sides preload has read where they are the listings loaded
    // (and as they were read); preload is let go of after.
    bool CompareCommandLineFiles(CString leftPath, CString rightPath, std::unique_ptr<ListingPreload> preload);
    // Lays both lists out as the comparison read ahead has them, and counts them.
    bool ShowComparison(PreloadedComparison& compared);
    // Asks for the side, writes the environment as a listing beside the program and
    // loads that file into the side.
    bool LoadEnvironment(LiveEnvironment source);
    void OnLoadProcessEnvironment();
    void OnLoadUserEnvironment();
    void OnLoadSystemEnvironment();
    // Writes the environment as a listing beside the program; its path in path.
    bool WriteEnvironmentListing(LiveEnvironment source, CString& path);

    // --- edits not saved yet: each side's flag is set by every edit of its rows and
    // cleared when the side is read from a file or saved
    void MarkEdited(SideId side);
    bool IsEdited(SideId side) const { return side == SideId::Left ? m_bLeftEdited : m_bRightEdited; }
    // Before the side's edits would be lost: when it has any, asks "The left side has
    // changes that are not saved. Save them?"; Yes runs the side's save. False when
    // the user chose Cancel or the save was not done: then nothing may be lost.
    bool OfferToSaveEdits(SideId side);
    // The same for both sides, the left one first.
    bool OfferToSaveAllEdits();
    bool m_bLeftEdited = false;
    bool m_bRightEdited = false;

    // --- undo and redo of the lists' edits
    // One side as a command found it: rows with their tags, record list, side map in
    // its order, whether it is drawn compared, and which of the side's states it is (a
    // number each edit of the side gives anew; the side holds edits not saved while it
    // is not the one last read or saved).
    struct SideCopy {
        std::vector<SideRow> rows;
        std::vector<FILE_INFO_t> records;
        std::vector<std::pair<CString, FILE_INFO_t>> map;
        bool compared = false;
        unsigned version = 0;
    };
    // What gives a side back a state it was in: the stretch of its rows and the stretch
    // of its records that differ, put in place of those there now, the map entries
    // that differ (each name as it was, or none), and its flags. Applying it leaves in
    // it what goes back again, so a step holds only what an edit changed.
    struct SideChange {
        size_t rowsAt = 0, rowsNow = 0; // the rows [rowsAt, rowsAt + rowsNow) now
        std::vector<SideRow> rows;      // were these
        size_t recordsAt = 0, recordsNow = 0;
        std::vector<FILE_INFO_t> records;
        std::vector<std::pair<CString, std::optional<FILE_INFO_t>>> map; // in turn
        bool compared = false;
        unsigned version = 0;
    };
    // A side's file, kept by the edits that read the files again (Swap).
    struct SideFile {
        CString path;
        CString box; // the path box's text
        LISTING_INFO_t listing;
        unsigned saved = 0; // the side's state that its file held
    };
    // A step of the history: both sides' changes, the comparison's counts and, for a
    // swap, the files and the display modes.
    struct ViewChange {
        SideChange sides[2];
        int same = 0, different = 0, added = 0;
        bool withFiles = false;
        SideFile files[2];
        bool keyOnly = false;
        bool valueOnly = false;
        // The rows, records and map entries it keeps: what bounds the history.
        size_t Held() const;
    };
    // The parts of a side an edit may change: only those are copied and compared.
    enum UndoParts : unsigned { kUndoRows = 1, kUndoRecords = 2, kUndoMap = 4, kUndoAll = 7 };
    SideCopy CopyOf(SideId side, unsigned parts);
    // What gives side back the copy (of those parts).
    SideChange ChangeBackTo(SideId side, SideCopy&& copy, unsigned parts);
    void Apply(SideId side, SideChange& change);
    void Apply(ViewChange& change);
    bool UndoEdit();
    bool RedoEdit();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* ui);
    void OnUpdateEditRedo(CCmdUI* ui);
    // The side now holds what its file holds (read or saved): not edited.
    void MarkSaved(SideId side);
    // Cleared whenever a side is read from a file, but by a swap, which is an edit.
    EditHistory<ViewChange> m_History;
    bool m_bKeepHistory = false;
    unsigned m_SideVersion[2] = {};
    unsigned m_SavedVersion[2] = {};
    unsigned m_LastVersion = 0;
    // Left by a command that may edit the lists, first thing: the lists as they were
    // go to the history, under the command's name, when the command has changed a side.
    class UndoableEdit {
    public:
        // parts: what the command may change of a side (UndoParts), the rest is not
        // copied. withFiles: the command reads the files again (their paths, path
        // boxes and the display modes are kept as well, and the history is not
        // cleared).
        UndoableEdit(CTallowinView& view, const wchar_t* what, unsigned parts = kUndoAll, bool withFiles = false);
        ~UndoableEdit();
        UndoableEdit(const UndoableEdit&) = delete;
        UndoableEdit& operator=(const UndoableEdit&) = delete;

    private:
        CTallowinView& view_;
        const wchar_t* what_;
        unsigned parts_;
        SideCopy before_[2];
        ViewChange files_; // the counts, files and modes as found
        bool keptHistory_;
    };

    // --- registry snapshots: one opened as a comparison, and the key written back
    bool OpenRegistrySnapshot();
    bool RestoreRegistrySnapshot();
    void OnRestoreRegistrySnapshot();
    void OnRestoreRegistry();
    RestoreSnapshotDlg m_RestoreSnapshotDlg;
    CString m_strRestoreSnapshot; // the snapshot opened last
    CString m_strRestoreListing;  // the left side's path that shows it

    // --- comparison
    bool CompareFile(const wchar_t* side);
    bool CompareFilesBasedOnLeftAsSourse();
    bool SettingItemData();

    // --- the two lists in step
    void HorzSynchro(int side, UINT code, UINT position, CWnd* scrollBar) override;
    void VertSynchro(int side, UINT code, UINT position, CWnd* scrollBar) override;
    void KeySynchronization(int side, UINT key) override;
    bool MouseSynchronization(int side, UINT flags, short delta, POINT point) override;
    bool SynchSelectionMark(int side, int row) override;
    // After the user's scroll, key, wheel turn or click in the list of side has been
    // applied to both lists: the partner shows the same top row and, with marks,
    // the same focused row, anchor and selection.
    void FollowList(int side, bool marks) override;

    // --- difference navigation
    bool SelectNextDiffItem();
    bool SelectPrevDiffItem();
    bool GetNextIemState(int row);
    void OnSearchNext();
    void OnSearchPrev();

    // --- differences only: the row pairs that are the same on both sides hidden
    bool ShowDifferencesOnly(bool on);
    // Hides the same row pairs of the rows as they are now, while differences only is
    // on; every rebuild of the rows ends with it.
    void HideSameRows();
    void OnDifferencesOnly();
    void OnUpdateDifferencesOnly(CCmdUI* ui);
    bool m_bDifferencesOnly = false;

    // A command of the user's starts: the status bar's first pane goes back to its
    // idle text, so a message it shows is about the command that said it.
    static void ShowReady();
    // Select Side, opened on the side of the list that last had the focus or was
    // clicked (before either had, on the side chosen last); its result.
    INT_PTR AskSide();

    // --- keys: the last Find again, and the keys that only a list with the focus has
    bool RepeatLastFind();
    void OnSearchFindAgain();
    // Alt+Down, Alt+Up and Delete in either list; true when the key was one of them.
    bool OnListKey(const MSG& msg);

    // --- display modes
    bool ListEnvKey();
    bool ListEnvKeyVal();
    bool ReloadEnvKey();
    bool ReLoadEnvKeyVal();
    void OnOptionListEnvVar();
    void OnOptionVarVal();

    // --- row transfer, deletion and cut
    bool CopyToRight();
    bool CopyToLeft();
    void DeleteSelectedItem();
    bool DeleteItem(const wchar_t* side);
    bool DeleteAllItem();
    bool DeleteAllFromSpecifiedSide(const wchar_t* side);
    bool CutSelectedItem();
    bool CutItem(const wchar_t* side);
    void OnEditCopyRight();
    void OnEditCopyToLeft();
    void OnEditDeleteSelItem();
    void OnEditDeleteAll();
    void OnEditCut();

    // --- reordering, swap and refresh
    bool OnMoveToUp();
    bool OnMoveToDown();
    bool SwapFiles();
    bool RefreshFiles();
    bool RefreshLeftFile();
    bool RefreshRightFile();
    void OnOptionSwap();
    void OnOptionRefresh();

    // --- find and filter
    void OnSearchMain();
    bool FilterVariable(CString text);

    // --- clipboard
    void OnEditCopy();
    bool CopyItem(const wchar_t* side);
    void OnEmptyClipboard();
    void OnSelectAll();

    // --- appearance
    void OnSameRowColor();
    void OnDifferentColor();
    void OnNewRowColor();
    void OnGridLines();
    void OnUpdateGridLine(CCmdUI* ui);
    void OnTransparencySettigs();
    void OnAlwaysTop();
    void OnUpdateAlwaysOnTop(CCmdUI* ui);
    void OnExecuteBrisquet();
    void OnCompareInfo();
    void ShowCompareInfo();

    // --- saving, safety mode, Path editor, new variable
    bool PrepareLeftItemForSave();
    bool PrepareRightItemForSave();
    bool UpdateRegForSelItem(const wchar_t* side);
    bool SaveSelected();
    void OnSaveLeftSelected();
    void OnSaveRightSelected();
    void OnLoadSafeModeDlg();
    void OnSaftyModeSetting();
    bool LoadPathEditor();
    void OnOptionAddNew();

    // --- entries of a list value, the comparison report, dropped listings
    bool CompareSelectedEntries();
    void OnEditCompareEntries();
    // The lists' context menu: the frame's Options menu and Compare Entries.
    void OnListContextMenu(HWND list, POINT point);
    bool SaveComparisonReport();
    void OnSaveComparisonReport();
    // A drop on the view: the side is the one under the drop point.
    void OnDropFiles(HDROP drop);
    // Loads what was dropped into side (null: onto the window outside both sides),
    // and ends the drop.
    bool LoadDroppedFiles(HDROP drop, const wchar_t* side);

    // --- commands (each runs its operation; the update handlers enable them)
    void OnSave();
    void OnCut();
    void OnDeleteSelectedItem();
    void OnDeleteAll();
    void OnDownArrow();
    void OnUpArrow();
    void OnFind();
    void OnRightArrow();
    void OnSwapSide();
    void OnRefresh();
    void OnCurvedRightArrow();
    void OnCurvedLeft();
    void OnCopyToLeft();
    void OnListEnvVar();
    void OnListEnvVarVal();
    void OnSafeMode();
    void OnPathEditor();
    void OnBnClickedSaveleft();
    void OnBnClickedSaveright();
    void OnFilter();
    void OnUpdateSave(CCmdUI* ui);
    void OnUpdateOpen(CCmdUI* ui);
    void OnUpdateCut(CCmdUI* ui);
    void OnUpdateDeleteSelectedItem(CCmdUI* ui);
    void OnUpdateDeleteAll(CCmdUI* ui);
    void OnUpdateDownArrow(CCmdUI* ui);
    void OnUpdateUpArrow(CCmdUI* ui);
    void OnUpdateFind(CCmdUI* ui);
    void OnUpdateRightArrow(CCmdUI* ui);
    void OnUpdateSwapSide(CCmdUI* ui);
    void OnUpdateRefresh(CCmdUI* ui);
    void OnUpdateCurvedRightArrow(CCmdUI* ui);
    void OnUpdateCurvedLeft(CCmdUI* ui);
    void OnUpdateListEnvVar(CCmdUI* ui);
    void OnUpdateEnvVarValue(CCmdUI* ui);
    void OnUpdateSafeMode(CCmdUI* ui);
    void OnUpdatePathEdit(CCmdUI* ui);

    // --- members
    ListCtrlEx m_LeftListCtrl;
    ListCtrlEx m_RightListCtrl;
    AdvancedCombo m_LeftCombo;
    AdvancedCombo m_RightCombo;

    // A side's parts by SideId, for the tests and whoever else drives the view from
    // outside: its list, its path box, its record list and the path it was read from.
    ListCtrlEx& ListOf(SideId side) { return side == SideId::Left ? m_LeftListCtrl : m_RightListCtrl; }
    AdvancedCombo& PathBoxOf(SideId side) { return side == SideId::Left ? m_LeftCombo : m_RightCombo; }
    RECORD_LIST_t& RecordsOf(SideId side) { return side == SideId::Left ? m_LeftRecordList : m_RightRecordList; }
    const CString& PathOf(SideId side) const { return side == SideId::Left ? m_strLeftPath : m_strRightPath; }
    CButton m_LoadLeftButton;
    CButton m_SaveLeftButton;
    CButton m_LoadRightButton;
    CButton m_SaveRightButton;
    int m_nDividerPos = 0;        // client x of the divider, as last laid out or dragged
    double m_dDividerShare = 0.5; // the left list's share of the width, kept on a resize
    bool m_bLayout = true;        // paints lay the controls out while set
    CToolTipCtrl m_ButtonToolTip;
    RECORD_LIST_t m_LeftRecordList;
    RECORD_LIST_t m_RightRecordList;
    bool m_bGridLines = false;
    FileOpen m_FileOpenDlg; // Select Side
    // 0 left, 1 right: the list that last had the focus or was clicked; -1 before.
    int m_nLastListSide = -1;
    TextCompareInfo m_CompareInfo;
    FindEnvVariable m_FindDlg;
    TransparencyDlg m_TransparencyDlg;
    bool m_bAlwaysOnTop = false;
    CString m_strLeftPath; // as the user gave it
    CString m_strRightPath;
    // How each side's file was written and what of it the side does not show as it is.
    LISTING_INFO_t m_LeftListing;
    LISTING_INFO_t m_RightListing;
    bool m_bKeyOnly = false;
    bool m_bValueOnly = false;
    int m_nNextSearchStart = 0;
    int m_nPrevSearchStart = 0;
    // The saving dialogs live as long as the view, so each opens with its last choice.
    SaveVariable m_SaveVariableDlg;    // Save Confirmation
    SaftyMode* m_pSaftyMode = nullptr; // made by each initial update
    PathEditor m_PathEditorDlg;
    AddNewEnvVariable m_AddNewEnvDlg;
    EntryCompareDlg m_EntryCompareDlg;

    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // One side's members, so the reader and the comparison are written once.
    struct Side {
        ListCtrlEx& list;
        RECORD_LIST_t& records;
        CString& path;
        LISTING_INFO_t& listing;
        AdvancedCombo& combo;
    };
    Side SideOf(SideId side)
    {
        if (side == SideId::Left)
            return Side{m_LeftListCtrl, m_LeftRecordList, m_strLeftPath, m_LeftListing, m_LeftCombo};
        return Side{m_RightListCtrl, m_RightRecordList, m_strRightPath, m_RightListing, m_RightCombo};
    }
    // Empties the side, then reads path into it; false when the file cannot be opened.
    bool ReadFileIntoSide(SideId side, CString path);
    bool LoadFileFromCombo(SideId side);
    // Adds path to the side's path box history unless it is there, then reads it.
    void ChooseAndLoad(SideId side, const CString& path);
    void Layout();
    // Copies the selected variable of the other side over to side to.
    bool CopyAcross(SideId to);
    // Shows the names (or the values) of what both record lists hold, in their order.
    bool ShowRecordTexts(bool names);
    // Moves the first selected row of each list one place up (-1) or down (+1).
    bool MoveSelectedRows(int step);
    // Lets the user pick the text colour of one row state for both lists.
    void ChooseRowColor(COLORREF ListCtrlEx::*colour);

    bool m_bFirstLayout = true;
    // The sides read ahead for the load of a start's listings, while it runs.
    std::unique_ptr<ListingPreload> m_preload;
    // The left side of a start was taken as read ahead, its rows without their tags,
    // its records and map still with the read ahead: the comparison read ahead with
    // the right side lays it out when the right side is taken.
    bool m_bLeftAwaitsComparison = false;
    // Gives such a left side what its own read gives it (records and map, tags, no
    // states), when that comparison is not shown after all.
    void SettleReadAhead();
    CBitmap m_LoadBitmap;
    CBitmap m_SaveBitmap;
};

// The Path editor (dialog 105): the PATH value of the User or the System environment
// key, one directory entry per row, edited in place and written back into the key it
// was loaded from. Closing the dialog drops what was not saved.
#pragma once

#include "BaseListCtrl.h"
#include "CBitmap.h"
#include "CButton.h"
#include "CComboBox.h"
#include "CDialog.h"
#include "CStringArray.h"
#include "CToolTipCtrl.h"

class PathEditor : public CDialog {
public:
    explicit PathEditor(CWnd* parent = nullptr);
    ~PathEditor() override;

    // The PATH text last loaded into the list (empty when it could not be read); a save
    // goes to the scope whose PATH still equals it.
    const CString& GetLoadedPath() const { return m_strLoadedPath; }
    BaseListCtrl& GetPathList() { return m_PathList; }
    CToolTipCtrl& GetToolTip() { return m_ToolTip; }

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

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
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
    // The text of the lowest selected row; empty when none is selected.
    CString SelectedRowText() const;
    void SwapRowTexts(int first, int second);
    void FreeImages();

    CString m_strLoadedPath;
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
};

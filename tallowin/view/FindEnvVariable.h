// FindEnvVariable: the Find dialog (156). It selects the rows of the left list, the
// right list or both whose text contains the find text, in the row texts as they
// were when it opened. The view keeps one for its whole life, so the side choice
// stays from one opening to the next; the find text starts empty each time.
#pragma once

#include "CDialog.h"
#include "CEdit.h"
#include "CStringArray.h"

#include <vector>

class ListCtrlEx;

class FindEnvVariable : public CDialog {
public:
    FindEnvVariable();

    // Takes copies of the row texts of both sides and the lists to select in.
    bool SetData(const CStringArray& leftItems, const CStringArray& rightItems, ListCtrlEx* leftList,
                 ListCtrlEx* rightList);

    // "Find": searches the chosen side.
    void OnFindNext();
    // side is ID_LEFT_LIST_CTRL or ID_RIGHT_LIST_CTRL; both searches both snapshots.
    bool ParseAndFindItem(const wchar_t* side, bool both);
    // Whether "Find" has searched for a text yet.
    bool HasLastFind() const { return !m_strLastFind.IsEmpty(); }
    // The last search of "Find" again, with its text and side, on the snapshot given
    // by SetData and without the dialog; false when there was none.
    bool RepeatFind();
    // A search of "Find" for text on side (0 left, 1 right, 2 both) without the
    // dialog, on the snapshot given by SetData; it becomes the last search.
    bool SearchFor(const CString& text, int side);

    int m_nSide = 0; // 0 left, 1 right, 2 both
    CStringArray m_LeftItems;
    CStringArray m_RightItems;
    ListCtrlEx* m_pLeftList = nullptr;
    ListCtrlEx* m_pRightList = nullptr;
    CEdit m_FindEdit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

private:
    void OnCancelButton();
    CString FindText() const;
    // The search of the side choice (0 left, 1 right, 2 both) for FindText.
    void SearchSide(int side);
    CString m_strLastFind;
    int m_nLastSide = 0;
    bool m_bRepeating = false;
    // Clears the selected state of rows 0 to count - 1 in both lists.
    void ClearRows(INT_PTR count);
    // Lets list hold several selected rows and selects rows in it.
    static void SelectRows(ListCtrlEx* list, const std::vector<int>& rows);
};

// TextCompareInfo: the Compare Info dialog (173). It holds the counts of the last
// comparison (same, different and new lines), shows them as three rows and can save
// them to a file of the user's choice.
#pragma once

#include "CDialog.h"
#include "CListCtrl.h"

class TextCompareInfo : public CDialog {
public:
    TextCompareInfo();

    void SetCompareCount(int same, int different, int added)
    {
        m_nSame = same;
        m_nDifferent = different;
        m_nNew = added;
    }
    int GetSameCount() const { return m_nSame; }
    int GetDifferentCount() const { return m_nDifferent; }
    int GetNewCount() const { return m_nNew; }

    // The three rows as the dialog shows them.
    CString SameRow() const;
    CString DifferentRow() const;
    CString NewRow() const;

    // "Save": the three rows on one line, as UTF-16LE without a byte-order mark.
    void OnBnClickedSave();

    CListCtrl m_InfoList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

private:
    void OnCancelButton();

    int m_nSame = 0;
    int m_nDifferent = 0;
    int m_nNew = 0;
};

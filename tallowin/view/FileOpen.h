// FileOpen: the Select Side dialog (103), asked before an operation that works on one
// side. The view keeps one for its whole life and opens it on the side the user is in
// (CTallowinView::AskSide).
#pragma once

#include "CDialog.h"
#include "SideId.h"

class FileOpen : public CDialog {
public:
    FileOpen();

    int m_nSide = 0; // 0 left, 1 right

    // The side m_nSide names; false when it names neither.
    bool ChosenSide(SideId& side) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

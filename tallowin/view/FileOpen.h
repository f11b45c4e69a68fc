// FileOpen: the Select Side dialog (103), asked before an operation that works on one
// side. The view keeps one for its whole life, so it opens on the side chosen last.
#pragma once

#include "CDialog.h"

class FileOpen : public CDialog {
public:
    FileOpen();

    int m_nSide = 0; // 0 left, 1 right

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// AdvancedCombo: a path box of the comparison view. Enter loads the file named in it
// into the box's side.
#pragma once

#include "CComboBox.h"
#include "ViewLink.h"

class AdvancedCombo : public CComboBox {
public:
    PathBoxLink* m_pView = nullptr; // the view that owns the box, not owned

    BOOL PreTranslateMessage(MSG* msg) override;
};

// The splitter that fills the main frame's client area around the comparison view: a
// static one-pane grid that draws the view's border flat, a sunken outer line and a
// raised inner line.
#pragma once

#include "CSplitterWnd.h"

class FlatSplitterWnd : public CSplitterWnd {
public:
    FlatSplitterWnd();

    void OnDrawSplitter(CDC* dc, ESplitType type, const RECT& rect) override;
};

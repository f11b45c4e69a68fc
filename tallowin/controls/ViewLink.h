// What the comparison view's controls tell the view they belong to: a list that the
// user scrolled, keyed or clicked has its partner follow, and a path box hands on the
// path to load. The view answers both; the controls know it only through these.
#pragma once

#include "CString.h"
#include "CWnd.h"

class ListLink {
public:
    virtual void HorzSynchro(int side, UINT code, UINT position, CWnd* scrollBar) = 0;
    virtual void VertSynchro(int side, UINT code, UINT position, CWnd* scrollBar) = 0;
    virtual void KeySynchronization(int side, UINT key) = 0;
    virtual bool MouseSynchronization(int side, UINT flags, short delta, POINT point) = 0;
    virtual bool SynchSelectionMark(int side, int row) = 0;
    // The partner takes the top row (and with marks the focus, anchor and selection)
    // of side's list.
    virtual void FollowList(int side, bool marks) = 0;

protected:
    ~ListLink() = default;
};

class PathBoxLink {
public:
    // Enter in the box with controlId: load path into its side.
    virtual bool LoadFileOnKeyPress(int controlId, CString path) = 0;

protected:
    ~PathBoxLink() = default;
};

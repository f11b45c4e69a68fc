// The routines through which the two lists keep each other in step: what the user
// does to one list (scroll bar, navigation key, wheel, click) is applied to the other.
#include "TallowinView.h"

#include "ExceptionGuard.h"

namespace {

// Side 1 (left) acts on the right list, side 2 on the left list.
ListCtrlEx* Partner(CTallowinView& view, int side)
{
    if (side == 1)
        return &view.m_RightListCtrl;
    if (side == 2)
        return &view.m_LeftListCtrl;
    return nullptr;
}

} // namespace

void CTallowinView::HorzSynchro(int side, UINT code, UINT position, CWnd* scrollBar)
{
    TW_GUARDED("CTallowinView::HorzSynchro()")
    {
        ListCtrlEx* target = Partner(*this, side);
        if (!target)
            return;
        if (code == SB_THUMBTRACK) {
            target->RouteHScroll(SB_THUMBTRACK, position, nullptr);
            target->RouteHScroll(SB_THUMBPOSITION, position, nullptr);
            target->RouteHScroll(SB_ENDSCROLL, 0, nullptr);
        } else {
            target->RouteHScroll(code, position, scrollBar);
        }
    };
}

void CTallowinView::VertSynchro(int side, UINT code, UINT position, CWnd* scrollBar)
{
    TW_GUARDED("CTallowinView::VertSynchro()")
    {
        ListCtrlEx* target = Partner(*this, side);
        if (!target)
            return;
        if (code == SB_THUMBTRACK) {
            target->RouteVScroll(SB_THUMBTRACK, position, nullptr);
            target->RouteVScroll(SB_THUMBPOSITION, position, nullptr);
            target->RouteVScroll(SB_ENDSCROLL, 0, nullptr);
        } else {
            target->RouteVScroll(code, position, scrollBar);
        }
    };
}

void CTallowinView::KeySynchronization(int side, UINT key)
{
    TW_GUARDED("CTallowinView::KeySynchronization()")
    {
        ListCtrlEx* target = Partner(*this, side);
        if (!target)
            return;
        target->RouteKeyScroll(key);
        // Each list moved by its own page and from its own marks; the list the key was
        // pressed in leads.
        switch (key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: FollowList(side, true); break;
        default: break;
        }
    };
}

bool CTallowinView::MouseSynchronization(int side, UINT flags, short delta, POINT point)
{
    return TW_GUARDED("CTallowinView::MouseSynchronization()")
    {
        if (ListCtrlEx* target = Partner(*this, side)) {
            target->RouteMouseScroll(flags, delta, point);
            FollowList(side, false);
        }
        return true;
    };
}

void CTallowinView::FollowList(int side, bool marks)
{
    TW_GUARDED("CTallowinView::FollowList()")
    {
        ListCtrlEx* partner = Partner(*this, side);
        // A list into which nothing was read takes no part.
        if (!partner || !partner->m_pView)
            return;
        ListCtrlEx& source = side == 1 ? m_LeftListCtrl : m_RightListCtrl;
        if (marks)
            partner->MarkLike(source);
        ListCtrlEx::ShowTopRowInBoth(source, *partner, source.GetTopRow());
    };
}

bool CTallowinView::SynchSelectionMark(int side, int row)
{
    return TW_GUARDED("CTallowinView::SynchSelectionMark()")
    {
        m_nNextSearchStart = row;
        m_nPrevSearchStart = row;
        // The side clicked is the one a command that asks for a side offers first.
        m_nLastListSide = side == 1 ? 0 : 1;
        ListCtrlEx& target = side == 1 ? m_RightListCtrl : m_LeftListCtrl;
        // Select All may have made the list multiple-selection: one click selects one
        // row again.
        target.ModifyStyle(0, LVS_SINGLESEL);
        target.SetNextItemState(row);
        // The keys move both lists on from the clicked row.
        target.MarkRow(row);
        return true;
    };
}

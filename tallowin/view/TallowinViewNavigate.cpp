// Stepping through the rows whose left and right texts differ, forward and backward,
// from where the last step (or a click on a row) left off.
#include "TallowinView.h"

#include "DifferenceSteps.h"
#include "ExceptionGuard.h"
#include "Report.h"

namespace {

// Row r alone selected in both lists, and scrolled to the top of both.
void SelectAndReveal(CTallowinView& view, int row)
{
    view.m_LeftListCtrl.UnSelectAll();
    view.m_RightListCtrl.UnSelectAll();
    view.m_LeftListCtrl.SetNextItemState(row);
    view.m_RightListCtrl.SetNextItemState(row);
    view.VertSynchro(1, SB_THUMBTRACK, static_cast<UINT>(row), nullptr);
    view.VertSynchro(2, SB_THUMBTRACK, static_cast<UINT>(row), nullptr);
    // The keys move both lists on from the row found; near the end one list may not
    // scroll as far as the other.
    view.m_LeftListCtrl.MarkRow(row);
    view.m_RightListCtrl.MarkRow(row);
    ListCtrlEx::ShowTopRowInBoth(view.m_LeftListCtrl, view.m_RightListCtrl, row);
}

} // namespace

bool CTallowinView::GetNextIemState(int row)
{
    return TW_GUARDED("CTallowinView::GetNextIemState()")
    {
        return !RowTextsDiffer(m_LeftListCtrl.Store().RowText(row), m_RightListCtrl.Store().RowText(row));
    };
}

bool CTallowinView::SelectNextDiffItem()
{
    return TW_GUARDED("CTallowinView::SelectNextDiffItem()")
    {
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not find next different item in this mode.",
                      "Can not find next different item in this mode. %s, Line num - %d");
            return false;
        }
        // The steps walk the rows shown; a pair of lists whose rows differences only
        // hides all is not empty.
        const int count = m_LeftListCtrl.Store().RowCount();
        if (m_LeftListCtrl.Store().Rows().empty() || m_RightListCtrl.Store().Rows().empty()) {
            TW_REPORT("Empty list control.", "Empty list control. %s, Line num - %d");
            return false;
        }
        if (m_nNextSearchStart >= count) {
            TW_REPORT("Difference not found.", "Difference not found. %s, Line num - %d");
            return false;
        }
        DifferenceStarts starts{m_nNextSearchStart, m_nPrevSearchStart};
        const int row = StepToNextDifference(starts, count, [this](int at) { return !GetNextIemState(at); });
        if (row < 0) {
            TW_REPORT("Next difference not found.", "Next difference not found. %s, Line num - %d");
            ::MessageBeep(MB_ICONEXCLAMATION);
            return false;
        }
        SelectAndReveal(*this, row);
        m_nNextSearchStart = starts.next;
        m_nPrevSearchStart = starts.previous;
        return true;
    };
}

bool CTallowinView::SelectPrevDiffItem()
{
    return TW_GUARDED("CTallowinView::SelectPrevDiffItem()")
    {
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not find previous different item in this mode.",
                      "Can not find previous different item in this mode. %s, Line num - %d");
            return false;
        }
        if (m_LeftListCtrl.Store().Rows().empty() || m_RightListCtrl.Store().Rows().empty()) {
            TW_REPORT("Empty list control.", "Empty list control. %s, Line num - %d");
            return false;
        }
        // Above row 0 (a forward step just found it): nothing is left to examine.
        if (m_nPrevSearchStart < 0) {
            TW_REPORT("Previous difference not found.", "Previous difference not found. %s, Line num - %d");
            ::MessageBeep(MB_ICONEXCLAMATION);
            return false;
        }
        DifferenceStarts starts{m_nNextSearchStart, m_nPrevSearchStart};
        const int row = StepToPreviousDifference(starts, [this](int at) { return !GetNextIemState(at); });
        if (row < 0) {
            TW_REPORT("Previous difference not found.", "Previous difference not found. %s, Line num - %d");
            return false;
        }
        SelectAndReveal(*this, row);
        m_nNextSearchStart = starts.next;
        m_nPrevSearchStart = starts.previous;
        return true;
    };
}

void CTallowinView::OnSearchNext()
{
    TW_GUARDED("CTallowinView::OnSearchNext()") { SelectNextDiffItem(); };
}

void CTallowinView::OnSearchPrev()
{
    TW_GUARDED("CTallowinView::OnSearchPrev()") { SelectPrevDiffItem(); };
}

// The clipboard commands: one row's text as shown onto the clipboard, emptying the
// clipboard, and selecting every variable row of both lists.
#include "TallowinView.h"

#include "Clipboard.h"
#include "ExceptionGuard.h"
#include "Report.h"

// Each refusal is reported here and returns false, so the side's list must have exactly one row
// selected and neither display mode may be on. Unlike a cut, the row and the side's map stay
// untouched.
bool CTallowinView::CopyItem(const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::CopyItem()")
    {
        ListCtrlEx& list = SideOf(SideOfTokenOrRight(side)).list;
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not perform copy operation in key state or only key val state",
                      "Can not perform copy operation in key state or only key val state %s, Line num - %d");
            return false;
        }
        if (list.Store().Rows().empty()) {
            TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
            return false;
        }
        // The count is settled before the row is looked up: GetNextItem gives -1 with nothing
        // selected, and with several it would find just the first.
        const UINT selected = list.GetSelectedCount();
        if (selected > 1) {
            TW_REPORT("Can not copy more than one selected item",
                      "Can not copy more than one selected item %s, Line num - %d");
            return false;
        }
        if (selected == 0) {
            TW_REPORT("No item selected.", "No item selected. %s, Line num - %d");
            return false;
        }
        // With the clipboard held by another program nothing is written, silently.
        WriteClipboardText(list.Store().RowText(list.GetNextItem(-1, LVNI_SELECTED)));
        // Also reached when the clipboard could not be written, so OnEditCopy reports no failure
        // then.
        return true;
    };
}

void CTallowinView::OnEditCopy()
{
    TW_GUARDED("CTallowinView::OnEditCopy()")
    {
        if (AskSide() != IDOK)
            return;
        SideId side;
        // A refused copy is reported twice: CopyItem gives the reason, then this line the failure.
        if (m_FileOpenDlg.ChosenSide(side) && !CopyItem(TokenOf(side)))
            TW_REPORT("Failed to copy selected item.", "Failed to copy selected item. %s, Line num - %d");
    };
}

void CTallowinView::OnEmptyClipboard()
{
    TW_GUARDED("CTallowinView::OnEmptyClipboard()") { EmptyClipboardContents(); };
}

// With two or more rows selected in a list, CopyItem, CutItem and DeleteItem refuse that list.
void CTallowinView::OnSelectAll()
{
    TW_GUARDED("CTallowinView::OnSelectAll()")
    {
        if (m_LeftListCtrl.Store().Rows().empty() || m_RightListCtrl.Store().Rows().empty()) {
            TW_REPORT("Empty list controll.", "Empty list controll. %s, Line num - %d");
            return;
        }
        // A click on a row of one list gives the other its single selection back.
        for (ListCtrlEx* list : {&m_LeftListCtrl, &m_RightListCtrl}) {
            // Under LVS_SINGLESEL each newly selected row would replace the one before, leaving
            // one selected at the end.
            list->ModifyStyle(LVS_SINGLESEL, 0);
            // Counts the rows shown: with 10 stored and 3 shown, rows 0 to 2 are visited.
            const int count = list->Store().RowCount();
            for (int row = 0; row < count; ++row) {
                if (list->Store().RowText(row) != FILLER_ROW_TEXT)
                    list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            }
        }
    };
}

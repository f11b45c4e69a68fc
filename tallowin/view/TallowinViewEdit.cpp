// Changing what the sides hold: copying the selected variable across, deleting one or
// every variable of a side, cutting one to the clipboard; and rearranging the rows:
// moving the selected row up or down, swapping the two files, reading a side again.
// What an edit does to a side's records and map is the model's (SideEdits); here the
// selection is checked, the user told, and the lists given their new rows.
#include "TallowinView.h"

#include "Clipboard.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "Report.h"
#include "SideEdits.h"
#include "SideReports.h"

#include <algorithm>

namespace {

int FirstSelected(const ListCtrlEx& list) { return list.m_hWnd ? list.GetNextItem(-1, LVNI_SELECTED) : -1; }

int SelectedCount(const ListCtrlEx& list) { return list.m_hWnd ? static_cast<int>(list.GetSelectedCount()) : 0; }

// The texts that differ between the sides, the left side's first.
constexpr SideReport kOnlyKeyAcross[2] = {
    {L"You can not send only key to left side", L"You can not send only key to left side %s, Line num - %d"},
    {L"You can not send only key to right side", L"You can not send only key to right side %s, Line num - %d"},
};
constexpr SideReport kDeleteNoneSelected[2] = {
    {L"No item is selected in left side.", L"No item is selected in left side. - %s, Line num - %d"},
    {L"No item is selected in right side.", L"No item is selected in right side - %s, Line num - %d"},
};
constexpr SideReport kDeleteMoreThanOne[2] = {
    {L"Cannot delete more than one selected item.", L"Cannot delete more than one selected item. - %s, Line num - %d"},
    {L"Can not delete more than one selected item.", L"Can not delete more than one selected item- %s, Line num - %d"},
};
constexpr SideReport kDeleteEmptyRow[2] = {
    {L"Selected item is empty", L"Selected item is empty. - %s, Line num - %d"},
    {L"Selected item is empty", L"Selected item is empty- %s, Line num - %d"},
};
constexpr SideReport kDeleteAllNothing[2] = {
    {L"No item is present in left side.", L"No item is present in left side. %s, Line num - %d"},
    {L"No item is present in right side.", L"No item is present in right side. %s, Line num - %d"},
};
constexpr SideReport kDeleteAllFailed[2] = {
    {L"Failed to delete all item.", L"Failed to delete all item- %s, Line num - %d"},
    {L"Failed to delete all item.", L"Failed to delete all item. %s, Line num - %d"},
};

} // namespace

// --- copy across

bool CTallowinView::CopyAcross(SideId to)
{
    UndoableEdit undoable(*this, to == SideId::Right ? L"Copy to Right" : L"Copy to Left");
    ListCtrlEx& source = SideOf(Other(to)).list;
    ListCtrlEx& destination = SideOf(to).list;
    if (source.Store().Rows().empty()) {
        TW_REPORT("No data found in list control", "No data found in list control %s, Line num - %d");
        return false;
    }
    const int selected = SelectedCount(source);
    if (selected == 0) {
        TW_REPORT("Please select an item", "Please select an item %s, Line num - %d");
        return false;
    }
    if (selected > 1) {
        TW_REPORT("Can not copy more than one selected item",
                  "Can not copy more than one selected item %s, Line num - %d");
        return false;
    }
    const int row = FirstSelected(source);
    CString text = source.Store().RowText(row);
    if (text == FILLER_ROW_TEXT) {
        TW_REPORT("Selected item is empty", "Selected item is empty %s, Line num - %d");
        return false;
    }
    CString name;
    if (!NameOfRow(text, name)) {
        TW_REPORT_SIDE(kOnlyKeyAcross, to);
        return false;
    }
    // The store row of the copy; past a shorter list's end (after a filter), its end.
    const int storeRow = row < destination.Store().RowCount() ? destination.Store().StoreIndex(row)
                                                              : static_cast<int>(destination.Store().Rows().size());
    CString line;
    if (!CopyVariable(source.m_SideMap, SideData{SideOf(to).records, destination.m_SideMap}, destination.Store().Rows(),
                      storeRow, name, line))
        return true;
    // The row keeps its name tag: it is coloured by the variable that was there.
    destination.Store().SetRowText(row, line);
    MarkEdited(to);
    return true;
}

bool CTallowinView::CopyToRight()
{
    return TW_GUARDED("CTallowinView::CopyToRight()") { return CopyAcross(SideId::Right); };
}

bool CTallowinView::CopyToLeft()
{
    return TW_GUARDED("CTallowinView::CopyToLeft()") { return CopyAcross(SideId::Left); };
}

// --- delete

bool CTallowinView::DeleteItem(const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::DeleteItem()")
    {
        UndoableEdit undoable(*this, L"Delete", kUndoRows | kUndoMap);
        const SideId sideId = SideOfTokenOrRight(side);
        ListCtrlEx& list = SideOf(sideId).list;

        // In a display mode the rows hold names or values, not the variables: what a
        // delete would take away is not what the user sees, so it is refused as a cut is.
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not perform delete operation in key state or only key val state",
                      "Can not perform delete operation in key state or only key val state %s, Line num - %d");
            return false;
        }
        const int selected = SelectedCount(list);
        if (selected == 0) {
            TW_REPORT_SIDE(kDeleteNoneSelected, sideId);
            return false;
        }
        if (selected > 1) {
            TW_REPORT_SIDE(kDeleteMoreThanOne, sideId);
            return false;
        }
        const int row = FirstSelected(list);
        CString text = list.Store().RowText(row);
        if (text == FILLER_ROW_TEXT) {
            TW_REPORT_SIDE(kDeleteEmptyRow, sideId);
            return false;
        }
        list.Store().DeleteRow(row);
        // The row opposite is left as it is: with rows left on this side the comparison
        // lays both lists out again, and with none it does not run, when a filler there
        // would hide the other side's variable from the list and from its next save.
        TakeOutVariable(list.m_SideMap, text);
        MarkEdited(sideId);
        CompareFile(side);
        return true;
    };
}

void CTallowinView::DeleteSelectedItem()
{
    TW_GUARDED("CTallowinView::DeleteSelectedItem()")
    {
        if (AskSide() != IDOK)
            return;
        SideId side;
        if (m_FileOpenDlg.ChosenSide(side) && !DeleteItem(TokenOf(side)))
            TW_REPORT("Failed to delete selected item.",
                      "Failed to delete selected item : File name - %s, Line num - %d");
    };
}

bool CTallowinView::DeleteAllFromSpecifiedSide(const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::DeleteAllFromSpecifiedSide()")
    {
        UndoableEdit undoable(*this, L"Delete All", kUndoRows | kUndoMap);
        const SideId sideId = SideOfTokenOrRight(side);
        ListCtrlEx& list = SideOf(sideId).list;
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not perform delete operation in key state or only key val state",
                      "Can not perform delete operation in key state or only key val state %s, Line num - %d");
            return false;
        }
        if (list.Store().Rows().empty()) {
            TW_REPORT_SIDE(kDeleteAllNothing, sideId);
            return false;
        }
        TakeOutAllVariables(list.m_SideMap);
        MarkEdited(sideId);
        CompareFile(side);
        return true;
    };
}

bool CTallowinView::DeleteAllItem()
{
    return TW_GUARDED("CTallowinView::DeleteAllItem()")
    {
        if (AskSide() != IDOK)
            return false;
        SideId side;
        if (m_FileOpenDlg.ChosenSide(side) && !DeleteAllFromSpecifiedSide(TokenOf(side))) {
            TW_REPORT_SIDE(kDeleteAllFailed, side);
            return false;
        }
        return true;
    };
}

// --- cut

bool CTallowinView::CutItem(const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::CutItem()")
    {
        UndoableEdit undoable(*this, L"Cut", kUndoRows | kUndoMap);
        const SideId sideId = SideOfTokenOrRight(side);
        ListCtrlEx& list = SideOf(sideId).list;
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not perform cut operation in key state or only key val state",
                      "Can not perform cut operation in key state or only key val state %s, Line num - %d");
            return false;
        }
        if (list.Store().Rows().empty()) {
            TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
            return false;
        }
        const int selected = SelectedCount(list);
        if (selected > 1) {
            TW_REPORT("Can not cut more than one selected item",
                      "Can not cut more than one selected item %s, Line num - %d");
            return false;
        }
        if (selected == 0) {
            TW_REPORT("No item selected.", "No item selected. %s, Line num - %d");
            return false;
        }
        CString text = list.Store().RowText(FirstSelected(list));
        // Another program holding the clipboard: the variable stays, and nobody is told.
        if (!WriteClipboardText(text))
            return true;
        if (TakeOutVariable(list.m_SideMap, text)) {
            MarkEdited(sideId);
            CompareFile(side);
        }
        return true;
    };
}

bool CTallowinView::CutSelectedItem()
{
    return TW_GUARDED("CTallowinView::CutSelectedItem()")
    {
        if (AskSide() != IDOK)
            return false;
        SideId side;
        if (m_FileOpenDlg.ChosenSide(side) && !CutItem(TokenOf(side))) {
            TW_REPORT("Failed to cut selected item.", "Failed to cut selected item. %s, Line num - %d");
            return false;
        }
        return true;
    };
}

// --- move up and down

bool CTallowinView::MoveSelectedRows(int step)
{
    UndoableEdit undoable(*this, step > 0 ? L"Move Down" : L"Move Up", kUndoRows | kUndoRecords);
    if (m_bKeyOnly || m_bValueOnly) {
        TW_REPORT("Operation can not be performed at this state.",
                  "Operation can not be performed at this state. %s, Line num - %d");
        return false;
    }
    if (m_LeftListCtrl.Store().Rows().empty() || m_RightListCtrl.Store().Rows().empty()) {
        if (step > 0)
            TW_REPORT(" Need data in both list control. Otherwise operation can not be perform.",
                      "Need data in both list control. Otherwise operation can not be perform. %s, Line num - %d");
        else
            TW_REPORT(" Need data in both list control. Otherwise operation can not be perform.",
                      "Need data in both list control. Otherwise operation can not be perform.. %s, Line num - %d");
        return false;
    }
    for (ListCtrlEx* list : {&m_LeftListCtrl, &m_RightListCtrl}) {
        const int row = FirstSelected(*list);
        if (row < 0)
            continue;
        const int target = MoveTarget(row, list->Store().RowCount(), step);
        if (target < 0 && step > 0) {
            TW_REPORT("Sorry. Can not move to down.", "Sorry. Can not move to down. %s, Line num - %d");
            return false;
        }
        if (target < 0) {
            TW_REPORT("Sorry. Can not move to up.", "Sorry. Can not move to up.. %s, Line num - %d");
            return false;
        }
        // Only the texts change places: the name tags, and so the colours, stay.
        CString moving = list->Store().RowText(row);
        list->Store().SetRowText(row, list->Store().RowText(target));
        list->Store().SetRowText(target, moving);
        FollowMove(list->Store().Rows(),
                   SideData{list == &m_LeftListCtrl ? m_LeftRecordList : m_RightRecordList, list->m_SideMap},
                   list->Store().StoreIndex(std::min(row, target)), list->Store().StoreIndex(std::max(row, target)),
                   step > 0);
        if (list->GetStyle() & LVS_SINGLESEL)
            list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        MarkEdited(list == &m_LeftListCtrl ? SideId::Left : SideId::Right);
    }
    return true;
}

bool CTallowinView::OnMoveToUp()
{
    return TW_GUARDED("CTallowinView::OnMoveToUp()") { return MoveSelectedRows(-1); };
}

bool CTallowinView::OnMoveToDown()
{
    return TW_GUARDED("CTallowinView::OnMoveToDown()") { return MoveSelectedRows(1); };
}

// --- swap and refresh

bool CTallowinView::SwapFiles()
{
    return TW_GUARDED("CTallowinView::SwapFiles()")
    {
        if (m_LeftListCtrl.Store().Rows().empty() && m_RightListCtrl.Store().Rows().empty()) {
            TW_REPORT("No data for swaping.", "No data for swaping. %s, Line num - %d");
            return false;
        }
        UndoableEdit undoable(*this, L"Swap", kUndoAll, true);
        // Both sides are read again from their files: their edits would be lost.
        if (!OfferToSaveAllEdits())
            return false;
        // Both files are read again from disk, not exchanged in memory; the lists keep
        // the top row of before the first read, not of between the two.
        ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
        CString leftPath = m_strLeftPath;
        CString rightPath = m_strRightPath;
        m_LeftCombo.SetWindowText(rightPath);
        m_RightCombo.SetWindowText(leftPath);
        if (!LoadFileOnLeftSide()) {
            TW_REPORT("Failed to load file on left side", "Failed to load file on left side %s, Line num - %d");
            return false;
        }
        if (!LoadFileOnRightSide()) {
            TW_REPORT("Failed to load file on right side", "Failed to load file on right side %s, Line num - %d");
            return false;
        }
        return true;
    };
}

bool CTallowinView::RefreshLeftFile()
{
    return TW_GUARDED("CTallowinView::RefreshLeftFile()")
    {
        if (!ReadFileForFirstSide(m_strLeftPath)) {
            TW_REPORT("Failed to load file on left side", "Failed to load file on left side %s, Line num - %d");
            return false;
        }
        return true;
    };
}

bool CTallowinView::RefreshRightFile()
{
    return TW_GUARDED("CTallowinView::RefreshRightFile()")
    {
        if (!ReadFileForSecSide(m_strRightPath)) {
            TW_REPORT("Failed to load file on right side", "Failed to load file on right side %s, Line num - %d");
            return false;
        }
        return true;
    };
}

bool CTallowinView::RefreshFiles()
{
    return TW_GUARDED("CTallowinView::RefreshFiles()")
    {
        // Even a cancelled refresh leaves the display modes.
        m_bKeyOnly = false;
        m_bValueOnly = false;
        if (AskSide() != IDOK)
            return false;
        SideId side;
        if (!m_FileOpenDlg.ChosenSide(side) || !OfferToSaveEdits(side))
            return false;
        return side == SideId::Left ? RefreshLeftFile() : RefreshRightFile();
    };
}

// --- edits not saved yet

void CTallowinView::MarkEdited(SideId side)
{
    m_SideVersion[side == SideId::Left ? 0 : 1] = ++m_LastVersion;
    (side == SideId::Left ? m_bLeftEdited : m_bRightEdited) = true;
}

bool CTallowinView::OfferToSaveEdits(SideId side)
{
    if (!IsEdited(side))
        return true;
    int answer = AfxMessageBox(side == SideId::Left ? L"The left side has changes that are not saved. Save them?"
                                                    : L"The right side has changes that are not saved. Save them?",
                               MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL || answer == 0)
        return false;
    if (answer == IDYES) {
        // A save that was cancelled or failed keeps the edits, and what would lose them.
        bool saved = side == SideId::Left ? PrepareLeftItemForSave() : PrepareRightItemForSave();
        return saved && !IsEdited(side);
    }
    MarkSaved(side);
    return true;
}

bool CTallowinView::OfferToSaveAllEdits() { return OfferToSaveEdits(SideId::Left) && OfferToSaveEdits(SideId::Right); }

// --- the menu's and toolbar's handlers

void CTallowinView::OnEditCopyRight()
{
    TW_GUARDED("CTallowinView::OnEditCopyRight()") { CopyToRight(); };
}

void CTallowinView::OnEditCopyToLeft()
{
    TW_GUARDED("CTallowinView::OnEditCopyToLeft()") { OnCopyToLeft(); };
}

void CTallowinView::OnEditDeleteSelItem()
{
    TW_GUARDED("CTallowinView::OnEditDeleteSelItem()") { OnDeleteSelectedItem(); };
}

void CTallowinView::OnEditDeleteAll()
{
    TW_GUARDED("CTallowinView::OnEditDeleteAll()") { OnDeleteAll(); };
}

void CTallowinView::OnEditCut()
{
    TW_GUARDED("CTallowinView::OnEditCut()") { OnCut(); };
}

void CTallowinView::OnOptionSwap()
{
    TW_GUARDED("CTallowinView::OnOptionSwap()") { OnSwapSide(); };
}

void CTallowinView::OnOptionRefresh()
{
    TW_GUARDED("CTallowinView::OnOptionRefresh()") { OnRefresh(); };
}

// Changing what the sides hold: copying the selected variable across, deleting one or
// every variable of a side, cutting one to the clipboard; and rearranging the rows:
// moving the selected row up or down, swapping the two files, reading a side again.
#include "TallowinView.h"

#include "Clipboard.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "Report.h"
#include "SideReports.h"

#include <algorithm>
#include <vector>

namespace {

int FirstSelected(const ListCtrlEx& list) { return list.m_hWnd ? list.GetNextItem(-1, LVNI_SELECTED) : -1; }

int SelectedCount(const ListCtrlEx& list) { return list.m_hWnd ? static_cast<int>(list.GetSelectedCount()) : 0; }

// The side's record behind a row: the record list holds a side's lines in the order a
// rebuild lays them out, and the n-th row showing a name stands for the n-th line of
// that name. Null for a filler, a row without "=" or a name the side no longer holds.
POSITION RecordOfRow(const ListCtrlEx& list, const RECORD_LIST_t& records, int row)
{
    const std::vector<ListCtrlEx::Row>& rows = list.Store().Rows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return nullptr;
    const CString& text = rows[row].text;
    CString name;
    if (text == FILLER_ROW_TEXT || !NameOfRow(text, name))
        return nullptr;
    if (!list.m_SideMap.PLookup(name))
        return nullptr;
    int occurrence = 0;
    for (int above = 0; above <= row; ++above) {
        CString shownName;
        if (NameOfRow(rows[above].text, shownName) && SameName(shownName.View(), name.View()))
            ++occurrence;
    }
    POSITION found = nullptr;
    for (POSITION at = records.GetHeadPosition(); at && occurrence > 0;) {
        POSITION here = at;
        if (SameName(records.GetNext(at).name.View(), name.View())) {
            found = here;
            --occurrence;
        }
    }
    return found;
}

// A variable copied into row of a side becomes that side's own: in its map (done by the
// caller) and in its record list, so the next rebuild shows it and a save writes it.
// A name the side had keeps its place and takes the copied line; a new one goes after
// the line of the nearest row above that holds one of the side's variables. Lines of a
// name the side no longer holds (deleted or cut) would come back beside the copy.
void TakeIntoRecords(const ListCtrlEx& list, RECORD_LIST_t& records, int row, const FILE_INFO_t& copy, bool hadName)
{
    if (hadName) {
        // The map holds the first line of a name.
        for (POSITION at = records.GetHeadPosition(); at;) {
            POSITION here = at;
            if (SameName(records.GetNext(at).name.View(), copy.name.View())) {
                records.SetAt(here, copy);
                return;
            }
        }
    }
    for (POSITION at = records.GetHeadPosition(); at;) {
        POSITION here = at;
        if (SameName(records.GetNext(at).name.View(), copy.name.View()))
            records.RemoveAt(here);
    }
    int above = std::min(row, static_cast<int>(list.Store().Rows().size()));
    POSITION after = nullptr;
    while (!after && --above >= 0)
        after = RecordOfRow(list, records, above);
    if (after)
        records.InsertAfter(after, copy);
    else
        records.AddHead(copy);
}

// After a move has exchanged the texts of store rows upper and lower (next to each
// other among the rows shown), the side's records follow it, so the next rebuild
// keeps the order and a save writes it. The moved line goes just past the other one
// when it is not there already; a move past a filler, or past another line of the
// same name, leaves the records as they are.
void FollowMove(const ListCtrlEx& list, RECORD_LIST_t& records, int upper, int lower, bool movedDown)
{
    POSITION top = RecordOfRow(list, records, upper);
    POSITION bottom = RecordOfRow(list, records, lower);
    if (!top || !bottom)
        return;
    const CString topName = records.GetAt(top).name;
    const CString bottomName = records.GetAt(bottom).name;
    if (SameName(topName.View(), bottomName.View()))
        return;
    // Is the line of the lower row before the line of the upper one, as the rows were?
    POSITION moved = movedDown ? bottom : top;
    const CString& movedName = movedDown ? bottomName : topName;
    POSITION at = bottom;
    records.GetNext(at);
    for (; at && at != top; records.GetNext(at)) {
        if (SameName(records.GetAt(at).name.View(), movedName.View()))
            return;
    }
    if (!at)
        return;
    FILE_INFO_t line = records.GetAt(moved);
    records.RemoveAt(moved);
    if (movedDown)
        records.InsertAfter(top, line);
    else
        records.InsertBefore(bottom, line);
}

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
    FILE_INFO_t record;
    if (!source.m_SideMap.Lookup(name, record))
        return true;

    // The row keeps its name tag: it is coloured by the variable that was there.
    destination.Store().SetRowText(row, record.line);
    FILE_INFO_t copy = record;
    copy.state = ROW_STATE_SAME;
    const bool hadName = destination.m_SideMap.PLookup(name) != nullptr;
    // The store row of the copy; past a shorter list's end (after a filter), its end.
    const int storeRow = row < destination.Store().RowCount() ? destination.Store().StoreIndex(row)
                                                              : static_cast<int>(destination.Store().Rows().size());
    TakeIntoRecords(destination, SideOf(to).records, storeRow, copy, hadName);
    destination.m_SideMap.SetAt(name, copy);
    record.state = ROW_STATE_SAME;
    source.m_SideMap.SetAt(name, record);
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
        CString name;
        if (NameOfRow(text, name))
            list.m_SideMap.RemoveKey(name);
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
        list.m_SideMap.RemoveAll();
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
        CString name;
        if (NameOfRow(text, name)) {
            list.m_SideMap.RemoveKey(name);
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
        if (step > 0 && row == list->Store().RowCount() - 1) {
            TW_REPORT("Sorry. Can not move to down.", "Sorry. Can not move to down. %s, Line num - %d");
            return false;
        }
        if (step < 0 && row == 0) {
            TW_REPORT("Sorry. Can not move to up.", "Sorry. Can not move to up.. %s, Line num - %d");
            return false;
        }
        // Only the texts change places: the name tags, and so the colours, stay.
        const int target = row + step;
        CString moving = list->Store().RowText(row);
        list->Store().SetRowText(row, list->Store().RowText(target));
        list->Store().SetRowText(target, moving);
        FollowMove(*list, list == &m_LeftListCtrl ? m_LeftRecordList : m_RightRecordList,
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

void CTallowinView::MarkEdited(SideId side) { (side == SideId::Left ? m_bLeftEdited : m_bRightEdited) = true; }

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
    (side == SideId::Left ? m_bLeftEdited : m_bRightEdited) = false;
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

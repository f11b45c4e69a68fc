/*
 * Writes one side of the view to a file or to an environment key of the registry. A SaveSide is
 * bound to a side first, through pointers to the view's own members. SaveWholeSide then collects
 * the shown rows and, depending on the display mode and the choice in the confirmation dialog,
 * goes on to a snapshot file, the listing or a key. UpdateRegForSelItem writes a single variable
 * and runs its own checks. In each path the questions and refusals come before the write, and the
 * side is marked saved only after a whole-side write has succeeded.
 */
#include "SaveSide.h"

#include "Dunmarrow.h"
#include "EnvironmentChange.h"
#include "EnvironmentStore.h"
#include "ErrorNotifier.h"
#include "ExceptionGuard.h"
#include "ListingFile.h"
#include "ModalHost.h"
#include "ModulePath.h"
#include "RegistrySnapshot.h"
#include "SaftyMode.h"
#include "SaveVariable.h"
#include "RegistryTypes.h"
#include "SetListing.h"
#include "SideReports.h"
#include "TallowinView.h"
#include "VariableRule.h"

namespace {

// Re-enables the side's save button on every way out of a whole-side save.
class DisabledWhileSaving {
public:
    // Holds a reference, so the button must outlive this object. The destructor enables the button
    // whatever state it had before, and it also runs when an exception unwinds the save.
    explicit DisabledWhileSaving(CButton& button) : button_(button) { button_.EnableWindow(FALSE); }
    ~DisabledWhileSaving() { button_.EnableWindow(TRUE); }
    DisabledWhileSaving(const DisabledWhileSaving&) = delete;
    DisabledWhileSaving& operator=(const DisabledWhileSaving&) = delete;

private:
    CButton& button_;
};

CString SnapshotPath(const wchar_t* prefix)
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // The file goes into the program's folder, under a name made from the prefix and the local
    // time.
    return GetModuleFolder() + L"\\" + TimeStampedFileName(prefix, now);
}

// The texts that differ between the sides, the left side's first. A null log format:
// that side only notifies.
const wchar_t* const kSaveGuards[2] = {L"CTallowinView::PrepareLeftItemForSave()",
                                       L"CTallowinView::PrepareRightItemForSave()"};
constexpr SideReport kCancelled[2] = {
    {L"Cancelled....", L"Cancelled.... - %s, Line num - %d"},
    {L"Cancelled...", L"Cancelled.... - %s, Line num - %d"},
};
constexpr SideReport kRegistryUpdated[2] = {
    {L"Registry updated successfully", L"Registry updated successfully - %s, Line num - %d"},
    {L"Registry updated successfully", nullptr},
};
constexpr SideReport kSnapshotWritten[2] = {
    {L"File updated successfully", nullptr},
    {L"File updated successfully", L"File updated successfully - %s, Line num - %d"},
};
constexpr SideReport kMoreThanOneSelected[2] = {
    {L"You cannot save more than one selected item.", nullptr},
    {L"You cannot save more than one selected item.",
     L"You cannot save more than one selected item.  - %s, Line num - %d"},
};
constexpr SideReport kNoneSelected[2] = {
    {L"No item is selected in left side", L"No item is selected in left side - %s, Line num - %d"},
    {L"No item is selected in right side", L"No item is selected in right side  - %s, Line num - %d"},
};
constexpr SideReport kNotInMap[2] = {
    {L"Selected item is not found in internal Map.",
     L"Selected item is not found in internal Map.. - %s, Line num - %d"},
    {L"Selected item is not found in internal Map.",
     L"Selected item is not found in internal Map. - %s, Line num - %d"},
};
constexpr SideReport kRegistryNotOpened[2] = {
    {L"Failed to open registry.", L"Failed to open registry.  - %s, Line num - %d"},
    {L"Failed to open registry.", L"Failed to open registry.. - %s, Line num - %d"},
};
constexpr SideReport kUnidentifiedLocation[2] = {
    {L"Variable is in unidentified location.", L"Variable is in unidentified location.. - %s, Line num - %d"},
    {L"Variable is in unidentified location.", L"Variable is in unidentified location. - %s, Line num - %d"},
};
constexpr SideReport kNothingOnSide[2] = {
    {L"No item present in left side", L"No item present in left side - %s, Line num - %d"},
    {L"No item present in right side", L"No item present in right side - %s, Line num - %d"},
};

} // namespace

SaveSide::SaveSide(CTallowinView& view, SideId side) : m_view(view) { Select(side); }

SaveSide::SaveSide(CTallowinView& view, const wchar_t* side) : m_view(view)
{
    // When the token names no side, m_pList stays null. IsSide is then false and the public
    // operations return before they touch another pointer.
    SideId chosen;
    if (SideOfToken(side, chosen))
        Select(chosen);
}

void SaveSide::Select(SideId side)
{
    const bool left = side == SideId::Left;
    m_side = side;
    // These point into the view rather than at copies, so clearing the unshown lines or stamping
    // the listing after a save changes the view's own state. The view must outlive this object.
    m_pList = left ? &m_view.m_LeftListCtrl : &m_view.m_RightListCtrl;
    m_pPath = left ? &m_view.m_strLeftPath : &m_view.m_strRightPath;
    m_pListing = left ? &m_view.m_LeftListing : &m_view.m_RightListing;
    m_pSaveButton = left ? &m_view.m_SaveLeftButton : &m_view.m_SaveRightButton;
}

void SaveSide::CollectRows(CStringArray& rows) const
{
    rows.RemoveAll();
    for (const ListCtrlEx::Row& row : m_pList->Store().Rows()) {
        // Filler rows only keep the two lists aligned and stand for no variable, so they must not
        // reach a file or the registry.
        if (row.text != FILLER_ROW_TEXT)
            rows.Add(row.text);
    }
}

bool SaveSide::SaveWholeSide(SaveVariable& confirmation, SaftyMode* safety)
{
    if (!IsSide())
        return false;
    // The guard is given the name of the side's own save routine, so a failure is attributed to
    // the left or the right save although both share this code.
    return ExceptionGuard(BySide(kSaveGuards, m_side), __FILE__, __LINE__) = [&]() {
        return SaveWholeSideGuarded(confirmation, safety);
    };
}

bool SaveSide::SaveWholeSideGuarded(SaveVariable& confirmation, SaftyMode* safety)
{
    if (m_pList->Store().Rows().empty()) {
        TW_REPORT("List contain no data", "List contain no data - %s, Line num - %d");
        return false;
    }
    CStringArray rows;
    CollectRows(rows);
    // In these modes a row shows only a name or only a value, which is not enough to rebuild a
    // listing or a key. The rows go to a separate snapshot file instead, with no confirmation
    // dialog.
    if (m_view.m_bKeyOnly || m_view.m_bValueOnly)
        return WriteSnapshot(rows);

    // Created before the dialog opens and held until the chosen save returns, so the side's button
    // cannot start a second save meanwhile.
    DisabledWhileSaving disabled(*m_pSaveButton);
    if (confirmation.DoModal() != IDOK)
        return false;
    switch (confirmation.m_nSaveOption) {
    case SaveVariable::SAVE_TO_FILE: return SaveToFile(confirmation, rows);
    case SaveVariable::SAVE_TO_REGISTRY: return SaveToRegistry(confirmation, safety, rows, EnvironmentScope::System);
    case SaveVariable::SAVE_TO_USER_REGISTRY: return SaveToRegistry(confirmation, safety, rows, EnvironmentScope::User);
    case SaveVariable::SAVE_CANCELLED: ReportCancelled(); return false;
    default: return false;
    }
}

void SaveSide::ReportCancelled() { TW_REPORT_SIDE(kCancelled, m_side); }

// Asks up to two separate questions, and a No to either stops the update. Both have No as the
// default button, so pressing Enter by habit does not overwrite the file.
bool SaveSide::ConfirmFileUpdate()
{
    const UINT question = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    if (m_pListing->unshownLines > 0) {
        CString text;
        text.Format(L"The file has %d line(s) that updating it removes or changes, the first: %s. Do you want to "
                    L"continue?",
                    m_pListing->unshownLines, m_pListing->firstUnshown.GetString());
        if (AfxMessageBox(text, question) != IDYES)
            return false;
    }
    // The message box is the second operand of the &&, so it appears only when the file on disk
    // has changed. An unchanged file passes without a question.
    if (m_pListing->ChangedOnDisk(*m_pPath) &&
        AfxMessageBox(L"The file has been changed since it was loaded. Updating the file overwrites that change. "
                      L"Do you want to continue?",
                      question) != IDYES)
        return false;
    return true;
}

bool SaveSide::SaveToFile(SaveVariable& confirmation, const CStringArray& rows)
{
    // A side read from another form would be written over it as a `set` listing.
    switch (m_pListing->form) {
    case ListingForm::RegistryExport:
        TW_REPORT("The file is a registry export, which Update file does not write. Save the side into the registry "
                  "or compare it with a listing.",
                  "The file is a registry export, which Update file does not write. - %s, Line num - %d");
        return false;
    case ListingForm::PowerShellCsv:
        TW_REPORT("The file is a PowerShell CSV, which Update file does not write. Save the side into the registry "
                  "or compare it with a listing.",
                  "The file is a PowerShell CSV, which Update file does not write. - %s, Line num - %d");
        return false;
    case ListingForm::OsqueryResults:
        TW_REPORT("The file holds osquery results, which Update file does not write. Save the side into the registry "
                  "or compare it with a listing.",
                  "The file holds osquery results, which Update file does not write. - %s, Line num - %d");
        return false;
    default: break;
    }
    if (!ConfirmFileUpdate()) {
        ReportCancelled();
        return false;
    }
    // The encoding and layout recorded for the side's file are passed along with the rows, so the
    // update can keep to the form the file was read in. The side map supplies the records behind
    // the row texts.
    if (!confirmation.UpdateFile(*m_pPath, rows, &m_pList->m_SideMap, m_pListing->encoding, m_pListing->layout)) {
        TW_REPORT("File updation failed", "File updation failed - %s, Line num - %d");
        return false;
    }
    // The file now holds what the side shows.
    m_pListing->unshownLines = 0;
    m_pListing->firstUnshown.Empty();
    // Stamped only after the write, so that the next check for a changed file starts from this
    // save and does not take it for someone else's change.
    m_pListing->Stamp(*m_pPath);
    m_view.MarkSaved(m_side);
    TW_REPORT("File updated successfully", "File updated successfully - %s, Line num - %d");
    return true;
}

// Works out what the key has and the side lacks. It collects the record names behind the rows,
// then lets ValuesNotHeld compare them with the values read from the key. It only fills removals;
// nothing is deleted here. A key that cannot be read gives false, which is different from true
// with an empty list.
bool SaveSide::ValuesToRemove(EnvironmentScope scope, const CStringArray& rows, CStringArray& removals) const
{
    removals.RemoveAll();
    std::vector<RegistryValue> key;
    if (EnvironmentStore::ReadValues(scope, key) != ERROR_SUCCESS) {
        TW_REPORT("Failed to open registry", "Failed to open registry - %s, Line num - %d");
        return false;
    }
    std::vector<CString> held;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        int equals = NameLength(rows[i]);
        FILE_INFO_t record;
        // The part of the row before the equals sign is the map's key: for "TEMP=C:\Temp" the
        // length is 4 and the lookup uses "TEMP". The name kept is the record's, not the one cut
        // from the row.
        if (equals > 0 && m_pList->m_SideMap.Lookup(rows[i].Left(equals), record))
            held.push_back(record.name);
    }
    for (const CString& name : ValuesNotHeld(key, held))
        removals.Add(name);
    return true;
}

bool SaveSide::ConfirmRemovals(EnvironmentScope scope, const CStringArray& removals)
{
    // The first names tell the user what goes; the count says how much.
    const INT_PTR named = 20;
    CString names;
    for (INT_PTR i = 0; i < removals.GetSize() && i < named; ++i) {
        if (i > 0)
            names += L", ";
        names += removals[i];
    }
    // With 23 removals the text lists 20 names and ends in ", ...", while the count in the
    // question still says 23. With exactly 20 nothing is appended.
    if (removals.GetSize() > named)
        names += L", ...";
    CString text;
    text.Format(L"%d variable(s) of %s that this side does not hold will be removed: %s. Do you want to continue?",
                static_cast<int>(removals.GetSize()), EnvironmentStore::KeyPath(scope), names.GetString());
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool SaveSide::SaveToRegistry(SaveVariable& confirmation, SaftyMode* safety, const CStringArray& rows,
                              EnvironmentScope scope)
{
    // Read before the warning is shown, so a change made to the setting meanwhile does not affect
    // this save. Without safety settings no restart is offered.
    bool restart = safety ? safety->m_bRestartAfterUpdate : false;
    if (!RegistryWarningAccepted(safety))
        return false;
    CStringArray removals;
    // Without this option removals stays empty and no second question is asked. With it, an
    // unreadable key or a No ends the save while the key is still untouched.
    if (confirmation.m_bRemoveUnheld) {
        if (!ValuesToRemove(scope, rows, removals))
            return false;
        if (removals.GetSize() > 0 && !ConfirmRemovals(scope, removals))
            return false;
    }
    // Comes after the last question, so a declined save does not get this far, and before the
    // first write, so the snapshot holds the key's earlier state. If it fails, nothing is written.
    if (!SnapshotBeforeWrite(scope))
        return false;
    if (!confirmation.SaveAllVariablesToregistry(rows, &m_pList->m_SideMap, scope == EnvironmentScope::User,
                                                 &removals)) {
        TW_REPORT("Failed to Save", "Failed to Save - %s, Line num - %d");
        return false;
    }
    // Sent once after the whole save rather than for each variable, and not at all when the save
    // failed.
    BroadcastEnvironmentChange();
    m_view.MarkSaved(m_side);
    TW_REPORT_SIDE(kRegistryUpdated, m_side);
    // A save can succeed and still have left out some variables. Those are reported after the
    // success message, with their count and the first of them.
    const NOT_WRITTEN_t& notWritten = confirmation.GetNotWritten();
    if (notWritten.count > 0)
        TW_REPORT_TEXT(NotWrittenSummary(notWritten.count, notWritten.first));
    if (restart && safety &&
        AfxMessageBox(L"Registry updated successfully. To complete updation system need to be Restart.",
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        safety->RestartSystem();
    return true;
}

// Writes the rows as shown, one per line, in the encoding of the side's file. A single row that
// the encoding cannot express abandons the whole file, and the message names that row.
bool SaveSide::WriteSnapshot(const CStringArray& rows)
{
    // If both modes were set, the name-only prefix would win.
    CString path = SnapshotPath(m_view.m_bKeyOnly ? L"KeyVar_" : L"KeyVarVal_");
    ListingWriter file(m_pListing->encoding);
    if (!file.Open(path)) {
        TW_REPORT("Failed to create file.", "Failed to create file. - %s, Line num - %d");
        return false;
    }
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        if (file.WriteLine(rows[i]))
            continue;
        // A snapshot with "?" in place of the text would not show what the side shows.
        file.Abort();
        CString message;
        message.Format(L"\"%s\" can not be written in the file's encoding. Snapshot file is not written.",
                       rows[i].GetString());
        TW_REPORT_TEXT(message);
        return false;
    }
    // Closing can fail as well, so success is reported only after it.
    if (!file.Close()) {
        TW_REPORT("Failed to create file.", "Failed to create file. - %s, Line num - %d");
        return false;
    }
    TW_REPORT_SIDE(kSnapshotWritten, m_side);
    return true;
}

// Writes the one selected variable into the System key, with the value from the side map rather
// than from the row's text. Each check returns before the write, so a refusal leaves the registry
// as it was. The side is not marked saved, because its other rows may still hold edits.
bool SaveSide::UpdateRegForSelItem()
{
    if (!IsSide())
        return false;
    return TW_GUARDED("CTallowinView::UpdateRegForSelItem()")
    {
        UINT selected = m_pList->GetSelectedCount();
        if (selected >= 2) {
            TW_REPORT_SIDE(kMoreThanOneSelected, m_side);
            return false;
        }
        if (selected == 0) {
            TW_REPORT_SIDE(kNoneSelected, m_side);
            return false;
        }
        // The search starts at -1, which means before the first row, and exactly one row is
        // selected here, so it finds that row.
        CString text = m_pList->Store().RowText(m_pList->GetNextItem(-1, LVNI_SELECTED));
        CString name;
        if (!NameOfRow(text, name)) {
            TW_REPORT("Selected item is not a valied item.", "Selected item is not a valied item. - %s, Line num - %d");
            return false;
        }
        FILE_INFO_t record;
        if (!m_pList->m_SideMap.Lookup(name, record)) {
            TW_REPORT_SIDE(kNotInMap, m_side);
            return false;
        }
        CString current;
        DWORD type = REG_NONE;
        // The current value is read for its type, which decides below how the new text is stored
        // and whether it may replace what is there. A key that cannot be opened is reported apart
        // from the other results.
        EnvironmentStore::ReadResult read = EnvironmentStore::Read(EnvironmentScope::System, name, current, type);
        if (read == EnvironmentStore::KEY_NOT_OPENED) {
            TW_REPORT_SIDE(kRegistryNotOpened, m_side);
            return false;
        }
        EnvironmentStore::WriteKey key;
        if (!key.Open(EnvironmentScope::System)) {
            TW_REPORT("Failed to open registry.", "Failed to open registry.. - %s, Line num - %d");
            return false;
        }
        DWORD typeToWrite = EnvironmentStore::TypeToWrite(read, type);
        // Value names ignore case, so "PATH" would overwrite the protected "Path".
        if (IsInSkipListNoCase(name)) {
            TW_REPORT_SIDE(kUnidentifiedLocation, m_side);
            return false;
        }
        // An empty name would be the key's default value.
        VariableRefusal refusal = RefusalOf(name, record.value);
        if (refusal != VariableRefusal::None) {
            TW_REPORT_TEXT(RefusalText(refusal, name));
            return false;
        }
        // A value of a type that is not text would become a string.
        if (!EnvironmentStore::TakesText(read, type)) {
            TW_REPORT_TEXT(NotTextReason(name, type));
            return false;
        }
        // Placed after all the refusals, so the registry preparations are made only for a variable
        // that may be written.
        if (!ReadyToWriteRegistry(EnvironmentScope::System, m_view.m_pSaftyMode))
            return false;
        if (key.Write(name, record.value, typeToWrite) != ERROR_SUCCESS) {
            ErrorNotifier::NotifyError(CString(L"Failed to update registry."));
            return false;
        }
        // Running programs learn of the change only through this broadcast, so it follows a
        // successful write.
        BroadcastEnvironmentChange();
        ErrorNotifier::NotifyError(CString(L"Successfully updated registry."));
        return true;
    };
}

bool SaveSide::SaveSelected(CTallowinView& view)
{
    return TW_GUARDED("CTallowinView::SaveSelected()")
    {
        if (view.AskSide() != IDOK)
            return false;
        // Any choice but the left one is the right side.
        SideId side = view.m_FileOpenDlg.m_nSide == 0 ? SideId::Left : SideId::Right;
        // Checked here so that an empty side gets its own message. UpdateRegForSelItem would find
        // a selection count of 0 and report that no item is selected.
        if ((side == SideId::Left ? view.m_LeftListCtrl : view.m_RightListCtrl).Store().Rows().empty()) {
            TW_REPORT_SIDE(kNothingOnSide, side);
            return false;
        }
        return SaveSide(view, side).UpdateRegForSelItem();
    };
}

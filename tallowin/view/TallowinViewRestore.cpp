// Restoring an environment key from one of its backups: File > "Restore Registry
// Snapshot..." opens a snapshot as a comparison (the snapshot on the left, the key as
// it is now on the right), and File > "Restore" writes the key back to it.
#include "TallowinView.h"

#include "EnvironmentChange.h"
#include "ExceptionGuard.h"
#include "ListingFile.h"
#include "ModalHost.h"
#include "RegistrySnapshot.h"
#include "Report.h"
#include "SetListing.h"

namespace {

// Any scope other than System is treated as the user's environment.
LiveEnvironment LiveOf(EnvironmentScope scope)
{
    return scope == EnvironmentScope::System ? LiveEnvironment::System : LiveEnvironment::User;
}

// The snapshot's variables as a listing beside it: its name with ".txt" for ".reg".
CString SnapshotListingPath(const SnapshotFile& snapshot)
{
    // Cuts the last four characters, the length of ".reg": "Env1.reg" has 8, so Left(4) keeps
    // "Env1" and the result is "Env1.txt". The path must therefore end in an extension of that
    // length.
    return snapshot.path.Left(snapshot.path.GetLength() - 4) + L".txt";
}

} // namespace

// Turns the chosen snapshot and the live key into two listing files and loads them as an ordinary
// comparison. It also remembers which snapshot is open, which RestoreRegistrySnapshot depends on.
bool CTallowinView::OpenRegistrySnapshot()
{
    return TW_GUARDED("CTallowinView::OpenRegistrySnapshot()")
    {
        std::vector<SnapshotFile> snapshots = RegistrySnapshot::List();
        if (snapshots.empty()) {
            TW_REPORT("No registry snapshot is beside Tallowin.exe.",
                      "No registry snapshot is beside Tallowin.exe. - %s, Line num - %d");
            return false;
        }
        // The dialog answers with an index, which is used below on the local list. Both lists must
        // keep the same order, or another snapshot would be opened.
        m_RestoreSnapshotDlg.m_Snapshots = snapshots;
        // OK with no snapshot chosen leaves a negative index, which must not reach the cast to
        // size_t below.
        if (m_RestoreSnapshotDlg.DoModal() != IDOK || m_RestoreSnapshotDlg.m_nChosen < 0)
            return false;
        const SnapshotFile chosen = snapshots[static_cast<size_t>(m_RestoreSnapshotDlg.m_nChosen)];

        EnvironmentScope scope = chosen.scope;
        std::vector<RegistryValue> values;
        CString failure;
        if (!RegistrySnapshot::Load(chosen.path, scope, values, failure)) {
            Report::NotifyAndLogText(CString(L"The registry snapshot cannot be opened: ") + failure + L".", __FILE__,
                                     __LINE__);
            return false;
        }
        CString listing = SnapshotListingPath(chosen);
        ListingWriter file(ListingEncoding::Utf16Mark);
        bool written = file.Open(listing);
        // After the first failed line the && skips all further writes, though the loop runs on to
        // its end.
        for (const CString& line : SetListingLines(EnvironmentOfValues(values)))
            written = written && file.WriteLine(line);
        // Close counts as part of the writing: if it fails, the listing is not loaded.
        if (!written || !file.Close()) {
            TW_REPORT("Failed to create file.", "Failed to create file. - %s, Line num - %d");
            return false;
        }
        CString now;
        // Both listings must exist before either side is loaded, so a failure here leaves the view
        // showing what it did before.
        if (!WriteEnvironmentListing(LiveOf(scope), now))
            return false;

        ChooseAndLoad(SideId::Left, listing);
        ChooseAndLoad(SideId::Right, now);
        m_strRestoreSnapshot = chosen.path;
        // Taken from m_strLeftPath after loading, not from the local name, because
        // RestoreRegistrySnapshot later compares exactly these two strings to see whether the left
        // side has changed.
        m_strRestoreListing = m_strLeftPath;
        return true;
    };
}

// Writes back the values read afresh from the snapshot file, not the rows on screen, so changes to
// the left list or its listing do not reach the registry by this route.
bool CTallowinView::RestoreRegistrySnapshot()
{
    return TW_GUARDED("CTallowinView::RestoreRegistrySnapshot()")
    {
        // The left side must still show the snapshot that was opened.
        if (m_strRestoreSnapshot.IsEmpty() || m_strLeftPath != m_strRestoreListing) {
            TW_REPORT("Open a registry snapshot first: File > Restore Registry Snapshot...",
                      "Open a registry snapshot first: File > Restore Registry Snapshot... - %s, Line num - %d");
            return false;
        }
        EnvironmentScope scope = EnvironmentScope::User;
        std::vector<RegistryValue> values;
        CString failure;
        if (!RegistrySnapshot::Load(m_strRestoreSnapshot, scope, values, failure)) {
            Report::NotifyAndLogText(CString(L"The registry snapshot cannot be opened: ") + failure + L".", __FILE__,
                                     __LINE__);
            return false;
        }
        // Without a backslash ReverseFind gives -1, and Mid(0) then keeps the whole string as the
        // name.
        int slash = m_strRestoreSnapshot.ReverseFind(L'\\');
        CString name = m_strRestoreSnapshot.Mid(slash + 1);
        CString question;
        question.Format(L"Restore %s to the snapshot %s? Every value of the snapshot is written back with its type, "
                        L"and the values of this key that the snapshot does not hold are removed. Do you want to "
                        L"continue?",
                        EnvironmentStore::KeyPath(scope), name.GetString());
        // No is the default button, so pressing Enter leaves the key alone.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
        // This must come before Restore, which overwrites and removes values. If it returns false,
        // the restore ends with nothing written.
        if (!SnapshotBeforeWrite(scope))
            return false;
        int failures = 0;
        if (!RegistrySnapshot::Restore(scope, values, failures)) {
            TW_REPORT("Failed to open registry.", "Failed to open registry. - %s, Line num - %d");
            return false;
        }
        // Sent after a partial restore too, since some values may have changed even when others
        // failed.
        BroadcastEnvironmentChange();
        if (failures > 0) {
            CString partly;
            partly.Format(L"The registry was restored in part: %d value(s) could not be written or removed.", failures);
            Report::NotifyAndLogText(partly, __FILE__, __LINE__);
        } else {
            Report::NotifyAndLogText(CString(L"Registry restored from ") + name + L".", __FILE__, __LINE__);
        }
        // The right side shows the key as it is now.
        CString now;
        if (WriteEnvironmentListing(LiveOf(scope), now))
            ChooseAndLoad(SideId::Right, now);
        // A partial restore counts as failure. With 2 failed values the message names 2, the
        // change is broadcast and the right side reloaded, yet the result is false.
        return failures == 0;
    };
}

void CTallowinView::OnRestoreRegistrySnapshot()
{
    TW_GUARDED("CTallowinView::OnRestoreRegistrySnapshot()") { OpenRegistrySnapshot(); };
}

void CTallowinView::OnRestoreRegistry()
{
    TW_GUARDED("CTallowinView::OnRestoreRegistry()") { RestoreRegistrySnapshot(); };
}

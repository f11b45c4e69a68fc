// The backups of the environment keys taken before every write to them: each is the
// whole key, every value with its type, as a .reg file beside the program
// ("RegBackup_System_<time>.reg", "RegBackup_User_<time>.reg"), which a double-click
// or `reg import` puts back even without Tallowin, and Restore reads.
#pragma once

#include "CString.h"
#include "EnvironmentStore.h"
#include "RegExport.h"

#include <windows.h>

#include <vector>

class SaftyMode;

struct SnapshotFile {
    CString path;
    CString name; // the file's name alone
    EnvironmentScope scope = EnvironmentScope::User;
    SYSTEMTIME time{};
};

class RegistrySnapshot {
public:
    // Exports the scope's key into a new file; its path in path. False, with the
    // reason in failure, when the key cannot be read or the file not written whole
    // (no part of a file is left then).
    static bool Take(EnvironmentScope scope, CString& path, CString& failure);

    // The snapshot files of the folder, the newest first.
    static std::vector<SnapshotFile> List();
    // A snapshot's key and values. False, with the reason in failure, when the file
    // cannot be read, is not of the form, or names another key than the two.
    static bool Load(const CString& path, EnvironmentScope& scope, std::vector<RegistryValue>& values,
                     CString& failure);

    // Writes the scope's key back to values: each value with its type and bytes, and
    // the values the key holds that values does not name removed (names compared
    // ignoring case). failures counts the writes and removals the registry refused.
    // False when the key cannot be opened or read.
    static bool Restore(EnvironmentScope scope, const std::vector<RegistryValue>& values, int& failures);

    // Where the snapshots go: beside the program, unless a test chose another folder.
    static CString Folder();
    // Lets a test put the snapshots elsewhere (a folder that cannot be written, say);
    // an empty folder puts them beside the program again.
    static void SetFolder(const CString& folder);

    // The name of a snapshot of scope taken at time.
    static CString FileName(EnvironmentScope scope, const SYSTEMTIME& time);
    // Reads a snapshot's scope and time from its file name; false for any other name.
    static bool ParseFileName(const CString& name, EnvironmentScope& scope, SYSTEMTIME& time);
};

// What every writer of an environment key does first: when the safety settings
// (the defaults when null) ask for it, the registry warning, No by default; then the
// snapshot of the key. False when the user said No or the snapshot failed (said to
// the user, with the reason): nothing may be written then.
bool ReadyToWriteRegistry(EnvironmentScope scope, const SaftyMode* safety);
// The registry warning alone: true when it is off or answered Yes.
bool RegistryWarningAccepted(const SaftyMode* safety);
// The snapshot alone, for a writer that asks more than the warning in between.
bool SnapshotBeforeWrite(EnvironmentScope scope);

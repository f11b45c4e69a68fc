/*
 * Checks the entries of a path list for missing folders and repeats, giving one result per entry
 * at the same index. Repeats are matched on the entries as written, while the folder test gets the
 * expanded form and goes through a replaceable function.
 */
#include "PathEntryCheck.h"

#include "EntryComparison.h"

#include <unordered_set>

bool FolderExistsOnDisk(const CString& folder)
{
    DWORD attributes = ::GetFileAttributesW(folder);
    // The failure value has every bit set, so it must be ruled out before the directory bit is
    // tested. A plain file does not count.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString ExpandEntry(const CString& entry)
{
    DWORD needed = ::ExpandEnvironmentStringsW(entry, nullptr, 0);
    if (needed == 0)
        return entry;
    CString expanded;
    DWORD written = ::ExpandEnvironmentStringsW(entry, expanded.GetBufferSetLength(static_cast<int>(needed)), needed);
    // A result above the buffer size means the expansion grew between the two calls; the entry is
    // then returned unexpanded, as on failure.
    if (written == 0 || written > needed)
        return entry;
    expanded.ReleaseBuffer();
    return expanded;
}

std::vector<int> RepeatedEntryPositions(const std::vector<CString>& entries)
{
    std::vector<int> repeats;
    std::unordered_set<std::wstring> seen;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (entries[i].IsEmpty())
            continue;
        // Insertion fails when the key is already present, so the first occurrence is never
        // listed: "C:\A" then "c:\a\" gives position 1.
        if (!seen.insert(EntryMatchKey(entries[i]).str()).second)
            repeats.push_back(i);
    }
    return repeats;
}

std::vector<PathEntryCheck> CheckPathEntries(const std::vector<CString>& entries, const FolderExists& exists)
{
    std::vector<PathEntryCheck> checks(entries.size());
    for (int position : RepeatedEntryPositions(entries))
        checks[position].repeated = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].IsEmpty())
            checks[i].missing = !exists(ExpandEntry(entries[i]));
    }
    return checks;
}

PathCheckCounts CountPathChecks(const std::vector<PathEntryCheck>& checks)
{
    PathCheckCounts counts;
    counts.entries = static_cast<int>(checks.size());
    for (const PathEntryCheck& check : checks) {
        counts.missing += check.missing ? 1 : 0;
        counts.repeated += check.repeated ? 1 : 0;
    }
    return counts;
}

CString PathCheckCountsText(const PathCheckCounts& counts)
{
    CString text;
    text.Format(L"%d entries, %d missing, %d repeated", counts.entries, counts.missing, counts.repeated);
    return text;
}

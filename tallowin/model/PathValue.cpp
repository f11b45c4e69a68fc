/*
 * Cuts a PATH string into entries, joins entries again, and uses both to tell whether edited rows
 * still match the loaded value.
 */
#include "PathValue.h"

std::vector<CString> SplitPathValue(const CString& value)
{
    std::vector<CString> entries;
    // The added ";" ends the last entry too, so "a;;b" gives a and b with no case after the loop.
    CString rest = value + L";";
    int start = 0;
    for (int end = rest.Find(L';'); end >= 0; end = rest.Find(L';', start)) {
        if (end > start)
            entries.push_back(rest.Mid(start, end - start));
        start = end + 1;
    }
    return entries;
}

CString JoinPathEntries(const std::vector<CString>& entries)
{
    CString joined;
    for (const CString& entry : entries) {
        if (!joined.IsEmpty())
            joined += L";";
        joined += entry;
    }
    return joined;
}

CString PathValueToWrite(const CString& loaded, const std::vector<CString>& rows)
{
    CString joined = JoinPathEntries(rows);
    return joined == JoinPathEntries(SplitPathValue(loaded)) ? loaded : joined;
}

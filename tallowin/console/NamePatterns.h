// The names a console comparison leaves out: names or patterns with "*" (any run of
// characters) and "?" (any one character), matched ignoring letter case.
#pragma once

#include "CString.h"

#include <vector>

class NamePatterns {
public:
    // Takes a comma-separated list ("COMPUTERNAME,USERNAME,PROCESSOR_*"); blanks around
    // an entry are not part of it.
    void AddList(const CString& list);
    // Takes a file of one name or pattern a line, in any encoding a listing may have;
    // blank lines and lines starting with "#" are skipped. False when it cannot be read.
    bool AddFile(const CString& path);
    bool Matches(const CString& name) const;
    bool Empty() const { return patterns_.empty(); }

private:
    void Add(const CString& pattern);
    std::vector<CString> patterns_;
};

// Whether name matches pattern, letters matched as names match them: "*" any run,
// "?" one character.
bool WildcardMatch(const wchar_t* pattern, const wchar_t* name);

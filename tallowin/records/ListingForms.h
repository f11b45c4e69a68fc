// The forms an environment listing comes in besides `set`'s NAME=VALUE lines, told
// apart by their content: a `reg export` of an Environment key, PowerShell's
// Export-Csv or ConvertTo-Csv of Env:, and osquery's default_environment results
// (osqueryi --json, or a result log of one host or many). Each form's reader turns it
// into NAME=VALUE lines, host by host, and notes what it leaves out.
#pragma once

#include "CString.h"

#include <vector>

enum class ListingForm {
    Set,            // NAME=VALUE lines, as `set` writes them
    RegistryExport, // "Windows Registry Editor Version 5.00" or "REGEDIT4"
    PowerShellCsv,  // Export-Csv / ConvertTo-Csv with Name and Value columns
    OsqueryResults, // JSON of default_environment rows
};

// The variables of one machine.
struct FormHost {
    CString host; // the host identifier, empty when the form does not name one
    std::vector<CString> lines;
};

struct FormListing {
    ListingForm form = ListingForm::Set;
    std::vector<FormHost> hosts;
    // What the reader left out (another value type, another key, a row it could not
    // read), counted, the first described.
    int unshown = 0;
    CString firstUnshown;

    void Note(const CString& what)
    {
        if (unshown++ == 0)
            firstUnshown = what;
    }
};

// The form the first line of a listing starts (Set for anything else).
ListingForm FormStartedBy(const CString& firstLine);

// Reads lines in the form their first line starts. False when they turn out not to
// be in that form after all (they are then a `set` listing).
bool ReadListingForm(const std::vector<CString>& lines, FormListing& listing);

// The form's name as a message gives it: "a registry export", ...
const wchar_t* FormName(ListingForm form);

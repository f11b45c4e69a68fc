#include "ListingForms.h"

#include "OsqueryResults.h"
#include "PowerShellCsv.h"
#include "RegistryExport.h"

ListingForm FormStartedBy(const CString& firstLine)
{
    if (IsRegistryExportHeader(firstLine))
        return ListingForm::RegistryExport;
    if (IsPowerShellCsvStart(firstLine))
        return ListingForm::PowerShellCsv;
    if (IsOsqueryResultsStart(firstLine))
        return ListingForm::OsqueryResults;
    return ListingForm::Set;
}

bool ReadListingForm(const std::vector<CString>& lines, FormListing& listing)
{
    listing = FormListing();
    if (lines.empty())
        return false;
    listing.form = FormStartedBy(lines.front());
    switch (listing.form) {
    case ListingForm::RegistryExport: return ReadRegistryExport(lines, listing);
    case ListingForm::PowerShellCsv: return ReadPowerShellCsv(lines, listing);
    case ListingForm::OsqueryResults: return ReadOsqueryResults(lines, listing);
    default: return false;
    }
}

const wchar_t* FormName(ListingForm form)
{
    switch (form) {
    case ListingForm::RegistryExport: return L"a registry export";
    case ListingForm::PowerShellCsv: return L"a PowerShell CSV";
    case ListingForm::OsqueryResults: return L"osquery results";
    default: return L"a listing";
    }
}

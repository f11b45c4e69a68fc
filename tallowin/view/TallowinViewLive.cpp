// The live environment as a side: this process's variables, or the User or System
// key's, written as a `set` listing beside the program and loaded as any listing is.
#include "TallowinView.h"

#include "EnvironmentStore.h"
#include "ExceptionGuard.h"
#include "ListingFile.h"
#include "ModulePath.h"
#include "Report.h"
#include "SetListing.h"

namespace {

// The file's name tells where the listing came from and when.
const wchar_t* FilePrefix(LiveEnvironment source)
{
    switch (source) {
    case LiveEnvironment::Process: return L"EnvProcess_";
    case LiveEnvironment::User: return L"EnvUser_";
    default: return L"EnvSystem_";
    }
}

CString ListingPath(LiveEnvironment source)
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return GetModuleFolder() + L"\\" + TimeStampedFileName(FilePrefix(source), now);
}

} // namespace

bool CTallowinView::WriteEnvironmentListing(LiveEnvironment source, CString& path)
{
    return TW_GUARDED("CTallowinView::WriteEnvironmentListing()")
    {
        std::vector<EnvironmentVariable> variables;
        if (source == LiveEnvironment::Process) {
            variables = ProcessEnvironment();
        } else if (source == LiveEnvironment::User) {
            if (EnvironmentStore::ReadAll(EnvironmentScope::User, variables) != ERROR_SUCCESS) {
                TW_REPORT("Failed to read User Variables from registry.",
                          "Failed to read User Variables from registry. - %s, Line num - %d");
                return false;
            }
        } else if (EnvironmentStore::ReadAll(EnvironmentScope::System, variables) != ERROR_SUCCESS) {
            TW_REPORT("Failed to read System Variables from registry.",
                      "Failed to read System Variables from registry. - %s, Line num - %d");
            return false;
        }

        // UTF-16 holds every character a name or a value can have.
        path = ListingPath(source);
        ListingWriter file(ListingEncoding::Utf16Mark);
        bool written = file.Open(path);
        for (const CString& line : SetListingLines(std::move(variables)))
            written = written && file.WriteLine(line);
        if (!written || !file.Close()) {
            TW_REPORT("Failed to create file.", "Failed to create file. - %s, Line num - %d");
            return false;
        }
        return true;
    };
}

bool CTallowinView::LoadEnvironment(LiveEnvironment source)
{
    return TW_GUARDED("CTallowinView::LoadEnvironment()")
    {
        UpdateData(TRUE);
        if (AskSide() != IDOK)
            return false;
        CString path;
        if (!WriteEnvironmentListing(source, path))
            return false;
        // Any choice but the left one is the right side.
        ChooseAndLoad(m_FileOpenDlg.m_nSide == 0 ? SideId::Left : SideId::Right, path);
        return true;
    };
}

void CTallowinView::OnLoadProcessEnvironment()
{
    TW_GUARDED("CTallowinView::OnLoadProcessEnvironment()") { LoadEnvironment(LiveEnvironment::Process); };
}

void CTallowinView::OnLoadUserEnvironment()
{
    TW_GUARDED("CTallowinView::OnLoadUserEnvironment()") { LoadEnvironment(LiveEnvironment::User); };
}

void CTallowinView::OnLoadSystemEnvironment()
{
    TW_GUARDED("CTallowinView::OnLoadSystemEnvironment()") { LoadEnvironment(LiveEnvironment::System); };
}

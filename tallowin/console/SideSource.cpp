#include "SideSource.h"

#include "Handles.h"
#include "ListingFile.h"
#include "SetListing.h"
#include "SharedConstants.h"

namespace {

enum class Live { None, Process, User, System };

Live LiveKind(const CString& text)
{
    if (text.CompareNoCase(L"live:process") == 0)
        return Live::Process;
    if (text.CompareNoCase(L"live:user") == 0)
        return Live::User;
    if (text.CompareNoCase(L"live:system") == 0)
        return Live::System;
    return Live::None;
}

bool ReadLive(Live kind, SideListing& side, CString& error)
{
    std::vector<EnvironmentVariable> variables;
    if (kind == Live::Process) {
        variables = ProcessEnvironment();
    } else {
        HKEY root = kind == Live::System ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        const wchar_t* subkey = kind == Live::System ? ENVIRONMENT_KEY_PATH : L"Environment";
        CRegKey key;
        LONG result = key.Open(root, subkey, KEY_QUERY_VALUE);
        if (result == ERROR_SUCCESS)
            result = ReadEnvironmentKey(key, variables);
        if (result != ERROR_SUCCESS) {
            error = kind == Live::System ? L"Failed to read System Variables from registry."
                                         : L"Failed to read User Variables from registry.";
            return false;
        }
    }
    side.lines = SetListingLines(std::move(variables));
    return true;
}

} // namespace

bool IsLiveSource(const CString& text) { return LiveKind(text) != Live::None; }

bool ReadSide(const CString& source, SideListing& side, CString& error)
{
    side.label = source;
    side.lines.clear();
    Live kind = LiveKind(source);
    if (kind != Live::None)
        return ReadLive(kind, side, error);
    if (source.Left(5).CompareNoCase(L"live:") == 0) {
        error = L"unknown live environment \"" + source + L"\" (live:process, live:user or live:system)";
        return false;
    }
    ListingReader reader;
    if (!reader.Open(source)) {
        error = L"cannot read \"" + source + L"\"";
        return false;
    }
    CString line;
    while (reader.ReadLine(line))
        side.lines.push_back(line);
    return true;
}

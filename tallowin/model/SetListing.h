// An environment written as the command interpreter's `set` lists it: one NAME=VALUE
// line a variable, the names sorted ignoring letter case. Used to turn the live
// environment (this process's, or the User or System key's) into a listing.
#pragma once

#include "CString.h"
#include "RegExport.h"

#include <windows.h>

#include <vector>

struct EnvironmentVariable {
    CString name;
    CString value;
};

// This process's variables, without the hidden per-drive entries ("=C:=C:\...").
std::vector<EnvironmentVariable> ProcessEnvironment();

// The string values of an open registry key (KEY_QUERY_VALUE) as they are stored, so
// %NAME% references stay as written; values of other types and the key's default
// value are left out, as Windows leaves them out of the environment it builds.
// Returns the registry's error, ERROR_SUCCESS when every value was read.
LONG ReadEnvironmentKey(HKEY key, std::vector<EnvironmentVariable>& variables);

// The variables a key's values make, as ReadEnvironmentKey takes them from the key:
// the string values with a name, their text up to the terminating zeros.
std::vector<EnvironmentVariable> EnvironmentOfValues(const std::vector<RegistryValue>& values);

// The lines of the listing, names in `set`'s order (ignoring case; equal names keep
// the order they came in).
std::vector<CString> SetListingLines(std::vector<EnvironmentVariable> variables);

// "<prefix>_YYYYMMDDhhmmssmmm.txt", the form of the files Tallowin writes beside itself.
CString TimeStampedFileName(const wchar_t* prefix, const SYSTEMTIME& time);

/*
 * Defines the shared constants and the two lookups over the skip list. Both scan the list front to
 * back and treat a null name as not listed; they differ only in how they handle case.
 */
#include "SharedConstants.h"

#include <windows.h>

#include <cwchar>

const wchar_t* const ID_LEFT_LIST_CTRL = L"ID_LEFT_LIST_CTRL";
const wchar_t* const ID_RIGHT_LIST_CTRL = L"ID_RIGHT_LIST_CTRL";

const wchar_t* const ENVIRONMENT_KEY_PATH = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// The size is fixed by SKIP_LIST_COUNT: with fewer names than that, the rest would be null
// pointers, which both lookups would hand to their comparison.
const wchar_t* const SKIP_LIST[SKIP_LIST_COUNT] = {
    L"ALLUSERSPROFILE",
    L"APPDATA",
    L"CommonProgramFiles",
    L"CommonProgramFiles(x86)",
    L"CommonProgramW6432",
    L"COMPUTERNAME",
    L"HOMEDRIVE",
    L"HOMEPATH",
    L"include",
    L"lib",
    L"LOCALAPPDATA",
    L"LOGONSERVER",
    L"MSDevDir",
    L"ProgramData",
    L"ProgramFiles",
    L"ProgramFiles(x86)",
    L"ProgramW6432",
    L"PROMPT",
    L"PUBLIC",
    L"SESSIONNAME",
    L"SystemDrive",
    L"TEMP",
    L"USERNAME",
    L"USERPROFILE",
    L"Path",
};

bool IsInSkipList(const wchar_t* name)
{
    if (!name)
        return false;
    for (const wchar_t* entry : SKIP_LIST) {
        // Exact match: "Path" is found, "PATH" is not.
        if (wcscmp(entry, name) == 0)
            return true;
    }
    return false;
}

bool IsInSkipListNoCase(const wchar_t* name)
{
    if (!name)
        return false;
    for (const wchar_t* entry : SKIP_LIST) {
        // Ordinal, so the match does not depend on the user's locale; -1 marks both strings as
        // null-terminated. Here "path" finds "Path".
        if (CompareStringOrdinal(entry, -1, name, -1, TRUE) == CSTR_EQUAL)
            return true;
    }
    return false;
}

const wchar_t* const REGISTRY_WARNING_TEXT =
    L"NOTE : Save process will update system registry environment variable. If any error occured during "
    L"environment save operaion that may lead to OS damage.Be carefull before updating system registry. Better "
    L"to take registry backup before saving. Do you want to contniue?";

const wchar_t* const NOTIFIER_NAME = L"Brisquet";

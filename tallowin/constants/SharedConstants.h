// The constants every part of the comparer shares, and the skip list's match: plain
// values, below the records and the reporting that both use them.
#pragma once

// Side tokens. Operations that take a side compare the pointer with these two, so
// callers pass the constants themselves; any other pointer selects no side.
extern const wchar_t* const ID_LEFT_LIST_CTRL;
extern const wchar_t* const ID_RIGHT_LIST_CTRL;

// The system environment key under HKEY_LOCAL_MACHINE.
extern const wchar_t* const ENVIRONMENT_KEY_PATH;

// Variables the registry writers never write, in their fixed order.
const int SKIP_LIST_COUNT = 25;
extern const wchar_t* const SKIP_LIST[SKIP_LIST_COUNT];
// "TEMP" is in the list, "temp" is not.
bool IsInSkipList(const wchar_t* name);
// "temp" and "TEMP" both match: for writers that must not touch a well-known
// variable whatever its case, as the registry's names ignore case.
bool IsInSkipListNoCase(const wchar_t* name);

// Asked before a side is written into the registry.
extern const wchar_t* const REGISTRY_WARNING_TEXT;

// The notifier's window caption and program name.
extern const wchar_t* const NOTIFIER_NAME;

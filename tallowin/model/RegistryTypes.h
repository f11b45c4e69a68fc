// Which registry value types the environment writers write and keep. They write text,
// so a value they rewrite keeps its type only when that type holds text the way
// Windows builds the environment from it (REG_NONE, REG_SZ, REG_EXPAND_SZ); a value of
// any other type is left alone.
#pragma once

#include "CString.h"
#include "RegExport.h"

#include <windows.h>

#include <vector>

// REG_NONE, REG_SZ or REG_EXPAND_SZ.
bool IsTextValueType(DWORD type);
// The type a rewritten value gets: the one it has when it holds text, REG_SZ when it
// is absent (exists false) or holds something else.
DWORD TypeToWriteOver(bool exists, DWORD existingType);
// False when the value exists with a type that does not hold text: a writer of text
// would replace a number, bytes or a multi-string with a string.
bool TakesTextOver(bool exists, DWORD existingType);
// The type a new variable is written with, from the type box's choice: REG_SZ for
// "REG_SZ", REG_EXPAND_SZ for any other.
DWORD TypeOfChoice(const CString& choice);

// The names of the key's values that a save making the key match a side removes:
// the values holding text, with a name, outside the skip list, that the side does not
// hold. Names are compared ignoring case, as the registry compares them.
std::vector<CString> ValuesNotHeld(const std::vector<RegistryValue>& key, const std::vector<CString>& held);

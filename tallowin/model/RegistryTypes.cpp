/*
 * Decides by type whether an existing registry value may be rewritten as text, and which type the
 * written value gets.
 */
#include "RegistryTypes.h"

bool IsTextValueType(DWORD type) { return type == REG_NONE || type == REG_SZ || type == REG_EXPAND_SZ; }

DWORD TypeToWriteOver(bool exists, DWORD existingType)
{
    return exists && IsTextValueType(existingType) ? existingType : REG_SZ;
}

bool TakesTextOver(bool exists, DWORD existingType) { return !exists || IsTextValueType(existingType); }

DWORD TypeOfChoice(const CString& choice) { return choice == L"REG_SZ" ? REG_SZ : REG_EXPAND_SZ; }

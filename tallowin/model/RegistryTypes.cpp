/*
 * Decides by type which registry values may be rewritten as text, and with which type. The same
 * test limits which values of a key may be listed for removal.
 */
#include "RegistryTypes.h"

#include "SharedConstants.h"

#include <string>
#include <unordered_set>

bool IsTextValueType(DWORD type) { return type == REG_NONE || type == REG_SZ || type == REG_EXPAND_SZ; }

DWORD TypeToWriteOver(bool exists, DWORD existingType)
{
    // A number also gives REG_SZ here, so a caller that must keep such a value asks TakesTextOver
    // first.
    return exists && IsTextValueType(existingType) ? existingType : REG_SZ;
}

bool TakesTextOver(bool exists, DWORD existingType) { return !exists || IsTextValueType(existingType); }

DWORD TypeOfChoice(const CString& choice) { return choice == L"REG_SZ" ? REG_SZ : REG_EXPAND_SZ; }

namespace {

std::wstring Folded(std::wstring_view name)
{
    // An empty name is returned as it is, since LCMapStringEx refuses a length of zero.
    std::wstring folded(name);
    // Upper case by the kernel (the invariant table), not by the window library.
    if (!folded.empty())
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), static_cast<int>(name.size()), &folded[0],
                        static_cast<int>(folded.size()), nullptr, nullptr, 0);
    return folded;
}

} // namespace

std::vector<CString> ValuesNotHeld(const std::vector<RegistryValue>& key, const std::vector<CString>& held)
{
    // Folding the held names once makes each test below a hash lookup; a held "Path" keeps the
    // key's "PATH".
    std::unordered_set<std::wstring> names;
    names.reserve(held.size());
    for (const CString& name : held)
        names.insert(Folded(name.View()));
    std::vector<CString> removed;
    for (const RegistryValue& value : key) {
        if (value.name.empty() || !IsTextValueType(value.type) || IsInSkipListNoCase(value.name.c_str()))
            continue;
        if (names.count(Folded(value.name)) == 0)
            removed.push_back(CString(value.name));
    }
    return removed;
}

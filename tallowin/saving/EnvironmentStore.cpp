/*
 * Reads and writes single values under the machine's and the user's environment keys. Each open
 * goes through OpenKey, where a gate may refuse it before the registry is touched. Reads open,
 * query and close within one call, while writes go through a WriteKey that must be opened first. A
 * writer calls Read beforehand and hands its result and type to TakesText and TypeToWrite, so a
 * text value that is already there keeps its type.
 */
#include "EnvironmentStore.h"

#include "EnvironmentCommonDef.h"
#include "RegistryTypes.h"
#include "VariableRule.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// Shared by the whole process and atomic, so a gate can be swapped while another thread opens a
// key.
std::atomic<EnvironmentStore::OpenGate> g_openGate{nullptr};

// The most of a value that is read: the longest value a variable holds and its zero.
const DWORD kMostBytesRead = (MAX_VARIABLE_VALUE_LENGTH + 1) * sizeof(wchar_t);

// A key read whole, or nothing: what a failed read left half-filled is dropped.
template <class Item, class Reader> LONG ReadWholeKey(LONG opened, CRegKey& key, std::vector<Item>& items, Reader read)
{
    // Emptied before the open is judged, so a refused open leaves no earlier items behind.
    items.clear();
    if (opened != ERROR_SUCCESS)
        return opened;
    LONG result = read(key, items);
    key.Close();
    if (result != ERROR_SUCCESS)
        items.clear();
    return result;
}

} // namespace

// Hands back the gate that was in place, so the caller can restore it afterwards.
EnvironmentStore::OpenGate EnvironmentStore::SetOpenGate(OpenGate gate) { return g_openGate.exchange(gate); }

LONG EnvironmentStore::OpenKey(EnvironmentScope scope, REGSAM access, CRegKey& key)
{
    key.Close();
    // Loaded once, so the gate tested for null is the one called even if it is swapped in between.
    if (OpenGate gate = g_openGate.load()) {
        LONG refused = gate(scope, access);
        if (refused != ERROR_SUCCESS)
            return refused;
    }
    HKEY root = scope == EnvironmentScope::System ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const wchar_t* subkey = scope == EnvironmentScope::System ? ENVIRONMENT_KEY_PATH : L"Environment";
    return key.Open(root, subkey, access);
}

EnvironmentStore::ReadResult EnvironmentStore::Read(EnvironmentScope scope, const wchar_t* name, CString& text,
                                                    DWORD& type)
{
    CRegKey key;
    if (OpenKey(scope, KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
        return KEY_NOT_OPENED;
    // Asked with a buffer that is too small, the registry says how large the value is;
    // it is asked again should the value have grown meanwhile. One character more than
    // the registry may fill, so a value stored without its zero still ends in one.
    std::vector<wchar_t> buffer(256);
    DWORD valueType = REG_NONE;
    LONG result = ERROR_MORE_DATA;
    // A value that still outgrows the buffer at the fourth query ends as VALUE_TOO_LONG.
    for (int attempt = 0; attempt < 4 && result == ERROR_MORE_DATA; ++attempt) {
        std::fill(buffer.begin(), buffer.end(), L'\0');
        DWORD size = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        result = ::RegQueryValueExW(key, name, nullptr, &valueType, reinterpret_cast<BYTE*>(buffer.data()), &size);
        // A value of 1000 bytes gives 1000 / 2 + 2 = 502 characters, and the next query offers 501
        // of them, 1002 bytes. The spare character also covers an odd size, which the division
        // rounds down.
        if (result == ERROR_MORE_DATA && size <= kMostBytesRead)
            buffer.resize(size / sizeof(wchar_t) + 2);
        else if (result == ERROR_MORE_DATA)
            break;
    }
    key.Close();
    if (result == ERROR_SUCCESS) {
        type = valueType;
        // A text stops at its first zero, as the environment built from it does.
        CString whole(buffer.data());
        // The byte limit leaves room for a zero, so 32,768 characters stored without one get this
        // far and are one too many.
        if (whole.GetLength() > MAX_VARIABLE_VALUE_LENGTH)
            return VALUE_TOO_LONG;
        text = whole;
        return VALUE_READ;
    }
    if (result == ERROR_MORE_DATA) {
        type = valueType;
        return VALUE_TOO_LONG;
    }
    return VALUE_ABSENT;
}

LONG EnvironmentStore::ReadAll(EnvironmentScope scope, std::vector<EnvironmentVariable>& variables)
{
    CRegKey key;
    // The key is opened while the arguments are made and is passed by reference, so ReadWholeKey
    // receives the open key together with the result of opening it.
    return ReadWholeKey(OpenKey(scope, KEY_QUERY_VALUE, key), key, variables, ReadEnvironmentKey);
}

LONG EnvironmentStore::ReadValues(EnvironmentScope scope, std::vector<RegistryValue>& values)
{
    CRegKey key;
    return ReadWholeKey(OpenKey(scope, KEY_QUERY_VALUE, key), key, values, ReadRegistryValues);
}

const wchar_t* EnvironmentStore::KeyPath(EnvironmentScope scope)
{
    return scope == EnvironmentScope::System
               ? L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"
               : L"HKEY_CURRENT_USER\\Environment";
}

bool EnvironmentStore::ScopeOfKeyPath(const wchar_t* keyPath, EnvironmentScope& scope)
{
    for (EnvironmentScope candidate : {EnvironmentScope::System, EnvironmentScope::User}) {
        if (CString(keyPath).CompareNoCase(KeyPath(candidate)) == 0) {
            scope = candidate;
            return true;
        }
    }
    return false;
}

const wchar_t* EnvironmentStore::ScopeName(EnvironmentScope scope)
{
    return scope == EnvironmentScope::System ? L"System" : L"User";
}

DWORD EnvironmentStore::TypeToWrite(ReadResult result, DWORD existingType)
{
    return TypeToWriteOver(result == VALUE_READ || result == VALUE_TOO_LONG, existingType);
}

bool EnvironmentStore::TakesText(ReadResult result, DWORD existingType)
{
    return TakesTextOver(result == VALUE_READ || result == VALUE_TOO_LONG, existingType);
}

bool EnvironmentStore::WriteKey::Open(EnvironmentScope scope)
{
    return OpenKey(scope, KEY_SET_VALUE, key_) == ERROR_SUCCESS;
}

LONG EnvironmentStore::WriteKey::Write(const wchar_t* name, const CString& text, DWORD type)
{
    if (!key_.IsOpen())
        return ERROR_INVALID_HANDLE;
    // The size is in bytes and counts the zero: four characters give (4 + 1) * 2 = 10.
    DWORD bytes = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(text.GetString()), bytes);
}

LONG EnvironmentStore::WriteKey::WriteValue(const RegistryValue& value)
{
    if (!key_.IsOpen())
        return ERROR_INVALID_HANDLE;
    // An empty value is passed as null with size 0, so no pointer into an empty vector is used.
    return ::RegSetValueExW(key_, value.name.c_str(), 0, value.type, value.data.empty() ? nullptr : value.data.data(),
                            static_cast<DWORD>(value.data.size()));
}

LONG EnvironmentStore::WriteKey::Remove(const wchar_t* name)
{
    if (!key_.IsOpen())
        return ERROR_INVALID_HANDLE;
    return ::RegDeleteValueW(key_, name);
}

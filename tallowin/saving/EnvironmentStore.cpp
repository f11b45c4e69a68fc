/*
 * Opens, reads and writes the registry keys that hold the User and System environment. Read,
 * ReadAll and WriteKey all go through OpenKey, so a gate set by SetOpenGate can refuse each of
 * them before the registry is touched. The readers open and close their key within the call, while
 * a writer calls WriteKey::Open before Write.
 */
#include "EnvironmentStore.h"

#include "EnvironmentCommonDef.h"
#include "RegistryTypes.h"

#include <atomic>

namespace {

std::atomic<EnvironmentStore::OpenGate> g_openGate{nullptr};

// The registry hands out at most this much of a value: 1023 characters and a zero.
const DWORD kReadBufferBytes = 2048;

} // namespace

// Hands back the gate that was set before, so a caller can restore it later.
EnvironmentStore::OpenGate EnvironmentStore::SetOpenGate(OpenGate gate) { return g_openGate.exchange(gate); }

LONG EnvironmentStore::OpenKey(EnvironmentScope scope, REGSAM access, HKEY& key)
{
    key = nullptr;
    if (OpenGate gate = g_openGate.load()) {
        LONG refused = gate(scope, access);
        if (refused != ERROR_SUCCESS)
            return refused;
    }
    HKEY root = scope == EnvironmentScope::System ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const wchar_t* subkey = scope == EnvironmentScope::System ? ENVIRONMENT_KEY_PATH : L"Environment";
    LONG result = ::RegOpenKeyExW(root, subkey, 0, access, &key);
    if (result != ERROR_SUCCESS)
        key = nullptr;
    return result;
}

EnvironmentStore::ReadResult EnvironmentStore::Read(EnvironmentScope scope, const wchar_t* name, CString& text,
                                                    DWORD& type)
{
    HKEY key = nullptr;
    if (OpenKey(scope, KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
        return KEY_NOT_OPENED;
    // One character more than the registry may fill, so a value stored without its
    // zero still ends in one.
    wchar_t buffer[kReadBufferBytes / sizeof(wchar_t) + 1] = {};
    DWORD valueType = REG_NONE;
    // In bytes, and without the spare character: the buffer holds 1025 characters, of which the
    // call may fill 1024.
    DWORD size = kReadBufferBytes;
    LONG result = ::RegQueryValueExW(key, name, nullptr, &valueType, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    if (result == ERROR_SUCCESS) {
        type = valueType;
        // Copies up to the first zero whatever the value's type is; the caller has to look at
        // type.
        text = buffer;
        return VALUE_READ;
    }
    if (result == ERROR_MORE_DATA) {
        type = valueType;
        return VALUE_TOO_LONG;
    }
    // Every other failure counts as absent too, and leaves text and type untouched.
    return VALUE_ABSENT;
}

LONG EnvironmentStore::ReadAll(EnvironmentScope scope, std::vector<EnvironmentVariable>& variables)
{
    variables.clear();
    HKEY key = nullptr;
    LONG opened = OpenKey(scope, KEY_QUERY_VALUE, key);
    if (opened != ERROR_SUCCESS)
        return opened;
    LONG read = ReadEnvironmentKey(key, variables);
    ::RegCloseKey(key);
    // A read that fails midway may have added some variables; the caller gets none rather than a
    // part.
    if (read != ERROR_SUCCESS)
        variables.clear();
    return read;
}

DWORD EnvironmentStore::TypeToWrite(ReadResult result, DWORD existingType)
{
    // A value too long to read still exists, so its type counts; an unopened key counts as no
    // value.
    return TypeToWriteOver(result == VALUE_READ || result == VALUE_TOO_LONG, existingType);
}

bool EnvironmentStore::TakesText(ReadResult result, DWORD existingType)
{
    return TakesTextOver(result == VALUE_READ || result == VALUE_TOO_LONG, existingType);
}

bool EnvironmentStore::WriteKey::Open(EnvironmentScope scope)
{
    // Releases the key of an earlier Open, which would otherwise leak. If this open fails, key_
    // stays null and Write answers ERROR_INVALID_HANDLE.
    Close();
    return OpenKey(scope, KEY_SET_VALUE, key_) == ERROR_SUCCESS;
}

LONG EnvironmentStore::WriteKey::Write(const wchar_t* name, const CString& text, DWORD type)
{
    if (!key_)
        return ERROR_INVALID_HANDLE;
    // The size is in bytes and includes the closing zero: for "C:\a" it is (4 + 1) * 2 = 10.
    DWORD bytes = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(text.GetString()), bytes);
}

void EnvironmentStore::WriteKey::Close()
{
    if (key_)
        ::RegCloseKey(key_);
    key_ = nullptr;
}

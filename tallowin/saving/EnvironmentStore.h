// The persistent environment variables of Windows: the System key under
// HKEY_LOCAL_MACHINE and the User key under HKEY_CURRENT_USER. Single values are read
// and written here; keys are never created or deleted. A key's values are enumerated
// to list the whole key as an environment and to back it up before a write; a value
// is removed only by a restore or by a save that makes the key match a side.
#pragma once

#include "CString.h"
#include "Handles.h"
#include "RegExport.h"
#include "SetListing.h"

#include <windows.h>

enum class EnvironmentScope { System, User };

class EnvironmentStore {
public:
    enum ReadResult {
        VALUE_READ,     // the value exists and its text was read
        VALUE_TOO_LONG, // the value exists, with its type, but is longer than a variable holds
        VALUE_ABSENT,
        KEY_NOT_OPENED,
    };

    // Opens the key for querying, reads name whole and closes the key: a value of up
    // to 32,767 characters (the most a variable holds) is read, a longer one is
    // VALUE_TOO_LONG. text and type are set when the result is VALUE_READ; type also
    // for VALUE_TOO_LONG.
    static ReadResult Read(EnvironmentScope scope, const wchar_t* name, CString& text, DWORD& type);

    // Opens the key for querying and reads its string values as they are stored. The
    // registry's error when the key cannot be opened or read (variables then empty).
    static LONG ReadAll(EnvironmentScope scope, std::vector<EnvironmentVariable>& variables);

    // Every value of the key with its type and bytes, for a backup. The registry's
    // error when the key cannot be opened or read (values then empty).
    static LONG ReadValues(EnvironmentScope scope, std::vector<RegistryValue>& values);

    // The key as the Registry Editor names it ("HKEY_CURRENT_USER\Environment").
    static const wchar_t* KeyPath(EnvironmentScope scope);
    // The scope of a key so named (letter case ignored); false for any other key.
    static bool ScopeOfKeyPath(const wchar_t* keyPath, EnvironmentScope& scope);
    // "System" or "User".
    static const wchar_t* ScopeName(EnvironmentScope scope);

    // The type a rewritten value gets: the one it has (REG_NONE, REG_SZ, REG_EXPAND_SZ),
    // however long it is; REG_SZ when it is absent or holds something that is not text.
    // The rule is the model's (RegistryTypes.h), for a value that is there.
    static DWORD TypeToWrite(ReadResult result, DWORD existingType);

    // False when the value exists with a type other than REG_NONE, REG_SZ and
    // REG_EXPAND_SZ (a number, bytes, a multi-string, ...): a writer of text would
    // replace it with a string of another type, so the writers leave it alone.
    static bool TakesText(ReadResult result, DWORD existingType);

    // A key opened for setting values, closed when the object goes.
    class WriteKey {
    public:
        bool Open(EnvironmentScope scope);
        // Writes text with its terminating zero; the registry's result (0: written).
        LONG Write(const wchar_t* name, const CString& text, DWORD type);
        // Writes a value as it was stored, type and bytes; the registry's result.
        LONG WriteValue(const RegistryValue& value);
        // Removes the value; the registry's result (ERROR_FILE_NOT_FOUND: not there).
        LONG Remove(const wchar_t* name);
        void Close() { key_.Close(); }

    private:
        CRegKey key_;
    };

    // Lets a test refuse the opening of a key, as Windows refuses the System key for
    // writing to a user without administrator rights. The gate returns the error to
    // fail with, or ERROR_SUCCESS to let the open reach the registry. Null removes it.
    using OpenGate = LONG (*)(EnvironmentScope scope, REGSAM access);
    static OpenGate SetOpenGate(OpenGate gate);

private:
    static LONG OpenKey(EnvironmentScope scope, REGSAM access, CRegKey& key);
};

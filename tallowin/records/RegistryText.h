// The text of a registry export as the Registry Editor and `reg export` write it:
// lines that go on after a backslash, quoted names and strings with their escapes, and
// a value's data ("text", dword:, hex:, hex(n):). The readers of exports (a side read
// from one, a backup read back for a restore) take their lines and values apart with
// these.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

struct RegistryValue {
    std::wstring name; // empty: the key's default value
    DWORD type = REG_NONE;
    std::vector<BYTE> data; // as stored

    bool operator==(const RegistryValue& other) const
    {
        return name == other.name && type == other.type && data == other.data;
    }
};

// The bytes of a string value: the characters and a terminating zero, UTF-16LE.
std::vector<BYTE> StringValueData(std::wstring_view text);

// text without the blanks (and CR) around it.
std::wstring_view TrimmedRegistryText(std::wstring_view text);
// The file's lines, each trimmed, with every continued hex line joined to the one it
// continues.
std::vector<std::wstring> RegistryLogicalLines(std::wstring_view text);
// A quoted text at the start of rest, its escapes taken out; rest then follows it.
bool TakeRegistryQuoted(std::wstring_view& rest, std::wstring& text);
// The data after a value's "=": its type and bytes; false when it is none of the
// forms an export writes.
bool ParseRegistryData(std::wstring_view rest, RegistryValue& value);

// A registry key's values as a .reg file in the form `reg export` and the Registry
// Editor write it: UTF-16LE with its mark, "Windows Registry Editor Version 5.00", the
// key in brackets, then one line a value ("name"="text" for a plain string,
// dword:xxxxxxxx for a number, hex(n): and hex: for the rest, long lines continued
// with a backslash). A double-click or `reg import` puts such a file back without
// Tallowin; the reader takes the same form back for a restore.
#pragma once

#include "RegistryText.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// The file's text (without its mark), lines ended with CR LF.
std::wstring FormatRegExport(std::wstring_view keyPath, const std::vector<RegistryValue>& values);
// The file as it is written: the mark, then the text in UTF-16LE.
std::vector<BYTE> RegExportBytes(std::wstring_view keyPath, const std::vector<RegistryValue>& values);

// Reads a file of one key back. False, with what is wrong in error, when the text is
// not of that form (no header, no key or more than one, a line that is not a value,
// a deletion, bad hex digits).
bool ParseRegExport(std::wstring_view text, std::wstring& keyPath, std::vector<RegistryValue>& values,
                    std::wstring& error);
// The text of a file's bytes: UTF-16LE with or without its mark. False when the byte
// count is odd.
bool RegExportText(const std::vector<BYTE>& bytes, std::wstring& text);

// Every value of an open key (KEY_QUERY_VALUE), with its type and bytes, in the
// registry's order. The registry's error, ERROR_SUCCESS when all were read.
LONG ReadRegistryValues(HKEY key, std::vector<RegistryValue>& values);

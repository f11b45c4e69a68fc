// What Windows can hold as an environment variable, for every writer that takes a
// name: a name that is not empty and holds no "=" (the environment block cuts a
// variable at its first "=", so such a name is never read back, and in the System key
// it can stop Windows from starting), and a value of at most 32,767 characters.
#pragma once

#include "CString.h"

#include <windows.h>

// The longest value an environment variable holds.
const int MAX_VARIABLE_VALUE_LENGTH = 32767;

enum class VariableRefusal { None, EmptyName, NameHoldsEquals, ValueTooLong };

// Why name and value cannot be written as a variable; None when they can.
VariableRefusal RefusalOf(const CString& name, const CString& value);
// What a writer says when it refuses name for refusal; empty for None.
CString RefusalText(VariableRefusal refusal, const CString& name);

// The second message of a whole-side registry save that left variables out: how
// many, and the first of them by name. Empty when count is 0.
CString NotWrittenSummary(int count, const CString& first);

// What a registry value of type is, in words for a message ("a number"), for a value
// that does not hold text.
CString ValueKindText(DWORD type);
// Why name is not saved over its value of type: "NAME is a number in the registry,
// not text."
CString NotTextReason(const CString& name, DWORD type);

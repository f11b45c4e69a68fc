/*
 * Decides whether a name and value can be written as a variable and builds the messages for those
 * left out. RefusalOf gives a reason as a code, and RefusalText turns that code into a sentence,
 * so a caller can test the reason without comparing texts. The other functions word the summary of
 * a save and the case of a registry value that is not text.
 */
#include "VariableRule.h"

VariableRefusal RefusalOf(const CString& name, const CString& value)
{
    // The checks run in order and the first that fails is the answer: "A=B" with an overlong value
    // gives NameHoldsEquals. A value of 32,767 characters passes, one of 32,768 is refused.
    if (name.IsEmpty())
        return VariableRefusal::EmptyName;
    if (name.Find(L'=') >= 0)
        return VariableRefusal::NameHoldsEquals;
    if (value.GetLength() > MAX_VARIABLE_VALUE_LENGTH)
        return VariableRefusal::ValueTooLong;
    return VariableRefusal::None;
}

CString RefusalText(VariableRefusal refusal, const CString& name)
{
    CString text;
    switch (refusal) {
    case VariableRefusal::None: break;
    case VariableRefusal::EmptyName:
        text = L"The variable has no name. Windows can not hold a variable without one.";
        break;
    case VariableRefusal::NameHoldsEquals:
        text.Format(L"The name \"%s\" holds \"=\". Windows can not read such a variable back.", name.GetString());
        break;
    case VariableRefusal::ValueTooLong:
        text.Format(L"The value of %s is longer than 32,767 characters, the most a variable can hold.",
                    name.GetString());
        break;
    }
    return text;
}

// The text counts the named variable apart from the rest: a count of 3 reads "3 variables", then
// first "and 2 more".
CString NotWrittenSummary(int count, const CString& first)
{
    CString text;
    if (count == 1)
        text.Format(L"1 variable was not written (%s); see the log", first.GetString());
    else if (count == 2)
        text.Format(L"2 variables were not written (%s and 1 more); see the log", first.GetString());
    else if (count > 2)
        text.Format(L"%d variables were not written (%s and %d more); see the log", count, first.GetString(),
                    count - 1);
    return text;
}

// Text types have no case of their own and would fall to the default, so ask only for values that
// are not text.
CString ValueKindText(DWORD type)
{
    switch (type) {
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
    case REG_QWORD: return L"a number";
    case REG_BINARY: return L"binary data";
    case REG_MULTI_SZ: return L"a list of texts";
    case REG_LINK: return L"a link";
    default: return L"a value of another kind";
    }
}

CString NotTextReason(const CString& name, DWORD type)
{
    CString text;
    // The temporary text from ValueKindText lives until the whole Format statement ends, so its
    // pointer stays valid while it is read.
    text.Format(L"%s is %s in the registry, not text.", name.GetString(), ValueKindText(type).GetString());
    return text;
}

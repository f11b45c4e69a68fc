#include "SetListing.h"

#include <algorithm>
#include <memory>

std::vector<EnvironmentVariable> ProcessEnvironment()
{
    std::vector<EnvironmentVariable> variables;
    std::unique_ptr<wchar_t, decltype(&::FreeEnvironmentStringsW)> block(::GetEnvironmentStringsW(),
                                                                         &::FreeEnvironmentStringsW);
    if (!block)
        return variables;
    // The block is a run of zero-terminated strings closed by an empty one, so stepping past each
    // terminator lands on the next entry or on the end.
    for (const wchar_t* entry = block.get(); *entry; entry += wcslen(entry) + 1) {
        // A name never starts with "=": such entries are the per-drive folders that
        // `set` does not list either.
        if (*entry == L'=')
            continue;
        const wchar_t* equals = wcschr(entry, L'=');
        if (!equals)
            continue;
        variables.push_back({CString(entry, static_cast<int>(equals - entry)), CString(equals + 1)});
    }
    return variables;
}

LONG ReadEnvironmentKey(HKEY key, std::vector<EnvironmentVariable>& variables)
{
    variables.clear();
    DWORD count = 0, longestName = 0, longestValueBytes = 0;
    LONG result = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                                     &longestValueBytes, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    // The reported longest name leaves out the terminator, but the enumeration needs room for it.
    std::vector<wchar_t> name(longestName + 1);
    // One character more than the longest value, so a value stored without its zero
    // still ends in one.
    std::vector<wchar_t> value(longestValueBytes / sizeof(wchar_t) + 2);
    for (DWORD index = 0; index < count; ++index) {
        // Both sizes are reset each round because the call overwrites them with the actual
        // lengths. The byte count holds back the last character of the buffer.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD type = REG_NONE;
        DWORD bytes = static_cast<DWORD>((value.size() - 1) * sizeof(wchar_t));
        result = ::RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                 reinterpret_cast<BYTE*>(value.data()), &bytes);
        // Values may be deleted after the count was taken, so running out early is a normal end.
        // Any other error returns at once, with the variables read so far still in the list.
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS)
            return result;
        if (nameLength == 0 || (type != REG_SZ && type != REG_EXPAND_SZ))
            continue;
        size_t length = bytes / sizeof(wchar_t);
        // Stored data may carry one terminator, several or none. Ten bytes holding "abc" and two
        // zeros give a length of 5, trimmed to 3.
        while (length > 0 && value[length - 1] == L'\0')
            --length;
        variables.push_back(
            {CString(name.data(), static_cast<int>(nameLength)), CString(value.data(), static_cast<int>(length))});
    }
    return ERROR_SUCCESS;
}

std::vector<EnvironmentVariable> EnvironmentOfValues(const std::vector<RegistryValue>& values)
{
    std::vector<EnvironmentVariable> variables;
    for (const RegistryValue& value : values) {
        if (value.name.empty() || (value.type != REG_SZ && value.type != REG_EXPAND_SZ))
            continue;
        std::wstring text;
        for (size_t i = 0; i + 1 < value.data.size(); i += 2)
            text += static_cast<wchar_t>(value.data[i] | (value.data[i + 1] << 8));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        variables.push_back({CString(value.name), CString(text)});
    }
    return variables;
}

std::vector<CString> SetListingLines(std::vector<EnvironmentVariable> variables)
{
    std::stable_sort(variables.begin(), variables.end(),
                     [](const EnvironmentVariable& a, const EnvironmentVariable& b) {
                         // The ordinal comparison ignores case without depending on the user's
                         // locale, and a stable sort keeps names that differ only in case in their
                         // incoming order.
                         return ::CompareStringOrdinal(a.name, a.name.GetLength(), b.name, b.name.GetLength(), TRUE) ==
                                CSTR_LESS_THAN;
                     });
    std::vector<CString> lines;
    lines.reserve(variables.size());
    for (const EnvironmentVariable& variable : variables)
        lines.push_back(variable.name + L"=" + variable.value);
    return lines;
}

CString TimeStampedFileName(const wchar_t* prefix, const SYSTEMTIME& time)
{
    CString name;
    // Fixed-width, zero-padded fields from year down to millisecond make names with the same
    // prefix sort by time.
    name.Format(L"%s_%04d%02d%02d%02d%02d%02d%03d.txt", prefix, time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond, time.wMilliseconds);
    return name;
}

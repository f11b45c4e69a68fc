/*
 * Checks how environment variables become sorted "name=value" lines, and where the variables come
 * from: the running process or a registry key. Each source gives a vector of EnvironmentVariable,
 * the input of SetListingLines, and Joined makes one text of the lines so that content and order
 * are compared at once. The registry test writes values through RegistryKey, reads them back along
 * two paths and expects the same listing from both. The time-stamped file name is checked on its
 * own.
 */
#include "SetListing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The last line ends in a newline too, so no lines and one empty line give different texts.
std::wstring Joined(const std::vector<CString>& lines)
{
    std::wstring text;
    for (const CString& line : lines)
        text += line.str() + L"\n";
    return text;
}

TEST(SetListing, NamesAreSortedIgnoringCaseAndEqualNamesKeepTheirOrder)
{
    // "_" (0x5F) lies between "Z" (0x5A) and "a" (0x61), so folding names to lower case would put
    // it first. "Path" and "path" compare equal and must stay in this order.
    std::vector<EnvironmentVariable> variables = {
        {L"windir", L"C:\\Windows"},
        {L"Path", L"C:\\a;C:\\b"},
        {L"ALLUSERSPROFILE", L"C:\\ProgramData"},
        {L"_underscore", L"1"},
        {L"path", L"second"},
        {L"TEMP", L""},
        {L"Zeta", L"=x=y"},
        {L"APPDATA", L"%USERPROFILE%\\AppData"},
    };
    // "_" sorts after the letters, as in `set`'s upper-case order.
    EXPECT_EQ(Joined(SetListingLines(variables)), L"ALLUSERSPROFILE=C:\\ProgramData\n"
                                                  L"APPDATA=%USERPROFILE%\\AppData\n"
                                                  L"Path=C:\\a;C:\\b\n"
                                                  L"path=second\n"
                                                  L"TEMP=\n"
                                                  L"windir=C:\\Windows\n"
                                                  L"Zeta==x=y\n"
                                                  L"_underscore=1\n");
}

TEST(SetListing, ProcessEnvironmentHasTheProcessVariablesWithoutTheDriveEntries)
{
    // The %PATH% in the value shows that it comes back unexpanded.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TallowinSetListingProbe", L"a=b;%PATH%"));
    std::vector<EnvironmentVariable> variables = ProcessEnvironment();
    bool found = false;
    for (const EnvironmentVariable& variable : variables) {
        EXPECT_FALSE(variable.name.IsEmpty());
        // Windows keeps the current directory of a drive under names such as "=C:".
        EXPECT_NE(variable.name[0], L'=');
        if (variable.name == L"TallowinSetListingProbe") {
            found = true;
            EXPECT_EQ(variable.value, L"a=b;%PATH%");
        }
    }
    EXPECT_TRUE(found);
    ::SetEnvironmentVariableW(L"TallowinSetListingProbe", nullptr);
}

// A key of the test's own in the throw-away prefix, removed again.
class RegistryKey {
public:
    RegistryKey()
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kPath);
        // Not an ASSERT, which returns from its function and so cannot be used in a constructor.
        EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    ~RegistryKey()
    {
        ::RegCloseKey(key_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kPath);
    }
    HKEY Get() const { return key_; }
    void Set(const wchar_t* name, DWORD type, const void* data, DWORD bytes)
    {
        // A failure returns from Set only; the calling test goes on.
        ASSERT_EQ(::RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    }
    void SetText(const wchar_t* name, DWORD type, const std::wstring& text)
    {
        // The size is in bytes and counts the zero: "C:\Tools" takes (8 + 1) * 2 = 18.
        Set(name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

private:
    static constexpr const wchar_t* kPath = L"Software\\TallowinTests\\SetListing";
    HKEY key_ = nullptr;
};

TEST(SetListing, RegistryValuesAreListedAsStoredAndOnlyTheStringOnes)
{
    RegistryKey key;
    key.SetText(L"TW_PLAIN", REG_SZ, L"C:\\Tools");
    key.SetText(L"TW_EXPAND", REG_EXPAND_SZ, L"%SystemRoot%\\system32;%TW_PLAIN%");
    // A string, yet not listed, since it has no name.
    key.SetText(L"", REG_SZ, L"the key's default value");
    DWORD number = 7;
    key.Set(L"TW_NUMBER", REG_DWORD, &number, sizeof(number));
    key.Set(L"TW_BYTES", REG_BINARY, "\x01\x02", 2);
    key.SetText(L"tw_lower", REG_SZ, L"");
    std::wstring longValue(32000, L'x');
    key.SetText(L"TW_LONG", REG_SZ, longValue);
    // Stored without its zero, as some installers write it.
    key.Set(L"TW_UNENDED", REG_SZ, L"abc", 3 * sizeof(wchar_t));

    std::vector<EnvironmentVariable> variables;
    ASSERT_EQ(ReadEnvironmentKey(key.Get(), variables), ERROR_SUCCESS);
    EXPECT_EQ(Joined(SetListingLines(variables)), L"TW_EXPAND=%SystemRoot%\\system32;%TW_PLAIN%\n"
                                                  L"TW_LONG=" +
                                                      longValue +
                                                      L"\n"
                                                      L"tw_lower=\n"
                                                      L"TW_PLAIN=C:\\Tools\n"
                                                      L"TW_UNENDED=abc\n");

    // The key's values as a snapshot holds them list the same.
    std::vector<RegistryValue> values;
    ASSERT_EQ(ReadRegistryValues(key.Get(), values), ERROR_SUCCESS);
    // All eight are kept here, the unnamed, number and binary ones too; EnvironmentOfValues then
    // narrows them to the same five lines.
    EXPECT_EQ(8u, values.size());
    EXPECT_EQ(Joined(SetListingLines(EnvironmentOfValues(values))), Joined(SetListingLines(variables)));
}

TEST(SetListing, FileNamesCarryThePrefixAndTheLocalTime)
{
    SYSTEMTIME time{};
    time.wYear = 2024;
    time.wMonth = 1;
    time.wDay = 7;
    time.wHour = 9;
    time.wMinute = 5;
    time.wSecond = 3;
    time.wMilliseconds = 12;
    // Fields are padded with zeros, the milliseconds to three digits. The second "_" is added to
    // the one ending the prefix.
    EXPECT_EQ(TimeStampedFileName(L"EnvUser_", time), L"EnvUser__20240107090503012.txt");
}

} // namespace

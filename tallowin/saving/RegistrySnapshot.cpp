#include "RegistrySnapshot.h"

#include "Handles.h"
#include "ModalHost.h"
#include "ModulePath.h"
#include "Report.h"
#include "SaftyMode.h"
#include "SharedConstants.h"

#include <algorithm>
#include <mutex>

namespace {

const wchar_t kPrefix[] = L"RegBackup_";
const wchar_t kExtension[] = L".reg";
// A stamp's digits: year, month, day, hour, minute, second, milliseconds.
const int kStampDigits = 17;

std::mutex g_folderLock;
CString g_folder;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int Digits(const wchar_t* text, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n = n * 10 + (text[i] - L'0');
    return n;
}

// A snapshot's order: its time, then the number that tells two of one millisecond apart.
bool Newer(const SnapshotFile& a, const SnapshotFile& b)
{
    const SYSTEMTIME& x = a.time;
    const SYSTEMTIME& y = b.time;
    const WORD left[] = {x.wYear, x.wMonth, x.wDay, x.wHour, x.wMinute, x.wSecond, x.wMilliseconds};
    const WORD right[] = {y.wYear, y.wMonth, y.wDay, y.wHour, y.wMinute, y.wSecond, y.wMilliseconds};
    for (int i = 0; i < 7; ++i) {
        if (left[i] != right[i])
            return left[i] > right[i];
    }
    if (a.name.GetLength() != b.name.GetLength())
        return a.name.GetLength() > b.name.GetLength();
    return b.name < a.name;
}

CString ErrorText(const wchar_t* what, DWORD error)
{
    CString text;
    text.Format(L"%s (error %lu)", what, static_cast<unsigned long>(error));
    return text;
}

bool WriteWhole(const CString& path, const std::vector<BYTE>& bytes, CString& failure)
{
    CHandle file(::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        DWORD error = ::GetLastError();
        failure = ErrorText(CString(L"the file ") + path + L" cannot be created", error);
        return false;
    }
    DWORD written = 0;
    BOOL wrote = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    DWORD error = wrote ? 0 : ::GetLastError();
    if (wrote && written != bytes.size())
        error = ERROR_DISK_FULL;
    if (!error && !::FlushFileBuffers(file))
        error = ::GetLastError();
    if (!file.Close() && !error)
        error = ::GetLastError();
    if (error) {
        ::DeleteFileW(path);
        failure = ErrorText(CString(L"the file ") + path + L" cannot be written", error);
        return false;
    }
    return true;
}

bool ReadWhole(const CString& path, std::vector<BYTE>& bytes, CString& failure)
{
    CHandle file(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        failure = ErrorText(CString(L"the file ") + path + L" cannot be opened", ::GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    // A snapshot is one key's text: far below this.
    if (!::GetFileSizeEx(file, &size) || size.QuadPart > 64 * 1024 * 1024) {
        failure = CString(L"the file ") + path + L" is not a snapshot";
        return false;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() &&
        (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())) {
        failure = ErrorText(CString(L"the file ") + path + L" cannot be read", ::GetLastError());
        return false;
    }
    return true;
}

} // namespace

CString RegistrySnapshot::Folder()
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    return g_folder.IsEmpty() ? GetModuleFolder() : g_folder;
}

void RegistrySnapshot::SetFolder(const CString& folder)
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    g_folder = folder;
}

CString RegistrySnapshot::FileName(EnvironmentScope scope, const SYSTEMTIME& time)
{
    CString name;
    name.Format(L"%s%s_%04d%02d%02d%02d%02d%02d%03d%s", kPrefix, EnvironmentStore::ScopeName(scope), time.wYear,
                time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds, kExtension);
    return name;
}

bool RegistrySnapshot::ParseFileName(const CString& name, EnvironmentScope& scope, SYSTEMTIME& time)
{
    std::wstring_view rest = name.View();
    std::wstring_view prefix = kPrefix;
    if (rest.substr(0, prefix.size()) != prefix)
        return false;
    rest.remove_prefix(prefix.size());
    bool found = false;
    for (EnvironmentScope candidate : {EnvironmentScope::System, EnvironmentScope::User}) {
        std::wstring word = std::wstring(EnvironmentStore::ScopeName(candidate)) + L"_";
        if (rest.substr(0, word.size()) == word) {
            scope = candidate;
            rest.remove_prefix(word.size());
            found = true;
            break;
        }
    }
    std::wstring_view extension = kExtension;
    if (!found || rest.size() < kStampDigits + extension.size() ||
        rest.substr(rest.size() - extension.size()) != extension)
        return false;
    rest.remove_suffix(extension.size());
    for (int i = 0; i < kStampDigits; ++i) {
        if (!IsDigit(rest[i]))
            return false;
    }
    // A second snapshot of one millisecond carries a number after the stamp.
    std::wstring_view tail = rest.substr(kStampDigits);
    if (!tail.empty()) {
        if (tail.size() < 2 || tail[0] != L'_')
            return false;
        for (wchar_t c : tail.substr(1)) {
            if (!IsDigit(c))
                return false;
        }
    }
    const wchar_t* d = rest.data();
    time = SYSTEMTIME{};
    time.wYear = static_cast<WORD>(Digits(d, 4));
    time.wMonth = static_cast<WORD>(Digits(d + 4, 2));
    time.wDay = static_cast<WORD>(Digits(d + 6, 2));
    time.wHour = static_cast<WORD>(Digits(d + 8, 2));
    time.wMinute = static_cast<WORD>(Digits(d + 10, 2));
    time.wSecond = static_cast<WORD>(Digits(d + 12, 2));
    time.wMilliseconds = static_cast<WORD>(Digits(d + 14, 3));
    return time.wMonth >= 1 && time.wMonth <= 12 && time.wDay >= 1 && time.wDay <= 31 && time.wHour < 24 &&
           time.wMinute < 60 && time.wSecond < 62;
}

bool RegistrySnapshot::Take(EnvironmentScope scope, CString& path, CString& failure)
{
    std::vector<RegistryValue> values;
    LONG read = EnvironmentStore::ReadValues(scope, values);
    if (read != ERROR_SUCCESS) {
        failure = ErrorText(CString(L"the key ") + EnvironmentStore::KeyPath(scope) + L" cannot be read",
                            static_cast<DWORD>(read));
        return false;
    }
    std::vector<BYTE> bytes = RegExportBytes(EnvironmentStore::KeyPath(scope), values);
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    CString folder = Folder();
    CString first = FileName(scope, now);
    CString stem = first.Left(first.GetLength() - static_cast<int>(wcslen(kExtension)));
    for (int attempt = 1;; ++attempt) {
        CString name = first;
        if (attempt > 1)
            name.Format(L"%s_%d%s", stem.GetString(), attempt, kExtension);
        path = folder + L"\\" + name;
        if (WriteWhole(path, bytes, failure))
            return true;
        if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES || attempt >= 100)
            return false;
    }
}

std::vector<SnapshotFile> RegistrySnapshot::List()
{
    std::vector<SnapshotFile> files;
    CString folder = Folder();
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(folder + L"\\" + kPrefix + L"*" + kExtension, &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        SnapshotFile file;
        file.name = found.cFileName;
        if (!ParseFileName(file.name, file.scope, file.time))
            continue;
        file.path = folder + L"\\" + file.name;
        files.push_back(file);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(files.begin(), files.end(), Newer);
    return files;
}

bool RegistrySnapshot::Load(const CString& path, EnvironmentScope& scope, std::vector<RegistryValue>& values,
                            CString& failure)
{
    values.clear();
    std::vector<BYTE> bytes;
    if (!ReadWhole(path, bytes, failure))
        return false;
    std::wstring text, keyPath, error;
    if (!RegExportText(bytes, text) || !ParseRegExport(text, keyPath, values, error)) {
        values.clear();
        failure = CString(L"the file ") + path + L" is not a registry snapshot: " + CString(error);
        return false;
    }
    if (!EnvironmentStore::ScopeOfKeyPath(keyPath.c_str(), scope)) {
        values.clear();
        failure = CString(L"the file ") + path + L" holds another key than the environment's: " + CString(keyPath);
        return false;
    }
    return true;
}

bool RegistrySnapshot::Restore(EnvironmentScope scope, const std::vector<RegistryValue>& values, int& failures)
{
    failures = 0;
    std::vector<RegistryValue> now;
    if (EnvironmentStore::ReadValues(scope, now) != ERROR_SUCCESS)
        return false;
    EnvironmentStore::WriteKey key;
    if (!key.Open(scope))
        return false;
    for (const RegistryValue& held : now) {
        bool kept = std::any_of(values.begin(), values.end(), [&](const RegistryValue& value) {
            return CString(value.name.c_str()).CompareNoCase(held.name.c_str()) == 0;
        });
        if (!kept && key.Remove(held.name.c_str()) != ERROR_SUCCESS)
            ++failures;
    }
    for (const RegistryValue& value : values) {
        if (key.WriteValue(value) != ERROR_SUCCESS)
            ++failures;
    }
    return true;
}

bool SnapshotBeforeWrite(EnvironmentScope scope)
{
    CString path, failure;
    if (RegistrySnapshot::Take(scope, path, failure))
        return true;
    TW_REPORT_TEXT(CString(L"The registry was not changed: the key could not be backed up first, ") + failure + L".");
    return false;
}

bool RegistryWarningAccepted(const SaftyMode* safety)
{
    bool warn = safety ? safety->m_bWarnBeforeRegistryUpdate : true;
    return !warn || AfxMessageBox(REGISTRY_WARNING_TEXT, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool ReadyToWriteRegistry(EnvironmentScope scope, const SaftyMode* safety)
{
    return RegistryWarningAccepted(safety) && SnapshotBeforeWrite(scope);
}

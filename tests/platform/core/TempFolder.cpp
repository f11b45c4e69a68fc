/*
 * Creates a uniquely named folder for a test, removes it with its contents in the destructor, and
 * reads and writes files directly through the Windows API. The raw helpers report trouble as test
 * failures and not through a result; a failed ASSERT leaves only the helper, and the calling test
 * goes on.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = folder + L"\\" + name;
            // Windows refuses to delete a read-only file, and a test may have set that attribute.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &data));
        // An open search handle would keep the folder from being removed below.
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, base);
    EXPECT_GT(length, 0u);
    static int serial = 0;
    for (;;) {
        // The process id separates test programs running at once, and the serial separates folders
        // within one. GetTempPathW ends its result with a backslash, so none is added. If the name
        // is taken, the loop tries the next serial; any other error ends it with a failure.
        path_ = std::wstring(base) + L"tw_core_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(++serial);
        if (CreateDirectoryW(path_.c_str(), nullptr))
            break;
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot create a temporary folder, error " << error;
            break;
        }
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void WriteRawFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    DWORD written = 0;
    // For empty content CREATE_ALWAYS has already done the work, so no write is needed.
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Taken before CloseHandle, which may change the last error.
    DWORD error = GetLastError();
    CloseHandle(file);
    ASSERT_TRUE(ok) << "error " << error;
}

std::string ReadRawFile(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open for reading, error " << GetLastError();
        return std::string();
    }
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    // A successful read of 0 bytes marks the end of the file.
    while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

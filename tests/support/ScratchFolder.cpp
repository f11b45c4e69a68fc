/*
 * Makes a uniquely named folder for a test and deletes it with its contents on destruction.
 */
#include "ScratchFolder.h"

#include "LogFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>

namespace twtest {

ScratchFolder::ScratchFolder(const wchar_t* prefix)
{
    static std::atomic<int> counter{0};
    wchar_t base[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, base);
    // The process id tells apart programs running at once, the counter the folders within one:
    // prefix "t" in process 12 gives t12_0, then t12_1.
    folder_ =
        std::wstring(base) + prefix + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(counter++);
    std::filesystem::create_directories(folder_);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code remove_all reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::wstring ScratchFolder::Write(const std::wstring& name, const std::string& bytes) const
{
    std::wstring path = Path(name);
    EXPECT_TRUE(WriteBytes(path, bytes)) << "cannot write the test file";
    return path;
}

} // namespace twtest

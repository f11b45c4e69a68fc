// The libraries this program imports, read from its own import table, in lower case:
// what a window-free program shows it does not need.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace twtest {

inline std::vector<std::string> ImportedLibraries()
{
    auto* base = reinterpret_cast<const BYTE*>(::GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    if (!imports.VirtualAddress)
        return names;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        std::string name = reinterpret_cast<const char*>(base + entry->Name);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        names.push_back(name);
    }
    return names;
}

// Checks that this program imports none of the window and drawing libraries, the
// common controls or the log library (and that its import table was read at all).
inline void ExpectNoWindowOrLogLibraryImported()
{
    std::vector<std::string> names = ImportedLibraries();
    ASSERT_NE(names.end(), std::find(names.begin(), names.end(), "kernel32.dll")) << "the import table was read";
    for (const char* banned : {"user32.dll", "comctl32.dll", "gdi32.dll", "dunmarrow.dll"})
        EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), banned)) << banned;
}

} // namespace twtest

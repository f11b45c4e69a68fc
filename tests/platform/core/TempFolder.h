// A fresh folder under the temporary folder for one test, removed with its files
// afterwards, and raw file access that does not go through the classes under test.
#pragma once

#include <windows.h>

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

void WriteRawFile(const std::wstring& path, const std::string& bytes);
std::string ReadRawFile(const std::wstring& path);

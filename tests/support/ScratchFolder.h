// A folder of its own under the temporary folder for one test, removed with its
// files at the end.
#pragma once

#include <string>

namespace twtest {

class ScratchFolder {
public:
    // prefix starts the folder's name, so a leftover folder tells whose it was.
    explicit ScratchFolder(const wchar_t* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring Path(const std::wstring& name) const { return folder_ + L"\\" + name; }
    // Writes bytes as the file name; its full path.
    std::wstring Write(const std::wstring& name, const std::string& bytes) const;
    const std::wstring& Folder() const { return folder_; }

private:
    std::wstring folder_;
};

} // namespace twtest

#include "LogFile.h"

#include "ListViewProbe.h"

#include <windows.h>

#include <algorithm>

namespace twtest {

std::string ReadBytes(const std::wstring& path)
{
    // Sharing for writing lets a file be read while another handle still has it open to write.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so both the result and the count
    // are checked.
    while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

// Finds the answer by trying: a file is made, marked read-only and opened for writing.
bool ReadOnlyAttributeStopsWriters()
{
    std::wstring probePath = probe::OwnFolder() + L"\\readonly-probe.txt";
    WriteBytes(probePath, "x");
    ::SetFileAttributesW(probePath.c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE h = ::CreateFileW(probePath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    bool refused = h == INVALID_HANDLE_VALUE;
    if (!refused)
        ::CloseHandle(h);
    // RemoveFile clears the attribute first, as DeleteFileW refuses a read-only file on Windows.
    RemoveFile(probePath);
    return refused;
}

std::vector<std::string> ReadCompleteLines(const std::wstring& path)
{
    const std::string text = ReadBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    // Each step starts behind the two characters of the line end, so "a\r\nb" gives "a" alone.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string Utf16LeBytes(const std::wstring& text, bool mark)
{
    std::string bytes = mark ? std::string("\xFF\xFE") : std::string();
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS empties an existing file, so bytes become its whole content.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool RemoveFile(const std::wstring& path)
{
    // A file that is not there counts as removed.
    if (!FileExists(path))
        return true;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path.c_str()) != FALSE;
}

std::wstring Widen(const std::string& bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended: 0xE4 becomes
    // U+00E4, not U+FFE4.
    for (unsigned char c : bytes)
        text += static_cast<wchar_t>(c);
    return text;
}

std::wstring LogFile::Path() { return PathIn(probe::OwnFolder()); }

std::vector<std::wstring> LogFile::LinesOf(const std::wstring& logPath)
{
    std::wstring text = Widen(ReadBytes(logPath));
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Only a non-empty rest is added, so a text that ends in CR LF gives no empty last line.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

namespace {
// Digits then the separator; returns the position after it, or npos.
size_t Number(const std::wstring& s, size_t at, wchar_t separator)
{
    size_t i = at;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9')
        ++i;
    // At least one digit is needed, with the separator right behind: "2024/1/7" read from 0 up to
    // a slash returns 5.
    if (i == at || i >= s.size() || s[i] != separator)
        return std::wstring::npos;
    return i + 1;
}
} // namespace

// Goes through six numbers, each ended by its separator, with any count of digits. For "2024/1/7
// 9:5:3  " the date and its two blanks end at 10 and the time with its two at 17, which is
// returned.
size_t LogFile::PrefixLength(const std::wstring& line)
{
    size_t at = 0;
    const wchar_t separators[] = {L'/', L'/', L' ', L':', L':', L' '};
    for (wchar_t sep : separators) {
        at = Number(line, at, sep);
        if (at == std::wstring::npos)
            return 0;
        // Each of the two groups is followed by two blanks.
        if (sep == L' ') {
            // Number has already passed the first blank; this is the second.
            if (at >= line.size() || line[at] != L' ')
                return 0;
            ++at;
        }
    }
    return at;
}

std::vector<std::wstring> LogFile::MessagesOf(const std::wstring& logPath)
{
    std::vector<std::wstring> messages;
    for (const std::wstring& line : LinesOf(logPath))
        messages.push_back(line.substr(PrefixLength(line)));
    return messages;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& prefix)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = found.cFileName;
        // The comparison heeds case, and an empty prefix accepts every name but the two dot
        // entries.
        if (name != L"." && name != L".." && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    // The order FindNextFileW gives depends on the file system; sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveFilesStartingWith(const std::wstring& folder, const std::wstring& prefix)
{
    // The list is complete and the search closed before the first removal. A folder with a
    // matching name stays, as DeleteFileW removes files only.
    for (const std::wstring& name : FilesIn(folder, prefix))
        RemoveFile(folder + L"\\" + name);
}

std::vector<std::wstring> DumpFileNames()
{
    std::vector<std::wstring> names;
    for (const std::wstring& name : FilesIn(probe::OwnFolder(), L"_")) {
        // The size check comes first because for a name such as "_" the subtraction would wrap
        // around and compare would throw.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".txt") == 0)
            names.push_back(name);
    }
    return names;
}

void RemoveDumpFiles()
{
    for (const std::wstring& name : DumpFileNames())
        RemoveFile(probe::OwnFolder() + L"\\" + name);
}

std::vector<std::wstring> LogFile::MessagesStartingWith(const std::wstring& prefix)
{
    std::vector<std::wstring> found;
    for (const std::wstring& message : Messages()) {
        if (message.compare(0, prefix.size(), prefix) == 0)
            found.push_back(message);
    }
    return found;
}

namespace {
bool IsLineNumber(const std::wstring& text)
{
    // An empty text is no number, so a message that stops right where the number should begin does
    // not match.
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}
} // namespace

bool IsLogLine(const std::wstring& message, const std::wstring& start)
{
    // The first test also makes sure message is at least as long as start, without which substr
    // would throw.
    return message.compare(0, start.size(), start) == 0 && IsLineNumber(message.substr(start.size()));
}

bool MatchesLogFormat(const std::wstring& message, const std::wstring& format, const std::wstring& file)
{
    size_t s = format.find(L"%s");
    size_t d = format.find(L"%d");
    if (s == std::wstring::npos || d == std::wstring::npos || d < s)
        return message == format;
    // The format is cut at its two placeholders. "%s, Line num - %d" with file A.cpp gives the
    // head ".\A.cpp, Line num - " and an empty tail.
    std::wstring head = format.substr(0, s) + L".\\" + file + format.substr(s + 2, d - s - 2);
    std::wstring tail = format.substr(d + 2);
    // The extra 1 leaves room for at least one digit, and the size test keeps head and tail from
    // overlapping and the subtractions from wrapping.
    if (message.size() < head.size() + tail.size() + 1 || message.compare(0, head.size(), head) != 0 ||
        message.compare(message.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return IsLineNumber(message.substr(head.size(), message.size() - head.size() - tail.size()));
}

} // namespace twtest

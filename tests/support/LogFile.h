// Reading the application log, the exception reports' dump files and other 8-bit
// files that a test program's code writes beside the program.
#pragma once

#include <string>
#include <vector>

namespace twtest {

// Raw bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// The complete lines of an 8-bit file, split at CR LF: a last piece without its line
// end, still being written, is left out.
std::vector<std::string> ReadCompleteLines(const std::wstring& path);
bool FileExists(const std::wstring& path);
// Removes the file, clearing a read-only attribute first; true when it is gone.
bool RemoveFile(const std::wstring& path);
// Whether this account is refused writes to a read-only file. Under Wine the attribute
// is the Unix file mode, which does not stop root (as CI runs).
bool ReadOnlyAttributeStopsWriters();
// text as UTF-16LE bytes, after the mark FF FE when mark is set.
std::string Utf16LeBytes(const std::wstring& text, bool mark = false);
// Each byte as the character of the same code, as our 8-bit files are read.
std::wstring Widen(const std::string& bytes);
// The names in folder (files and folders) that start with prefix, sorted.
std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& prefix = std::wstring());
// Removes the files in folder whose names start with prefix.
void RemoveFilesStartingWith(const std::wstring& folder, const std::wstring& prefix);

// The dump files of exception reports beside this program ("_<date and time>.txt"):
// their names, sorted, and their removal.
std::vector<std::wstring> DumpFileNames();
void RemoveDumpFiles();

// EnvAppLogInfo.txt beside this test program (or, with the ...Of forms, any log,
// e.g. beside a program started from another folder).
class LogFile {
public:
    static std::wstring Path();
    // The log of a program in folder.
    static std::wstring PathIn(const std::wstring& folder) { return folder + L"\\EnvAppLogInfo.txt"; }
    static bool Remove() { return RemoveFile(Path()); }
    static std::string Bytes() { return ReadBytes(Path()); }
    // The text lines, split at CR LF; a last piece without a line end is kept.
    static std::vector<std::wstring> Lines() { return LinesOf(Path()); }
    static std::vector<std::wstring> LinesOf(const std::wstring& logPath);
    // Lines() with the date and time prefix ("2024/1/7  9:5:3  ") taken off each line
    // that has one.
    static std::vector<std::wstring> Messages() { return MessagesOf(Path()); }
    static std::vector<std::wstring> MessagesOf(const std::wstring& logPath);
    // The prefix length of a line, 0 when the line does not start with one.
    static size_t PrefixLength(const std::wstring& line);
    // Messages() that start with prefix.
    static std::vector<std::wstring> MessagesStartingWith(const std::wstring& prefix);
};

// A located log line ends in the line number of its source ("... .\File.cpp, Line num -
// 42"). True when message is start followed by such a number.
bool IsLogLine(const std::wstring& message, const std::wstring& start);
// True when message is format with ".\" file put in for %s and any line number for %d;
// a format without both is compared as it stands.
bool MatchesLogFormat(const std::wstring& message, const std::wstring& format, const std::wstring& file);

} // namespace twtest

#include "Dunmarrow.h"

#include "CException.h"

#include <shlwapi.h>

#include <string>

namespace {

// The part of the message the 8-bit log can hold: everything before the first
// character above 255. The rest is dropped so the line still gets its line end and
// the next line starts on a text line of its own.
CString WritablePart(const CString& message)
{
    for (int i = 0; i < message.GetLength(); ++i) {
        if (message[i] > 0xFF)
            return message.Left(i);
    }
    return message;
}

// Text mode, one byte per character: "\n" goes out as CR LF.
std::string ToTextBytes(const CString& text)
{
    std::string bytes;
    bytes.reserve(text.GetLength() + 8);
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t ch = text[i];
        if (ch == L'\n')
            bytes += '\r';
        bytes += static_cast<char>(static_cast<unsigned char>(ch));
    }
    return bytes;
}

class LogFileHandle {
public:
    explicit LogFileHandle(HANDLE h) : h_(h) {}
    ~LogFileHandle()
    {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    LogFileHandle(const LogFileHandle&) = delete;
    LogFileHandle& operator=(const LogFileHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

bool WriteAll(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

void AppendLine(const CString& message)
{
    wchar_t exePath[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, exePath, MAX_PATH);
    if (length == 0)
        return;
    CString path(exePath, static_cast<int>(length));
    int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        return;
    CString logPath = path.Left(slash) + L"\\EnvAppLogInfo.txt";

    SYSTEMTIME now{};
    GetLocalTime(&now);

    // Readers may look at the log meanwhile; a second writer is turned away and its
    // line dropped.
    bool exists = PathFileExistsW(logPath) != FALSE;
    LogFileHandle file(CreateFileW(logPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   exists ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return;
    if (exists && SetFilePointer(file.get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
        return;

    CString prefix;
    prefix.Format(L"%d/%d/%d ", now.wYear, now.wMonth, now.wDay);
    prefix += L" ";
    prefix.AppendFormat(L"%d:%d:%d ", now.wHour, now.wMinute, now.wSecond);
    prefix += L" ";

    if (!WriteAll(file.get(), ToTextBytes(prefix)))
        return;
    if (!WriteAll(file.get(), ToTextBytes(WritablePart(message))))
        return;
    WriteAll(file.get(), ToTextBytes(L"\n"));
}

} // namespace

extern "C" DUNMARROW_API void WriteAppLog(CString message)
{
    try {
        AppendLine(message);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

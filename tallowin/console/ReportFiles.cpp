#include "ReportFiles.h"

#include "ComparisonReport.h"

#include <windows.h>

namespace {

bool EndsWith(const CString& path, const wchar_t* end)
{
    int length = static_cast<int>(wcslen(end));
    return path.GetLength() >= length && path.Right(length).CompareNoCase(end) == 0;
}

} // namespace

ReportKind ReportKindOf(const CString& path)
{
    if (EndsWith(path, L".html") || EndsWith(path, L".htm"))
        return ReportKind::Html;
    if (EndsWith(path, L".txt"))
        return ReportKind::Text;
    if (EndsWith(path, L".json"))
        return ReportKind::Json;
    if (EndsWith(path, L".csv"))
        return ReportKind::Csv;
    return ReportKind::Unknown;
}

std::string JsonString(const CString& text)
{
    std::string utf8 = ToUtf8(text);
    std::string json = "\"";
    json.reserve(utf8.size() + 2);
    for (char c : utf8) {
        unsigned char b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (b < 0x20) {
                char escape[8];
                snprintf(escape, sizeof(escape), "\\u%04x", b);
                json += escape;
            } else {
                json += c;
            }
        }
    }
    json += '"';
    return json;
}

std::string CsvField(const CString& text)
{
    std::string utf8 = ToUtf8(text);
    if (utf8.find_first_of(",\"\r\n") == std::string::npos)
        return utf8;
    std::string field = "\"";
    for (char c : utf8) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

CString SystemErrorText(DWORD code)
{
    wchar_t* text = nullptr;
    DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    CString result;
    if (length && text) {
        result = CString(text, static_cast<int>(length));
        result.TrimRight();
    } else {
        result.Format(L"error %lu", code);
    }
    if (text)
        ::LocalFree(text);
    return result;
}

bool WriteWholeFile(const CString& path, const std::string& bytes, CString& error)
{
    CString temporary = path + L".tallowin-part";
    HANDLE file = ::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = L"cannot write \"" + path + L"\": " + SystemErrorText(::GetLastError());
        return false;
    }
    DWORD written = 0;
    BOOL wrote = bytes.empty() || ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    DWORD code = wrote ? ERROR_SUCCESS : ::GetLastError();
    BOOL flushed = wrote && ::FlushFileBuffers(file);
    if (wrote && !flushed)
        code = ::GetLastError();
    ::CloseHandle(file);
    if (!wrote || !flushed || (!bytes.empty() && written != bytes.size()) ||
        !::MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (code == ERROR_SUCCESS)
            code = ::GetLastError();
        ::DeleteFileW(temporary);
        error = L"cannot write \"" + path + L"\": " + SystemErrorText(code);
        return false;
    }
    return true;
}

#include "ReportFiles.h"

#include "ComparisonReport.h"
#include "ReplaceFileWriter.h"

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
    ReplaceFileWriter file;
    if (!file.Open(path) || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
        error = L"cannot write \"" + path + L"\": " + file.FailureText();
        return false;
    }
    return true;
}

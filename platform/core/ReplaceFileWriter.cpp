#include "ReplaceFileWriter.h"

namespace {

ReplaceFileWriter::WriteCall g_writeCall = nullptr;

BOOL CallWrite(HANDLE file, const void* bytes, DWORD count, DWORD* written)
{
    return (g_writeCall ? g_writeCall : &::WriteFile)(file, bytes, count, written, nullptr);
}

CString FullPath(const wchar_t* path)
{
    DWORD length = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (length == 0)
        return CString(path);
    CString full;
    wchar_t* buffer = full.GetBufferSetLength(static_cast<int>(length));
    DWORD written = ::GetFullPathNameW(path, length, buffer, nullptr);
    full.ReleaseBuffer(written < length ? static_cast<int>(written) : 0);
    return full.IsEmpty() ? CString(path) : full;
}

bool StartsWith(const CString& text, const wchar_t* start)
{
    size_t length = wcslen(start);
    return static_cast<size_t>(text.GetLength()) >= length && text.View().substr(0, length) == start;
}

// A full path as the file system takes it at any length: beyond the classic limit
// only the "\\?\" form reaches it (the temporary file's name adds to the length).
CString AnyLengthPath(const CString& full)
{
    constexpr int kRoomForTemporaryName = 20;
    if (full.GetLength() + kRoomForTemporaryName < MAX_PATH || StartsWith(full, L"\\\\?\\") ||
        StartsWith(full, L"\\\\.\\"))
        return full;
    if (StartsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.Mid(2);
    return L"\\\\?\\" + full;
}

} // namespace

ReplaceFileWriter::WriteCall ReplaceFileWriter::SetWriteCall(WriteCall call)
{
    WriteCall previous = g_writeCall;
    g_writeCall = call;
    return previous;
}

ReplaceFileWriter::~ReplaceFileWriter() { Discard(); }

bool ReplaceFileWriter::Fail(Failure failure, DWORD error)
{
    Discard();
    failure_ = failure;
    error_ = error;
    return false;
}

bool ReplaceFileWriter::TargetTakesWrite()
{
    DWORD attributes = ::GetFileAttributesW(target_);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Fail(FAILURE_TARGET_FOLDER, 0);
    // Moving over a read-only file succeeds on some systems; a file the user
    // protected stays as it is.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Fail(FAILURE_TARGET_READ_ONLY, 0);
    return true;
}

bool ReplaceFileWriter::Open(const wchar_t* target)
{
    Discard();
    failure_ = FAILURE_NONE;
    error_ = 0;
    if (!target || !*target)
        return Fail(FAILURE_CREATE, ERROR_INVALID_NAME);
    target_ = AnyLengthPath(FullPath(target));
    if (!TargetTakesWrite())
        return false;
    int slash = target_.ReverseFind(L'\\');
    CString folder = target_.Left(slash + 1);
    // A name of our own, made new: two writers in one folder never share one.
    static LONG counter = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        CString name;
        name.Format(L"tw%04lX%04lX.tmp", ::GetCurrentProcessId() & 0xFFFF,
                    static_cast<unsigned long>(::InterlockedIncrement(&counter)) & 0xFFFF);
        CString path = folder + name;
        file_.Attach(::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file_.IsValid()) {
            temporary_ = path;
            return true;
        }
        DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return Fail(FAILURE_CREATE, error);
    }
    return Fail(FAILURE_CREATE, ERROR_FILE_EXISTS);
}

bool ReplaceFileWriter::Write(const void* bytes, size_t count)
{
    if (!IsOpen())
        return false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        DWORD chunk = count > 0x10000000 ? 0x10000000 : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!CallWrite(file_, next, chunk, &written))
            return Fail(FAILURE_WRITE, ::GetLastError());
        if (written == 0)
            return Fail(FAILURE_WRITE, ERROR_WRITE_FAULT);
        next += written;
        count -= written;
    }
    return true;
}

bool ReplaceFileWriter::Commit()
{
    if (!IsOpen())
        return false;
    if (!::FlushFileBuffers(file_))
        return Fail(FAILURE_WRITE, ::GetLastError());
    if (!file_.Close())
        return Fail(FAILURE_WRITE, ::GetLastError());
    // The target may have become a folder or read-only while the content was written.
    if (!TargetTakesWrite())
        return false;
    if (!::MoveFileExW(temporary_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Fail(FAILURE_REPLACE, ::GetLastError());
    temporary_.Empty();
    return true;
}

CString ReplaceFileWriter::FailureText() const
{
    switch (failure_) {
    case FAILURE_NONE: return CString();
    case FAILURE_TARGET_FOLDER: return CString(L"the path names a folder");
    case FAILURE_TARGET_READ_ONLY: return CString(L"the file is read-only");
    default: break;
    }
    wchar_t* text = nullptr;
    DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error_, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    CString words;
    if (length > 0 && text)
        words = CString(text, static_cast<int>(length));
    if (text)
        ::LocalFree(text);
    words.TrimRight();
    if (words.IsEmpty())
        words.Format(L"error %lu", error_);
    return words;
}

bool ReplaceFileWriter::WriteWhole(const wchar_t* target, const void* bytes, size_t count)
{
    return Open(target) && Write(bytes, count) && Commit();
}

void ReplaceFileWriter::Discard()
{
    file_.Close();
    if (!temporary_.IsEmpty()) {
        ::DeleteFileW(temporary_);
        temporary_.Empty();
    }
}

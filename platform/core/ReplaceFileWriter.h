// ReplaceFileWriter: a file that is written whole or not at all. The bytes go to a
// temporary file in the target's folder; Commit flushes it to the disk and moves it
// over the target with write-through, so the target holds either what it held before
// or everything written. Every way out but a Commit that succeeded deletes the
// temporary file. Nothing throws: a failure is a result, with the step and the
// system's error kept for the caller's message.
#pragma once

#include "CString.h"
#include "Handles.h"

#include <windows.h>

#include <cstddef>

class ReplaceFileWriter {
public:
    enum Failure {
        FAILURE_NONE,
        FAILURE_TARGET_FOLDER,    // the target is a folder
        FAILURE_TARGET_READ_ONLY, // the target is a read-only file
        FAILURE_CREATE,           // the temporary file could not be made beside it
        FAILURE_WRITE,            // writing or flushing it failed: disk full, network gone, access denied
        FAILURE_REPLACE,          // it could not take the target's place
    };

    ReplaceFileWriter() = default;
    ~ReplaceFileWriter();
    ReplaceFileWriter(const ReplaceFileWriter&) = delete;
    ReplaceFileWriter& operator=(const ReplaceFileWriter&) = delete;

    // Checks the target (a missing one is made) and creates the temporary file.
    bool Open(const wchar_t* target);
    // Appends bytes to the temporary file. After a failure nothing more is written
    // and every call fails.
    bool Write(const void* bytes, size_t count);
    // Flushes and closes the temporary file and moves it over the target. On failure
    // the target is left as it was and the temporary file is gone.
    bool Commit();
    // Gives up: closes and deletes the temporary file; the target is untouched.
    void Discard();
    // Open, Write and Commit at once, for content that is whole in memory.
    bool WriteWhole(const wchar_t* target, const void* bytes, size_t count);

    bool IsOpen() const { return file_.IsValid(); }
    Failure LastFailure() const { return failure_; }
    // The system's error code of the failure (0 for a refused target).
    DWORD LastError() const { return error_; }
    // The failure in words: the system's text for its error, or what was refused.
    CString FailureText() const;
    // The temporary file while one exists; empty otherwise.
    const CString& TemporaryPath() const { return temporary_; }

    // What writes the bytes: WriteFile unless a test puts its own in place to make a
    // disk fill up. Null puts WriteFile back; returns the previous one.
    using WriteCall = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    static WriteCall SetWriteCall(WriteCall call);

private:
    bool Fail(Failure failure, DWORD error);
    // Refuses a folder and a read-only file.
    bool TargetTakesWrite();

    CHandle file_;
    CString target_;    // the full path, in the form the file system takes at any length
    CString temporary_; // in the same form
    Failure failure_ = FAILURE_NONE;
    DWORD error_ = 0;
};

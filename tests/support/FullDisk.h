// A disk that fills up, for the writers that go through ReplaceFileWriter: while a
// FullDisk is alive, the first `room` bytes are written and every write after that
// fails as WriteFile fails on a full disk (ERROR_DISK_FULL), or with the error given.
// Header only: the programs that use it link the class layer's core.
#pragma once

#include "ReplaceFileWriter.h"

#include <windows.h>

namespace twtest {

class FullDisk {
public:
    explicit FullDisk(DWORD room, DWORD error = ERROR_DISK_FULL)
    {
        Room() = room;
        Error() = error;
        previous_ = ReplaceFileWriter::SetWriteCall(&Write);
    }
    ~FullDisk() { ReplaceFileWriter::SetWriteCall(previous_); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static LONG& Room()
    {
        static LONG room = 0;
        return room;
    }
    static DWORD& Error()
    {
        static DWORD error = ERROR_DISK_FULL;
        return error;
    }
    static BOOL WINAPI Write(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED overlapped)
    {
        if (static_cast<LONG>(count) > Room()) {
            *written = 0;
            ::SetLastError(Error());
            return FALSE;
        }
        Room() -= static_cast<LONG>(count);
        return ::WriteFile(file, bytes, count, written, overlapped);
    }

    ReplaceFileWriter::WriteCall previous_;
};

} // namespace twtest

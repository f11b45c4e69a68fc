#include "DebugTrace.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// A debug-output viewer as such tools are made: the buffer and the two events of the
// system's debug-output protocol. The buffer holds the writer's process id and the
// text as 8-bit characters.
class DebugOutputViewer {
public:
    DebugOutputViewer()
    {
        buffer_ = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, L"DBWIN_BUFFER");
        ready_ = ::CreateEventW(nullptr, FALSE, TRUE, L"DBWIN_BUFFER_READY");
        data_ = ::CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
        view_ = buffer_ ? static_cast<const char*>(::MapViewOfFile(buffer_, FILE_MAP_READ, 0, 0, 0)) : nullptr;
    }
    ~DebugOutputViewer()
    {
        if (view_)
            ::UnmapViewOfFile(view_);
        for (HANDLE h : {data_, ready_, buffer_})
            if (h)
                ::CloseHandle(h);
    }
    bool Ok() const { return view_ && ready_ && data_; }
    // The next text written, or empty when none comes in time.
    std::string Next(DWORD milliseconds)
    {
        if (::WaitForSingleObject(data_, milliseconds) != WAIT_OBJECT_0)
            return std::string();
        std::string text(view_ + sizeof(DWORD));
        ::SetEvent(ready_);
        return text;
    }

private:
    HANDLE buffer_ = nullptr, ready_ = nullptr, data_ = nullptr;
    const char* view_ = nullptr;
};

} // namespace

TEST(DebugTrace, ReachesADebugOutputViewer)
{
    DebugOutputViewer viewer;
    ASSERT_TRUE(viewer.Ok());
    TraceToDebugger(L"Check:C:\\x\\a.txt");
    EXPECT_EQ(viewer.Next(5000), "Check:C:\\x\\a.txt");
}

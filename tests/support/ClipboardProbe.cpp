/*
 * Reads and fills the clipboard as Unicode text, and lets a test hold it open from a second
 * thread. ClipboardHolder's two events order that: the constructor waits until the thread has
 * tried to open the clipboard, and the destructor tells it to let go and checks its exit code.
 */
#include "ClipboardProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace twtest {

std::wstring ClipboardText()
{
    if (!::OpenClipboard(nullptr))
        return L"<not opened>";
    // Stays when the clipboard opens but yields no text, unlike the failure to open above.
    std::wstring text = L"<none>";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void PutOnClipboard(const std::wstring& text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Movable memory is what SetClipboardData requires, and the system owns the block once it
    // succeeds. With the terminator, "ab" takes 6 bytes.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    wchar_t* chars = static_cast<wchar_t*>(::GlobalLock(block));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, chars);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}

DWORD WINAPI ClipboardHolder::Hold(void* self)
{
    ClipboardHolder* holder = static_cast<ClipboardHolder*>(self);
    HWND owner =
        ::CreateWindowExW(0, L"STATIC", L"clipboard holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // The event is set even if this fails, so the constructor is not held up; the exit code
    // reports the failure.
    BOOL opened = ::OpenClipboard(owner);
    ::SetEvent(holder->opened_);
    ::WaitForSingleObject(holder->release_, 30000);
    if (opened)
        ::CloseClipboard();
    if (owner)
        ::DestroyWindow(owner);
    return opened ? 0 : 1;
}

ClipboardHolder::ClipboardHolder()
{
    // Both events must exist before the thread starts, since it uses them at once.
    opened_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    release_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = ::CreateThread(nullptr, 0, &Hold, this, 0, nullptr);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(opened_, 10000));
    EXPECT_FALSE(::OpenClipboard(nullptr)) << "the other thread does not hold the clipboard";
}

ClipboardHolder::~ClipboardHolder()
{
    ::SetEvent(release_);
    ::WaitForSingleObject(thread_, 10000);
    // A thread still running reports STILL_ACTIVE (259), so that fails the check too.
    DWORD code = 1;
    ::GetExitCodeThread(thread_, &code);
    EXPECT_EQ(0u, code) << "the other thread could not open the clipboard";
    ::CloseHandle(thread_);
    ::CloseHandle(opened_);
    ::CloseHandle(release_);
}

} // namespace twtest

// Top-level windows of the test's own, each on a thread of its own as another
// program's window would be, for the environment-change broadcast: one that answers
// and counts the environment notices it gets, one whose thread answers nothing until
// the window is let go.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace savingtest {

// A window that answers its messages and counts WM_SETTINGCHANGE with "Environment".
class ListeningWindow {
public:
    ListeningWindow()
    {
        HANDLE made = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, made] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = &ListeningWindow::Procedure;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"TwBroadcastListener";
            ::RegisterClassW(&windowClass);
            threadId_ = ::GetCurrentThreadId();
            HWND hwnd = ::CreateWindowExW(0, windowClass.lpszClassName, L"environment listener", WS_POPUP, 0, 0, 10, 10,
                                          nullptr, nullptr, windowClass.hInstance, nullptr);
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            hwnd_ = hwnd;
            ::SetEvent(made);
            MSG msg;
            while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
                ::DispatchMessageW(&msg);
            ::DestroyWindow(hwnd);
        });
        ::WaitForSingleObject(made, 10000);
        ::CloseHandle(made);
    }
    ~ListeningWindow()
    {
        ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Get() const { return hwnd_; }
    int Notices() const { return notices_; }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ListeningWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_SETTINGCHANGE && lParam &&
            std::wstring(reinterpret_cast<const wchar_t*>(lParam)) == L"Environment")
            ++self->notices_;
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    std::thread thread_;
    std::atomic<DWORD> threadId_{0};
    std::atomic<HWND> hwnd_{nullptr};
    std::atomic<int> notices_{0};
};

// A top-level window whose thread answers nothing until the window is let go.
class HungWindow {
public:
    HungWindow()
    {
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE made = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, made] {
            HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"hung window", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          nullptr, nullptr);
            hwnd_ = hwnd;
            ::SetEvent(made);
            ::WaitForSingleObject(release_, INFINITE);
            ::DestroyWindow(hwnd);
        });
        ::WaitForSingleObject(made, 10000);
        ::CloseHandle(made);
    }
    ~HungWindow()
    {
        ::SetEvent(release_);
        thread_.join();
        ::CloseHandle(release_);
    }
    HWND Get() const { return hwnd_; }

private:
    HANDLE release_ = nullptr;
    std::atomic<HWND> hwnd_{nullptr};
    std::thread thread_;
};

} // namespace savingtest

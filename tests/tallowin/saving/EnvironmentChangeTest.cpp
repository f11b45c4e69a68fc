#include "EnvironmentChange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A top-level window of the test's own that counts the environment notices it gets.
class NoticeWindow {
public:
    NoticeWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &NoticeWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        ::RegisterClassW(&windowClass);
        hwnd_ = ::CreateWindowExW(0, kClass, L"environment notice counter", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~NoticeWindow() { ::DestroyWindow(hwnd_); }
    HWND Get() const { return hwnd_; }
    int Notices() const { return notices_; }

private:
    static constexpr const wchar_t* kClass = L"TallowinTestNoticeWindow";
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<NoticeWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_SETTINGCHANGE && lParam &&
            std::wstring(reinterpret_cast<const wchar_t*>(lParam)) == L"Environment")
            ++self->notices_;
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND hwnd_ = nullptr;
    int notices_ = 0;
};

// A top-level window whose thread stops answering messages until it is let go.
class HungWindow {
public:
    HungWindow()
    {
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE made = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, made] {
            hwnd_ = ::CreateWindowExW(0, L"STATIC", L"hung test window", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
            ::SetEvent(made);
            ::WaitForSingleObject(release_, INFINITE);
            ::DestroyWindow(hwnd_);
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

TEST(EnvironmentChange, EveryTopLevelWindowHearsOfTheChange)
{
    NoticeWindow window;
    ASSERT_TRUE(window.Get());
    EXPECT_TRUE(BroadcastEnvironmentChange());
    EXPECT_EQ(window.Notices(), 1);
}

TEST(EnvironmentChange, AHungWindowCostsNoMoreThanTheLimit)
{
    HungWindow hung;
    ASSERT_TRUE(hung.Get());
    NoticeWindow window;
    ULONGLONG started = ::GetTickCount64();
    BroadcastEnvironmentChange(500);
    ULONGLONG took = ::GetTickCount64() - started;
    EXPECT_EQ(window.Notices(), 1);
    // The hung window holds the broadcast for its limit at most, not until it wakes.
    EXPECT_LT(took, 30000u);
}

} // namespace

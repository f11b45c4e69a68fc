// A stand-in for the notifier: a hidden top-level window captioned "Brisquet" that
// keeps every WM_COPYDATA block it receives, byte for byte. Like the real notifier it
// runs its own message loop (on a thread of its own), so a sender on any thread gets
// its answer even while the test's thread waits for that sender.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace twtest {

class BrisquetStandIn {
public:
    struct Message {
        ULONG_PTR id = 0;    // dwData
        DWORD byteCount = 0; // cbData
        std::string bytes;   // exactly byteCount bytes from lpData
        WPARAM sender = 0;   // wParam: the sender's main window
        // The bytes as UTF-16 code units (an odd last byte is dropped).
        std::wstring Text() const;
    };

    explicit BrisquetStandIn(const wchar_t* caption = L"Brisquet");
    ~BrisquetStandIn();
    BrisquetStandIn(const BrisquetStandIn&) = delete;
    BrisquetStandIn& operator=(const BrisquetStandIn&) = delete;

    HWND Window() const { return window_; }
    // What arrived so far. A sent message is in it by the time the send returns.
    std::vector<Message> Received() const;
    // The texts alone.
    std::vector<std::wstring> Texts() const;
    void Clear();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Run(const std::wstring& caption);

    HWND window_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Message> received_;
};

} // namespace twtest

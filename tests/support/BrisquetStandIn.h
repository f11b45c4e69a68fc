// A stand-in for the notifier: a hidden top-level window captioned "Brisquet" on the
// test's thread that keeps every WM_COPYDATA block it receives, byte for byte.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace twtest {

class BrisquetStandIn {
public:
    struct Message {
        ULONG_PTR id = 0;           // dwData
        DWORD byteCount = 0;        // cbData
        std::string bytes;          // exactly byteCount bytes from lpData
        WPARAM sender = 0;          // wParam: the sender's main window
        // The bytes as UTF-16 code units (an odd last byte is dropped).
        std::wstring Text() const;
    };

    explicit BrisquetStandIn(const wchar_t* caption = L"Brisquet");
    ~BrisquetStandIn();
    BrisquetStandIn(const BrisquetStandIn&) = delete;
    BrisquetStandIn& operator=(const BrisquetStandIn&) = delete;

    HWND Window() const { return window_; }
    const std::vector<Message>& Received() const { return received_; }
    void Clear() { received_.clear(); }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::vector<Message> received_;
};

} // namespace twtest

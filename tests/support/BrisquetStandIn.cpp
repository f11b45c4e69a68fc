/*
 * A thread started by the constructor creates the window and pumps its messages, and the
 * constructor returns only once that thread has stored the result in window_. WindowProc runs on
 * the same thread and appends each WM_COPYDATA block to received_ under mutex_, which Received and
 * Clear also take. Destruction posts WM_CLOSE, which leads through WM_DESTROY to WM_QUIT and the
 * end of the loop, and then joins the thread.
 */
#include "BrisquetStandIn.h"

#include <condition_variable>

namespace twtest {

namespace {
const wchar_t kClassName[] = L"TwTestBrisquetStandIn";

void RegisterOnce(WNDPROC proc)
{
    WNDCLASSW wc{};
    if (GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &wc))
        return;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
}
} // namespace

std::wstring BrisquetStandIn::Message::Text() const
{
    // Five bytes give two code units: the division drops the fifth.
    std::wstring text(bytes.size() / 2, L'\0');
    if (!text.empty())
        memcpy(&text[0], bytes.data(), text.size() * 2);
    return text;
}

BrisquetStandIn::BrisquetStandIn(const wchar_t* caption)
{
    std::mutex readyMutex;
    std::condition_variable ready;
    bool created = false;
    std::wstring title = caption;
    thread_ = std::thread([&, title] {
        RegisterOnce(&BrisquetStandIn::WindowProc);
        // Never shown: the sender finds it by its caption alone, as it finds the notifier.
        HWND hwnd = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), this);
        {
            std::lock_guard<std::mutex> lock(readyMutex);
            window_ = hwnd;
            // Kept apart from window_ so that a failed creation, which leaves the handle null,
            // still ends the constructor's wait.
            created = true;
        }
        ready.notify_one();
        if (!hwnd)
            return;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    });
    std::unique_lock<std::mutex> lock(readyMutex);
    ready.wait(lock, [&] { return created; });
}

BrisquetStandIn::~BrisquetStandIn()
{
    // Posted, because DestroyWindow works only on the thread that created the window.
    if (window_)
        PostMessageW(window_, WM_CLOSE, 0, 0);
    // Needed even without a window: destroying a std::thread that is still joinable ends the
    // process.
    if (thread_.joinable())
        thread_.join();
}

std::vector<BrisquetStandIn::Message> BrisquetStandIn::Received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<std::wstring> BrisquetStandIn::Texts() const
{
    std::vector<std::wstring> texts;
    for (const Message& m : Received())
        texts.push_back(m.Text());
    return texts;
}

void BrisquetStandIn::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
}

LRESULT CALLBACK BrisquetStandIn::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent before this one find no pointer and go through with self null.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<BrisquetStandIn*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_COPYDATA:
        if (self) {
            const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // Copied here because the sender's block is valid only while this message is handled.
            Message m;
            m.id = block->dwData;
            m.byteCount = block->cbData;
            if (block->lpData && block->cbData)
                m.bytes.assign(static_cast<const char*>(block->lpData), block->cbData);
            m.sender = wParam;
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->received_.push_back(std::move(m));
        }
        return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_NCDESTROY: SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace twtest

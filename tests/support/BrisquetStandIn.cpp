#include "BrisquetStandIn.h"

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
    std::wstring text(bytes.size() / 2, L'\0');
    if (!text.empty())
        memcpy(&text[0], bytes.data(), text.size() * 2);
    return text;
}

BrisquetStandIn::BrisquetStandIn(const wchar_t* caption)
{
    RegisterOnce(&BrisquetStandIn::WindowProc);
    // Never shown: the sender finds it by its caption alone, as it finds the notifier.
    window_ = CreateWindowExW(0, kClassName, caption, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
}

BrisquetStandIn::~BrisquetStandIn()
{
    if (window_)
        DestroyWindow(window_);
}

LRESULT CALLBACK BrisquetStandIn::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<BrisquetStandIn*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
        const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        Message m;
        m.id = block->dwData;
        m.byteCount = block->cbData;
        if (block->lpData && block->cbData)
            m.bytes.assign(static_cast<const char*>(block->lpData), block->cbData);
        m.sender = wParam;
        self->received_.push_back(std::move(m));
        return TRUE;
    }
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace twtest

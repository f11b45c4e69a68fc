// Handles that close themselves. CHandle owns a kernel handle (a file, an event, a
// thread, a process) and CRegKey a registry key: each closes its own when it goes, is
// moved and never copied, and hands the raw handle to the API by conversion. An early
// return can then leak nothing.
#pragma once

#include <windows.h>

#include <utility>

class CHandle {
public:
    CHandle() = default;
    // Takes handle over; null and INVALID_HANDLE_VALUE both mean none.
    explicit CHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    CHandle& operator=(CHandle&& other) noexcept
    {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }

    operator HANDLE() const { return handle_; }
    bool IsValid() const { return handle_ != nullptr; }
    // Closes the handle held (if any) and takes handle over.
    void Attach(HANDLE handle) { *this = CHandle(handle); }
    // Gives the handle up without closing it.
    HANDLE Detach() { return std::exchange(handle_, nullptr); }
    // True when there was nothing to close or it closed.
    bool Close()
    {
        HANDLE handle = std::exchange(handle_, nullptr);
        return !handle || ::CloseHandle(handle);
    }

private:
    HANDLE handle_ = nullptr;
};

class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    CRegKey(CRegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    CRegKey& operator=(CRegKey&& other) noexcept
    {
        if (this != &other) {
            Close();
            key_ = std::exchange(other.key_, nullptr);
        }
        return *this;
    }

    operator HKEY() const { return key_; }
    bool IsOpen() const { return key_ != nullptr; }
    // Closes the key held and opens subkey of parent with access (never creates it);
    // the registry's result, the key held only on ERROR_SUCCESS.
    LONG Open(HKEY parent, const wchar_t* subkey, REGSAM access)
    {
        Close();
        HKEY key = nullptr;
        LONG result = ::RegOpenKeyExW(parent, subkey, 0, access, &key);
        if (result == ERROR_SUCCESS)
            key_ = key;
        return result;
    }
    // Gives the key up without closing it.
    HKEY Detach() { return std::exchange(key_, nullptr); }
    // The registry's result of closing (ERROR_SUCCESS when nothing was open).
    LONG Close()
    {
        HKEY key = std::exchange(key_, nullptr);
        return key ? ::RegCloseKey(key) : ERROR_SUCCESS;
    }

private:
    HKEY key_ = nullptr;
};

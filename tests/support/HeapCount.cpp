#include "HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_taken{0};
std::atomic<std::size_t> g_given{0};

void* Take(std::size_t size) noexcept
{
    void* block = std::malloc(size ? size : 1);
    if (block)
        g_taken.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void* TakeOrThrow(std::size_t size)
{
    for (;;) {
        if (void* block = Take(size))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void Give(void* block) noexcept
{
    if (!block)
        return;
    g_given.fetch_add(1, std::memory_order_relaxed);
    std::free(block);
}
} // namespace

std::size_t heapcount::Taken() { return g_taken.load(); }
std::size_t heapcount::Given() { return g_given.load(); }

void* operator new(std::size_t size) { return TakeOrThrow(size); }
void* operator new[](std::size_t size) { return TakeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void operator delete(void* block) noexcept { Give(block); }
void operator delete[](void* block) noexcept { Give(block); }
void operator delete(void* block, std::size_t) noexcept { Give(block); }
void operator delete[](void* block, std::size_t) noexcept { Give(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Give(block); }

// The comparer's heap for small blocks, in place of the global operator new and
// delete of every program that links the lists.
//
// Why: a listing of 100,000 lines becomes some two million small strings (row texts,
// name tags, records, side map entries), and under Wine the process heap costs about
// 200 ns for each block taken and given back, which alone is more than the whole time
// the comparer may spend on a load. Blocks of up to 1 KB come here from free lists
// by size class, carved out of 1 MB chunks; larger blocks go to malloc as before.
// Freed blocks stay on their list for the next request of their size; the chunks are
// never given back, so the heap holds as much as the largest load needed.
//
// Thread safe through one spin lock (the user-interface thread does nearly all the
// work; writer and command-line threads allocate little).
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64; // blocks of up to 64 * 16 = 1,024 bytes
constexpr std::size_t kChunk = 1 << 20;
// Each block starts with its class (0 for a block from malloc), keeping the 8-byte
// alignment that operator new promises on this platform.
constexpr std::size_t kHeader = 8;

struct FreeBlock {
    FreeBlock* next;
};

std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
FreeBlock* g_free[kClasses + 1] = {};
char* g_chunk = nullptr;
std::size_t g_chunkLeft = 0;

class Lock {
public:
    Lock()
    {
        while (g_lock.test_and_set(std::memory_order_acquire))
            ::SwitchToThread();
    }
    ~Lock() { g_lock.clear(std::memory_order_release); }
};

void* Take(std::size_t size)
{
    std::size_t total = size + kHeader;
    std::size_t sizeClass = (total + kGranule - 1) / kGranule;
    char* block = nullptr;
    if (sizeClass <= kClasses) {
        Lock lock;
        if (FreeBlock* free = g_free[sizeClass]) {
            g_free[sizeClass] = free->next;
            block = reinterpret_cast<char*>(free);
        } else {
            std::size_t bytes = sizeClass * kGranule;
            if (g_chunkLeft < bytes) {
                void* chunk = ::VirtualAlloc(nullptr, kChunk, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
                if (chunk) {
                    g_chunk = static_cast<char*>(chunk);
                    g_chunkLeft = kChunk;
                }
            }
            if (g_chunkLeft >= bytes) {
                block = g_chunk;
                g_chunk += bytes;
                g_chunkLeft -= bytes;
            }
        }
    }
    if (!block) {
        sizeClass = 0;
        block = static_cast<char*>(std::malloc(total));
        if (!block)
            return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = sizeClass;
    return block + kHeader;
}

void Give(void* pointer)
{
    if (!pointer)
        return;
    char* block = static_cast<char*>(pointer) - kHeader;
    std::size_t sizeClass = *reinterpret_cast<std::size_t*>(block);
    if (sizeClass == 0) {
        std::free(block);
        return;
    }
    Lock lock;
    FreeBlock* free = reinterpret_cast<FreeBlock*>(block);
    free->next = g_free[sizeClass];
    g_free[sizeClass] = free;
}

void* TakeOrThrow(std::size_t size)
{
    for (;;) {
        if (void* pointer = Take(size ? size : 1))
            return pointer;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size) { return TakeOrThrow(size); }
void* operator new[](std::size_t size) { return TakeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Take(size ? size : 1); }
void operator delete(void* pointer) noexcept { Give(pointer); }
void operator delete[](void* pointer) noexcept { Give(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Give(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Give(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Give(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Give(pointer); }

// The comparer's heap for small blocks, in place of the global operator new and
// delete of the programs that take it in (Tallowin, the bench, the lists' test
// programs).
//
// Why: a listing of 100,000 lines becomes some two million small strings (row texts,
// name tags, records, side map entries), and under Wine the process heap costs about
// 200 ns for each block taken and given back, which alone is more than the whole time
// the comparer may spend on a load. Blocks of up to 1 KB come from pages of one size
// class each; larger blocks go to malloc as before.
//
// Blocks given back are taken again in address order, so a listing loaded again lies
// in memory the way the first one did, in the order the comparer walks it. (With one
// free list a class, a second load of 100,000 lines got its blocks scattered over the
// whole heap and each load was slower than the one before.) A block is the lowest
// free one of the lowest page of its class that has room. Pages are never given
// back, so the heap holds as much as the largest load needed.
//
// A block carries no header of its own: its page is found from its address (pages
// are aligned to their size, and a bit a page over the address space says which
// pages are ours), so a 40-byte string costs 40 bytes, not 56. Block sizes are
// multiples of 8, the alignment operator new promises on this platform.
//
// Thread safe through one spin lock (the user-interface thread does nearly all the
// work; writer and command-line threads allocate little).
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kGranule = 8;
constexpr std::size_t kClasses = 128; // blocks of up to 128 * 8 = 1,024 bytes
// Pages are aligned to their size, so a block finds its page by its address.
constexpr std::size_t kPage = std::size_t(1) << 16;
// Taken from the system 16 pages at a time (its allocations are 64 KB aligned).
constexpr std::size_t kRegion = std::size_t(1) << 20;
// Which 64 KB pages of the 4 GB address space are ours (a large-address-aware
// process on 64-bit Windows has all of it); a block elsewhere came from malloc.
constexpr std::size_t kAddressPages = (std::uint64_t(1) << 32) / kPage;

constexpr std::size_t kMostBlocks = kPage / kGranule;

// A page's header, then its blocks. Which blocks are free is kept as bits, so the
// lowest free block is the one handed out next.
struct Page {
    std::size_t sizeClass;
    std::size_t index; // in its class's pages
    std::size_t freeCount;
    std::size_t firstWord; // no word of free bits before it has a bit set
    std::uint32_t freeBits[kMostBlocks / 32];
};

constexpr std::size_t kFirstBlock = (sizeof(Page) + kGranule - 1) / kGranule * kGranule;

// The pages of one class in the order they were made, and which of them have room.
struct SizeClass {
    Page** pages = nullptr;
    std::uint32_t* room = nullptr; // a bit a page
    std::size_t count = 0;
    std::size_t capacity = 0;
    std::size_t firstWord = 0; // no word of room before it has a bit set
};

std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
SizeClass g_classes[kClasses + 1];
std::uint32_t g_ourPages[kAddressPages / 32];
char* g_region = nullptr;
std::size_t g_regionLeft = 0;

class Lock {
public:
    Lock()
    {
        while (g_lock.test_and_set(std::memory_order_acquire))
            ::SwitchToThread();
    }
    ~Lock() { g_lock.clear(std::memory_order_release); }
};

// The lowest set bit from word first on, or count * 32 when there is none; first
// moves to the word found.
std::size_t LowestBit(const std::uint32_t* bits, std::size_t& first, std::size_t words)
{
    for (std::size_t word = first; word < words; ++word) {
        if (bits[word]) {
            first = word;
            return word * 32 + static_cast<std::size_t>(__builtin_ctz(bits[word]));
        }
    }
    first = words;
    return words * 32;
}

void SetBit(std::uint32_t* bits, std::size_t& first, std::size_t index)
{
    std::size_t word = index / 32;
    bits[word] |= std::uint32_t(1) << (index % 32);
    if (word < first)
        first = word;
}

void ClearBit(std::uint32_t* bits, std::size_t index) { bits[index / 32] &= ~(std::uint32_t(1) << (index % 32)); }

std::size_t BlocksOnPage(std::size_t sizeClass) { return (kPage - kFirstBlock) / (sizeClass * kGranule); }

// A new page for the class, or null when the system has no memory left.
Page* NewPage(std::size_t sizeClass)
{
    SizeClass& sc = g_classes[sizeClass];
    if (sc.count == sc.capacity) {
        std::size_t capacity = sc.capacity ? sc.capacity * 2 : 64;
        auto* pages = static_cast<Page**>(std::realloc(sc.pages, capacity * sizeof(Page*)));
        if (!pages)
            return nullptr;
        sc.pages = pages;
        auto* room = static_cast<std::uint32_t*>(std::realloc(sc.room, capacity / 32 * sizeof(std::uint32_t)));
        if (!room)
            return nullptr;
        std::memset(room + sc.capacity / 32, 0, (capacity - sc.capacity) / 32 * sizeof(std::uint32_t));
        sc.room = room;
        sc.capacity = capacity;
    }
    if (g_regionLeft < kPage) {
        // Only reserved: each page is committed when it is first used, so the heap
        // holds no more than the pages it has handed blocks out of.
        void* region = ::VirtualAlloc(nullptr, kRegion, MEM_RESERVE, PAGE_READWRITE);
        if (!region)
            return nullptr;
        g_region = static_cast<char*>(region);
        g_regionLeft = kRegion;
        std::size_t first = reinterpret_cast<std::uintptr_t>(region) / kPage;
        for (std::size_t page = first; page < first + kRegion / kPage; ++page)
            g_ourPages[page / 32] |= std::uint32_t(1) << (page % 32);
    }
    if (!::VirtualAlloc(g_region, kPage, MEM_COMMIT, PAGE_READWRITE))
        return nullptr;
    Page* page = reinterpret_cast<Page*>(g_region);
    g_region += kPage;
    g_regionLeft -= kPage;
    std::size_t blocks = BlocksOnPage(sizeClass);
    page->sizeClass = sizeClass;
    page->index = sc.count;
    page->freeCount = blocks;
    page->firstWord = 0;
    std::memset(page->freeBits, 0, sizeof(page->freeBits));
    std::memset(page->freeBits, 0xFF, blocks / 32 * sizeof(std::uint32_t));
    if (blocks % 32)
        page->freeBits[blocks / 32] = (std::uint32_t(1) << (blocks % 32)) - 1;
    sc.pages[sc.count] = page;
    SetBit(sc.room, sc.firstWord, sc.count);
    ++sc.count;
    return page;
}

// The lowest free block of the lowest page of the class that has room.
char* TakeFromClass(std::size_t sizeClass)
{
    SizeClass& sc = g_classes[sizeClass];
    std::size_t at = LowestBit(sc.room, sc.firstWord, (sc.count + 31) / 32);
    Page* page = at < sc.count ? sc.pages[at] : NewPage(sizeClass);
    if (!page)
        return nullptr;
    std::size_t block = LowestBit(page->freeBits, page->firstWord, kMostBlocks / 32);
    ClearBit(page->freeBits, block);
    if (--page->freeCount == 0)
        ClearBit(sc.room, page->index);
    return reinterpret_cast<char*>(page) + kFirstBlock + block * sizeClass * kGranule;
}

void GiveToClass(char* block, std::size_t sizeClass)
{
    SizeClass& sc = g_classes[sizeClass];
    Page* page = reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(block) & ~(kPage - 1));
    std::size_t index =
        static_cast<std::size_t>(block - reinterpret_cast<char*>(page) - kFirstBlock) / (sizeClass * kGranule);
    SetBit(page->freeBits, page->firstWord, index);
    ++page->freeCount;
    SetBit(sc.room, sc.firstWord, page->index);
}

bool IsOurs(const void* pointer)
{
    std::size_t page = reinterpret_cast<std::uintptr_t>(pointer) / kPage;
    return (g_ourPages[page / 32] >> (page % 32)) & 1;
}

void* Take(std::size_t size)
{
    std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    if (sizeClass <= kClasses) {
        Lock lock;
        if (char* block = TakeFromClass(sizeClass))
            return block;
    }
    return std::malloc(size);
}

void Give(void* pointer)
{
    if (!pointer)
        return;
    // A page's bit is set before any block of it is handed out and never cleared.
    if (!IsOurs(pointer)) {
        std::free(pointer);
        return;
    }
    char* block = static_cast<char*>(pointer);
    Page* page = reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(block) & ~(kPage - 1));
    Lock lock;
    GiveToClass(block, page->sizeClass);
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

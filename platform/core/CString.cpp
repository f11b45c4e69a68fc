#include "CString.h"

#include "CException.h"
#include "Sse2.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwctype>
#include <new>
#include <vector>

namespace {

bool IsSpace(wchar_t ch) { return iswspace(ch) != 0; }

} // namespace

// Every empty string points at it; its count is never changed.
twcore::EmptyText twcore::g_emptyText;

twcore::ArenaChunk* twcore::g_arenaChunks[(std::uint64_t(1) << 32) >> kArenaPageBits];

std::uintptr_t twcore::g_narrowBase = 0;
std::uintptr_t twcore::g_narrowBytes = 0;

namespace {
std::atomic<long> g_widened{0};
} // namespace

long twcore::WidenedTexts() { return g_widened.load(std::memory_order_relaxed); }

namespace {

// An arena's chunk: 256 KB, committed and mapped whole when it is taken (fewer calls
// to the system than a step at a time; at most one chunk an arena is partly filled).
constexpr std::size_t kChunkBytes = std::size_t(1) << 18;
// The address space the chunk table gives one entry.
constexpr std::size_t kTableStep = std::size_t(1) << twcore::kArenaPageBits;
// Longer texts go on the heap, so a chunk is never left mostly empty for one.
constexpr std::size_t kMostArenaText = kChunkBytes / 8;
constexpr std::size_t kChunkHead = (sizeof(twcore::ArenaChunk) + 7) / 8 * 8;
// An arena text's own count: never 1, so no change is made in place.
constexpr long kArenaTextRefs = 1L << 30;

// Commits bytes from at and maps their pages at once: a reader fills every page of a
// chunk, and the system maps pages asked for together far quicker than one fault a
// page at first touch. Pages it will not lock are mapped as they are touched.
bool Commit(void* at, std::size_t bytes)
{
    if (!::VirtualAlloc(at, bytes, MEM_COMMIT, PAGE_READWRITE))
        return false;
    if (::VirtualLock(at, bytes))
        ::VirtualUnlock(at, bytes);
    return true;
}

// The range kept for narrow texts, in chunks (kChunkBytes) each taken or free: a bit a
// chunk, set while taken. Chunks are let go of by any thread.
constexpr std::size_t kMostNarrowChunks = (std::size_t(1) << 30) / kChunkBytes;
std::atomic<std::uint32_t> g_narrowTaken[kMostNarrowChunks / 32];
std::size_t g_narrowChunks = 0;
std::atomic<std::size_t> g_narrowHint{0};

// A quarter of the process's address space, at most a gigabyte: the narrow texts of a
// few million-line listings, without starving the heap. None when it cannot be had.
BOOL CALLBACK ReserveNarrowRange(PINIT_ONCE, PVOID, PVOID*)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    std::size_t bytes = std::size_t(1) << 28;
    if (::GlobalMemoryStatusEx(&status) && status.ullTotalVirtual / 4 > bytes)
        bytes = static_cast<std::size_t>(std::min<DWORDLONG>(status.ullTotalVirtual / 4, DWORDLONG(1) << 30));
    bytes = bytes / kChunkBytes * kChunkBytes;
    for (; bytes >= (std::size_t(1) << 26); bytes /= 2) {
        void* range = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_READWRITE);
        if (range) {
            g_narrowChunks = bytes / kChunkBytes;
            twcore::g_narrowBase = reinterpret_cast<std::uintptr_t>(range);
            twcore::g_narrowBytes = bytes;
            break;
        }
    }
    return TRUE;
}

// A free chunk of the narrow range, reserved only; null when every one is taken.
void* TakeNarrowChunk()
{
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    ::InitOnceExecuteOnce(&once, ReserveNarrowRange, nullptr, nullptr);
    const std::size_t words = (g_narrowChunks + 31) / 32;
    const std::size_t hint = g_narrowHint.load(std::memory_order_relaxed);
    for (std::size_t step = 0; step < words; ++step) {
        const std::size_t word = (hint + step) % words;
        std::uint32_t taken = g_narrowTaken[word].load(std::memory_order_relaxed);
        while (taken != 0xFFFFFFFFu) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(~taken));
            const std::size_t index = word * 32 + bit;
            if (index >= g_narrowChunks)
                break;
            if (g_narrowTaken[word].compare_exchange_weak(taken, taken | (1u << bit), std::memory_order_acq_rel)) {
                g_narrowHint.store(word, std::memory_order_relaxed);
                return reinterpret_cast<void*>(twcore::g_narrowBase + index * kChunkBytes);
            }
        }
    }
    return nullptr;
}

void FreeNarrowChunk(void* chunk)
{
    ::VirtualFree(chunk, kChunkBytes, MEM_DECOMMIT);
    const std::size_t index = (reinterpret_cast<std::uintptr_t>(chunk) - twcore::g_narrowBase) / kChunkBytes;
    g_narrowTaken[index / 32].fetch_and(~(1u << (index % 32)), std::memory_order_acq_rel);
}

void MarkChunk(twcore::ArenaChunk* chunk, twcore::ArenaChunk* mark)
{
    std::uintptr_t first = reinterpret_cast<std::uintptr_t>(chunk) >> twcore::kArenaPageBits;
    for (std::uintptr_t page = first; page < first + chunk->bytes / kTableStep; ++page)
        twcore::g_arenaChunks[page] = mark;
}

} // namespace

namespace {

// Two characters at a time (the texts lie at any even address: the loads are unaligned).
std::uint32_t PairAt(const wchar_t* chars)
{
    std::uint32_t pair;
    std::memcpy(&pair, chars, sizeof pair);
    return pair;
}

// Where ch first lies among count characters; count when it does not. Eight, then two
// characters a step: every line read is searched for its "=". A pair holds ch where
// the pair xor ch in both halves has a half of 0.
TW_SSE2 size_t FindUnit(const wchar_t* chars, size_t count, wchar_t ch)
{
    size_t i = 0;
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(ch));
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(eight, wanted));
        if (hits != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits))) / 2;
    }
    const std::uint32_t both = static_cast<std::uint32_t>(ch) * 0x00010001u;
    for (; i + 2 <= count; i += 2) {
        const std::uint32_t pair = PairAt(chars + i) ^ both;
        if (((pair - 0x00010001u) & ~pair & 0x80008000u) != 0)
            break;
    }
    for (; i < count; ++i) {
        if (chars[i] == ch)
            return i;
    }
    return count;
}

// True when count characters at x and y are the same: eight, then four a step.
TW_SSE2 bool SameRun(const wchar_t* x, const wchar_t* y, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) != 0xFFFF)
            return false;
    }
    for (; i + 4 <= count; i += 4) {
        if (((PairAt(x + i) ^ PairAt(y + i)) | (PairAt(x + i + 2) ^ PairAt(y + i + 2))) != 0)
            return false;
    }
    for (; i < count; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

// Where byte first lies among count bytes; count when it does not. Sixteen a step (the
// C library's search goes a byte at a time under Wine): every narrow line read is
// searched for its "=" and for a 0.
TW_SSE2 size_t FindByte(const unsigned char* bytes, size_t count, unsigned char byte)
{
    size_t i = 0;
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
    for (; i + 16 <= count; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, wanted));
        if (hits != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    }
    for (; i < count; ++i) {
        if (bytes[i] == byte)
            return i;
    }
    return count;
}

// True when count bytes at x and y are the same: sixteen a step.
TW_SSE2 bool SameBytes(const unsigned char* x, const unsigned char* y, size_t count)
{
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) != 0xFFFF)
            return false;
    }
    for (; i < count; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

// True when count bytes, each a character, are the count characters at wide: eight
// at a step, the bytes widened against the characters.
TW_SSE2 bool SameNarrowWide(const unsigned char* bytes, const wchar_t* wide, size_t count)
{
    size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= count; i += 8) {
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + i)), zero);
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(a, b)) != 0xFFFF)
            return false;
    }
    for (; i < count; ++i) {
        if (static_cast<wchar_t>(bytes[i]) != wide[i])
            return false;
    }
    return true;
}

// True when every one of count characters lies from 1 to 255: eight at a step.
TW_SSE2 bool FitsNarrow(const wchar_t* chars, size_t count)
{
    size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        // A character fits when its high byte is 0 and it is not 0 itself.
        const __m128i isZero = _mm_cmpeq_epi16(eight, zero);
        const __m128i lowOnly = _mm_cmpeq_epi16(_mm_and_si128(eight, high), zero);
        if (_mm_movemask_epi8(_mm_andnot_si128(isZero, lowOnly)) != 0xFFFF)
            return false;
    }
    for (; i < count; ++i) {
        if (chars[i] == 0 || chars[i] > 0xFF)
            return false;
    }
    return true;
}

// The count characters at chars, each from 1 to 255, as bytes.
TW_SSE2 void Narrowed(const wchar_t* chars, size_t count, char* bytes)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(eight, eight));
    }
    for (; i < count; ++i)
        bytes[i] = static_cast<char>(chars[i]);
}

} // namespace

bool twcore::SameChars(std::wstring_view a, std::wstring_view b)
{
    const size_t count = a.size();
    if (count != b.size())
        return false;
    return a.data() == b.data() || SameRun(a.data(), b.data(), count);
}

bool twcore::SameChars(Chars a, Chars b)
{
    const size_t count = a.size();
    if (count != b.size())
        return false;
    if (a.data == b.data && a.narrow == b.narrow)
        return true;
    if (!a.narrow && !b.narrow)
        return SameRun(a.Wide(), b.Wide(), count);
    if (a.narrow && b.narrow)
        return SameBytes(a.Bytes(), b.Bytes(), count);
    return SameNarrowWide(a.narrow ? a.Bytes() : b.Bytes(), a.narrow ? b.Wide() : a.Wide(), count);
}

std::size_t twcore::FindChar(Chars text, wchar_t ch, std::size_t start)
{
    if (start >= text.size())
        return std::wstring_view::npos;
    std::size_t at;
    if (!text.narrow) {
        at = start + FindUnit(text.Wide() + start, text.size() - start, ch);
    } else {
        if (ch > 0xFF)
            return std::wstring_view::npos;
        at = start + FindByte(text.Bytes() + start, text.size() - start, static_cast<unsigned char>(ch));
    }
    return at < text.size() ? at : std::wstring_view::npos;
}

std::wstring twcore::Chars::str() const
{
    if (!narrow)
        return std::wstring(Wide(), length);
    std::wstring text(length, L'\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<wchar_t>(Bytes()[i]);
    return text;
}

void twcore::FreeArenaChunk(ArenaChunk* chunk)
{
    MarkChunk(chunk, nullptr);
    if (IsNarrowAt(chunk))
        FreeNarrowChunk(chunk);
    else
        ::VirtualFree(chunk, 0, MEM_RELEASE);
}

void TextArena::Fill::Seal()
{
    if (!chunk)
        return;
    twcore::ArenaChunk* sealed = chunk;
    chunk = nullptr;
    next = end = nullptr;
    if (sealed->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        twcore::FreeArenaChunk(sealed);
}

void TextArena::Seal()
{
    wide_.Seal();
    narrow_.Seal();
}

void* TextArena::Take(Fill& fill, std::size_t bytes, bool narrow)
{
    bytes = (bytes + 3) / 4 * 4;
    if (bytes > kMostArenaText)
        return nullptr;
    if (!fill.chunk || static_cast<std::size_t>(fill.end - fill.next) < bytes) {
        fill.Seal();
        void* memory = narrow ? TakeNarrowChunk() : ::VirtualAlloc(nullptr, kChunkBytes, MEM_RESERVE, PAGE_READWRITE);
        if (!memory)
            return nullptr;
        if (!Commit(memory, kChunkBytes)) {
            if (narrow)
                FreeNarrowChunk(memory);
            else
                ::VirtualFree(memory, 0, MEM_RELEASE);
            return nullptr;
        }
        auto* chunk = new (memory) twcore::ArenaChunk{{1}, kChunkBytes};
        MarkChunk(chunk, chunk);
        fill.chunk = chunk;
        fill.next = static_cast<char*>(memory) + kChunkHead;
        fill.end = static_cast<char*>(memory) + kChunkBytes;
    }
    char* room = fill.next;
    fill.next += bytes;
    fill.chunk->refs.fetch_add(1, std::memory_order_relaxed);
    return room;
}

wchar_t* CString::MakeNarrow(TextArena& arena, const char* bytes, int count, bool mayHoldNul)
{
    const auto* units = reinterpret_cast<const unsigned char*>(bytes);
    if (count <= 0 || (mayHoldNul && FindByte(units, static_cast<size_t>(count), 0) != static_cast<size_t>(count)))
        return nullptr;
    auto* block =
        static_cast<NarrowBlock*>(arena.TakeNarrow(offsetof(NarrowBlock, chars) + static_cast<size_t>(count) + 1));
    if (!block)
        return nullptr;
    block->length = count;
    block->zero = 0;
    std::memcpy(block->chars, bytes, static_cast<size_t>(count));
    block->chars[count] = 0;
    return reinterpret_cast<wchar_t*>(block->chars);
}

wchar_t* CString::MakeNarrow(TextArena& arena, std::wstring_view text)
{
    const size_t count = text.size();
    if (count == 0 || !FitsNarrow(text.data(), count))
        return nullptr;
    auto* block = static_cast<NarrowBlock*>(arena.TakeNarrow(offsetof(NarrowBlock, chars) + count + 1));
    if (!block)
        return nullptr;
    block->length = static_cast<int>(count);
    block->zero = 0;
    Narrowed(text.data(), count, block->chars);
    block->chars[count] = 0;
    return reinterpret_cast<wchar_t*>(block->chars);
}

const wchar_t* CString::Widened() const
{
    wchar_t* seen = __atomic_load_n(&p_, __ATOMIC_ACQUIRE);
    if (!twcore::IsNarrowAt(seen))
        return seen;
    const int length = NarrowLength(seen);
    const size_t text = (offsetof(Block, chars) + (static_cast<size_t>(length) + 1) * sizeof(wchar_t) + 3) / 4 * 4;
    Block* block = static_cast<Block*>(::operator new(text + sizeof(wchar_t*)));
    new (&block->refs) std::atomic<long>(kHoldsNarrow | 1);
    block->room = length;
    block->length = length;
    block->zero = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(seen);
    for (int i = 0; i < length; ++i)
        block->chars[i] = static_cast<wchar_t>(bytes[i]);
    block->chars[length] = 0;
    *NarrowKept(block) = seen;
    // Two threads may widen one string at once: the first copy stays and takes over the
    // string's count of the narrow text, the other goes.
    wchar_t* wide = block->chars;
    if (__atomic_compare_exchange_n(&p_, &seen, wide, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        g_widened.fetch_add(1, std::memory_order_relaxed);
        return wide;
    }
    ::operator delete(block);
    return seen;
}

void CString::ReleaseWidened(Block* block)
{
    const wchar_t* narrow = *NarrowKept(block);
    ::operator delete(block);
    Release(narrow);
}

// Returns an empty text with one reference, which belongs to the caller. room leaves out the
// ending 0: a room of 10 allocates 11 characters. The memory is raw, so the atomic count has to be
// constructed in place before use.
CString::Block* CString::NewBlock(int room)
{
    static_assert(offsetof(twcore::EmptyText, chars) == offsetof(Block, chars),
                  "the empty text is laid out as a block");
    if (room < 0)
        AfxThrowInvalidArgException();
    size_t bytes = offsetof(Block, chars) + (static_cast<size_t>(room) + 1) * sizeof(wchar_t);
    void* memory = ::operator new(bytes);
    Block* block = static_cast<Block*>(memory);
    new (&block->refs) std::atomic<long>(1);
    block->room = room;
    block->length = 0;
    block->zero = 0;
    block->chars[0] = 0;
    return block;
}

CString::Block* CString::NewBlockIn(TextArena& arena, int room)
{
    size_t bytes = offsetof(Block, chars) + (static_cast<size_t>(room) + 1) * sizeof(wchar_t);
    void* memory = room > 0 ? arena.Take(bytes) : nullptr;
    if (!memory)
        return NewBlock(room);
    Block* block = static_cast<Block*>(memory);
    new (&block->refs) std::atomic<long>(kArenaTextRefs);
    block->room = room;
    block->length = 0;
    block->zero = 0;
    block->chars[0] = 0;
    return block;
}

CString::CString(TextArena& arena, const char* bytes, int length) : p_(EmptyChars())
{
    if (!bytes || length <= 0)
        return;
    if (wchar_t* narrow = MakeNarrow(arena, bytes, length)) {
        p_ = narrow;
        return;
    }
    Block* block = NewBlockIn(arena, length);
    for (int i = 0; i < length; ++i)
        block->chars[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    block->chars[length] = 0;
    block->length = length;
    p_ = block->chars;
}

CString::CString(TextArena& arena, std::wstring_view text) : p_(EmptyChars())
{
    if (text.empty())
        return;
    if (wchar_t* narrow = MakeNarrow(arena, text)) {
        p_ = narrow;
        return;
    }
    int length = static_cast<int>(text.size());
    Block* block = NewBlockIn(arena, length);
    std::memcpy(block->chars, text.data(), text.size() * sizeof(wchar_t));
    block->chars[length] = 0;
    block->length = length;
    p_ = block->chars;
}

CString::CString(TextArena& arena, twcore::Chars text)
    : CString(text.narrow ? FromBytesWithoutNul(arena, reinterpret_cast<const char*>(text.Bytes()),
                                                static_cast<int>(text.size()))
                          : CString(arena, std::wstring_view(text.Wide(), text.size())))
{
}

CString CString::FromBytesWithoutNul(TextArena& arena, const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return CString();
    if (wchar_t* narrow = MakeNarrow(arena, bytes, length, false)) {
        CString text;
        text.p_ = narrow;
        return text;
    }
    return CString(arena, bytes, length);
}

// The caller takes over the block's single reference. A length of 0 or less allocates nothing and
// gives the common empty text.
wchar_t* CString::Make(const wchar_t* text, int length)
{
    if (length <= 0)
        return EmptyChars();
    Block* block = NewBlock(length);
    std::memcpy(block->chars, text, static_cast<size_t>(length) * sizeof(wchar_t));
    block->chars[length] = 0;
    block->length = length;
    return block->chars;
}

CString CString::Joined(std::wstring_view a, std::wstring_view b)
{
    CString joined;
    int length = static_cast<int>(a.size() + b.size());
    if (length == 0)
        return joined;
    Block* block = NewBlock(length);
    std::memcpy(block->chars, a.data(), a.size() * sizeof(wchar_t));
    std::memcpy(block->chars + a.size(), b.data(), b.size() * sizeof(wchar_t));
    block->chars[length] = 0;
    block->length = length;
    joined.p_ = block->chars;
    return joined;
}

CString::CString(const char* bytes) : CString(bytes, bytes ? static_cast<int>(std::strlen(bytes)) : 0) {}

CString::CString(const char* bytes, int length) : p_(EmptyChars())
{
    if (!bytes || length <= 0)
        return;
    Block* block = NewBlock(length);
    // Each byte becomes the character of the same number, with no code page involved. Without the
    // unsigned step a signed char 0xE9 would widen to 0xFFE9 instead of 0x00E9.
    for (int i = 0; i < length; ++i)
        block->chars[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    block->chars[length] = 0;
    block->length = length;
    p_ = block->chars;
}

wchar_t* CString::Own(int room)
{
    Wide();
    int length = GetLength();
    if (room < length)
        room = length;
    if (!IsShared(p_)) {
        Block* block = BlockOf(p_);
        if (block->room >= room && block->refs.load(std::memory_order_acquire) == 1)
            return p_;
    }
    // Growing by half again keeps a string built a character at a time linear.
    int grown = room;
    if (length > 0 && room > length)
        grown = std::max(room, length + length / 2);
    Block* block = NewBlock(grown);
    std::memcpy(block->chars, p_, static_cast<size_t>(length) * sizeof(wchar_t));
    block->chars[length] = 0;
    block->length = length;
    Release(p_);
    p_ = block->chars;
    return p_;
}

void CString::SetLength(int length)
{
    // Only for a text of this string's own (after Own).
    Block* block = BlockOf(p_);
    // The length may equal the block's room but not pass it, which is not checked here; the ending
    // 0 goes into the extra character NewBlock allocates.
    block->length = length;
    p_[length] = 0;
}

void CString::Assign(std::wstring_view text)
{
    wchar_t* fresh = Make(text.data(), static_cast<int>(text.size()));
    Release(p_);
    p_ = fresh;
}

void CString::Append(const wchar_t* text, int count)
{
    if (count <= 0)
        return;
    Wide();
    int length = GetLength();
    // text may lie in this string's own text: it stays where it is until the end of
    // the copy (a new block is made before the old one goes, and a text appended in
    // place lies before the characters written).
    if (!IsShared(p_) && BlockOf(p_)->room >= length + count &&
        BlockOf(p_)->refs.load(std::memory_order_acquire) == 1) {
        std::memmove(p_ + length, text, static_cast<size_t>(count) * sizeof(wchar_t));
        SetLength(length + count);
        return;
    }
    int room = std::max(length + count, length + length / 2);
    Block* block = NewBlock(room);
    std::memcpy(block->chars, p_, static_cast<size_t>(length) * sizeof(wchar_t));
    std::memcpy(block->chars + length, text, static_cast<size_t>(count) * sizeof(wchar_t));
    block->length = length + count;
    block->chars[length + count] = 0;
    Release(p_);
    p_ = block->chars;
}

CString& CString::operator+=(const CString& text)
{
    if (text.IsEmpty())
        return *this;
    if (IsEmpty())
        return *this = text;
    // The text is kept alive by its own string while this one changes.
    CString keep(text);
    Append(keep.Wide(), keep.GetLength());
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    if (text && *text)
        Append(text, static_cast<int>(wcslen(text)));
    return *this;
}

wchar_t CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return Text()[static_cast<size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    Own(0)[index] = ch;
}

wchar_t* CString::GetBufferSetLength(int length)
{
    if (length < 0)
        length = 0;
    int old = GetLength();
    wchar_t* chars = Own(length);
    // The added part is zeroed so that ReleaseBuffer can find the end. If "abc" is set to length 8
    // and the caller writes "de" at index 3, the first 0 is at index 5 and the text becomes
    // "abcde".
    if (length > old)
        std::fill(chars + old, chars + length, L'\0');
    SetLength(length);
    return chars;
}

wchar_t* CString::GetBufferToOverwrite(int length)
{
    if (length < 0)
        length = 0;
    wchar_t* chars = Own(length);
    SetLength(length);
    return chars;
}

void CString::ReleaseBuffer(int newLength)
{
    if (BlockOf(Wide())->room < 0)
        return;
    wchar_t* chars = Own(0);
    int length = GetLength();
    if (newLength < 0) {
        int zero = 0;
        while (zero < length && chars[zero] != 0)
            ++zero;
        SetLength(zero);
    } else if (newLength <= length) {
        SetLength(newLength);
    }
    if (GetLength() == 0)
        Empty();
}

CString& CString::operator=(const wchar_t* text)
{
    // The new text is made before the old one goes: text may point into it.
    Assign(ViewOf(text));
    return *this;
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    if (!format) {
        Empty();
        return;
    }
    // The platform's own wide printf, so %s takes a wide string as our callers expect.
    va_list count;
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after the first pass. The measured length leaves out the ending 0, hence the + 1
    // below.
    va_copy(count, args);
    int needed = _vscwprintf(format, count);
    va_end(count);
    if (needed < 0) {
        Empty();
        return;
    }
    std::vector<wchar_t> buffer(static_cast<size_t>(needed) + 1);
    _vsnwprintf(buffer.data(), buffer.size(), format, args);
    buffer[needed] = L'\0';
    // This string changes only now, so an argument may point into its own text.
    Assign(std::wstring_view(buffer.data(), static_cast<size_t>(needed)));
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    CString more;
    va_list args;
    va_start(args, format);
    more.FormatV(format, args);
    va_end(args);
    *this += more;
}

int CString::Compare(const wchar_t* other) const
{
    if (!other)
        other = L"";
    if (!twcore::IsNarrowAt(p_))
        return wcscmp(p_, other);
    // A narrow text holds no 0: it ends where its length does.
    const twcore::Chars chars = Text();
    for (size_t i = 0;; ++i) {
        const wchar_t mine = i < chars.size() ? chars[i] : L'\0';
        if (mine != other[i])
            return mine < other[i] ? -1 : 1;
        if (mine == L'\0')
            return 0;
    }
}

int CString::CompareNoCase(const wchar_t* other) const { return _wcsicmp(Wide(), other ? other : L""); }

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0)
        return -1;
    const size_t at = twcore::FindChar(Text(), ch, static_cast<size_t>(start));
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    // Unlike the search for a character, start may equal the length: an empty sub is found there,
    // so in "abc" from 3 the result is 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = View().find(sub, static_cast<size_t>(start));
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = View().rfind(ch);
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

CString CString::Tail(int first) const
{
    if (first <= 0)
        return *this;
    if (twcore::IsNarrowAt(p_)) {
        // A narrow text holds no 0: its ends are shares.
        if (first >= GetLength())
            return CString();
        CString tail;
        tail.p_ = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(p_) + first);
        Share(tail.p_);
        return tail;
    }
    std::wstring_view text = View();
    if (static_cast<size_t>(first) >= text.size())
        return CString();
    // The whole is found from a share by going back to the first 0, so characters
    // before the share may not hold one.
    if (FindUnit(p_, static_cast<size_t>(first), L'\0') != static_cast<size_t>(first))
        return CString(text.substr(static_cast<size_t>(first)));
    CString tail;
    tail.p_ = p_ + first;
    Share(tail.p_);
    return tail;
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    if (twcore::IsNarrowAt(p_))
        return CString(reinterpret_cast<const char*>(p_), count);
    return CString(p_, count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    int length = GetLength();
    if (count <= 0 || first >= length)
        return CString();
    if (count >= length - first)
        return Tail(first);
    if (twcore::IsNarrowAt(p_))
        return CString(reinterpret_cast<const char*>(p_) + first, count);
    return CString(p_ + first, count);
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    int length = GetLength();
    if (count >= length)
        return *this;
    return Tail(length - count);
}

CString& CString::MakeLower()
{
    if (!IsEmpty()) {
        // The kernel's case mapping, not the window library's: the core links no
        // window library.
        const std::wstring source = str();
        wchar_t* chars = Own(0);
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, source.data(), GetLength(), chars, GetLength(), nullptr,
                        nullptr, 0);
    }
    return *this;
}

CString& CString::TrimRight()
{
    std::wstring_view text = View();
    size_t n = text.size();
    while (n > 0 && IsSpace(text[n - 1]))
        --n;
    // Left makes a copy, so it is called only when there is something to trim; a text of nothing
    // but spaces becomes empty.
    if (n < text.size())
        *this = Left(static_cast<int>(n));
    return *this;
}

int CString::Replace(wchar_t from, wchar_t to)
{
    std::wstring_view text = View();
    int n = static_cast<int>(std::count(text.begin(), text.end(), from));
    // Counting first spares a copy of the block when nothing would change. If from equals to, the
    // matches are still reported.
    if (n == 0 || from == to)
        return n;
    wchar_t* chars = Own(0);
    for (int i = 0, length = GetLength(); i < length; ++i)
        if (chars[i] == from)
            chars[i] = to;
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    // An empty from would match at every position without moving on, and the loop would not end.
    if (!from || !*from)
        return 0;
    std::wstring f(from), t(to ? to : L"");
    std::wstring_view text = View();
    std::wstring out;
    out.reserve(text.size());
    int n = 0;
    size_t pos = 0;
    for (;;) {
        size_t at = text.find(f, pos);
        if (at == std::wstring_view::npos)
            break;
        out.append(text.substr(pos, at - pos));
        out += t;
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again: replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
        pos = at + f.size();
        ++n;
    }
    if (n) {
        out.append(text.substr(pos));
        Assign(out);
    }
    return n;
}

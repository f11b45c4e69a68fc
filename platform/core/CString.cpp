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

namespace {

// An arena's chunk: 256 KB of address space, committed 64 KB at a time as texts fill it.
constexpr std::size_t kChunkBytes = std::size_t(1) << 18;
constexpr std::size_t kCommitStep = std::size_t(1) << twcore::kArenaPageBits;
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

void MarkChunk(twcore::ArenaChunk* chunk, twcore::ArenaChunk* mark)
{
    std::uintptr_t first = reinterpret_cast<std::uintptr_t>(chunk) >> twcore::kArenaPageBits;
    for (std::uintptr_t page = first; page < first + chunk->bytes / kCommitStep; ++page)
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

} // namespace

bool twcore::SameChars(std::wstring_view a, std::wstring_view b)
{
    const size_t count = a.size();
    if (count != b.size())
        return false;
    return a.data() == b.data() || SameRun(a.data(), b.data(), count);
}

void twcore::FreeArenaChunk(ArenaChunk* chunk)
{
    MarkChunk(chunk, nullptr);
    ::VirtualFree(chunk, 0, MEM_RELEASE);
}

void TextArena::Seal()
{
    if (!chunk_)
        return;
    twcore::ArenaChunk* chunk = chunk_;
    chunk_ = nullptr;
    next_ = committed_ = end_ = nullptr;
    if (chunk->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        twcore::FreeArenaChunk(chunk);
}

void* TextArena::Take(std::size_t bytes)
{
    bytes = (bytes + 3) / 4 * 4;
    if (bytes > kMostArenaText)
        return nullptr;
    if (!chunk_ || static_cast<std::size_t>(end_ - next_) < bytes) {
        Seal();
        void* memory = ::VirtualAlloc(nullptr, kChunkBytes, MEM_RESERVE, PAGE_READWRITE);
        if (!memory)
            return nullptr;
        if (!Commit(memory, kCommitStep)) {
            ::VirtualFree(memory, 0, MEM_RELEASE);
            return nullptr;
        }
        auto* chunk = new (memory) twcore::ArenaChunk{{1}, kChunkBytes};
        MarkChunk(chunk, chunk);
        chunk_ = chunk;
        next_ = static_cast<char*>(memory) + kChunkHead;
        committed_ = static_cast<char*>(memory) + kCommitStep;
        end_ = static_cast<char*>(memory) + kChunkBytes;
    }
    if (static_cast<std::size_t>(committed_ - next_) < bytes) {
        std::size_t more =
            (bytes - static_cast<std::size_t>(committed_ - next_) + kCommitStep - 1) / kCommitStep * kCommitStep;
        if (!Commit(committed_, more))
            return nullptr;
        committed_ += more;
    }
    void* room = next_;
    next_ += bytes;
    chunk_->refs.fetch_add(1, std::memory_order_relaxed);
    return room;
}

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
    int length = static_cast<int>(text.size());
    Block* block = NewBlockIn(arena, length);
    std::memcpy(block->chars, text.data(), text.size() * sizeof(wchar_t));
    block->chars[length] = 0;
    block->length = length;
    p_ = block->chars;
}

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
    for (int i = 0; i < length; ++i)
        block->chars[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    block->chars[length] = 0;
    block->length = length;
    p_ = block->chars;
}

wchar_t* CString::Own(int room)
{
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
    Append(keep.p_, keep.GetLength());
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
    return p_[index];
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
    if (BlockOf(p_)->room < 0)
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

int CString::Compare(const wchar_t* other) const { return wcscmp(p_, other ? other : L""); }

int CString::CompareNoCase(const wchar_t* other) const { return _wcsicmp(p_, other ? other : L""); }

int CString::Find(wchar_t ch, int start) const
{
    const int length = GetLength();
    if (start < 0 || start >= length)
        return -1;
    const size_t rest = static_cast<size_t>(length - start);
    const size_t at = FindUnit(p_ + start, rest, ch);
    return at == rest ? -1 : start + static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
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
    if (n < text.size())
        *this = Left(static_cast<int>(n));
    return *this;
}

int CString::Replace(wchar_t from, wchar_t to)
{
    std::wstring_view text = View();
    int n = static_cast<int>(std::count(text.begin(), text.end(), from));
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
        pos = at + f.size();
        ++n;
    }
    if (n) {
        out.append(text.substr(pos));
        Assign(out);
    }
    return n;
}

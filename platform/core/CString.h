// CString: the platform's wide string, a value type.
//
// A string is one pointer to its NUL-terminated wide characters (so a CString passed
// by value is that pointer); the text's count, room and length lie just before the
// characters, in the same block. The empty string points at one shared empty text.
//
// Copies share one text until one of them is changed (the text is counted, and a
// shared text is copied before a change): a text held in many places at once, and
// copied often, costs a count for each copy, not a copy of its characters.
//
// The end of a text is also a text: Mid and Right that reach the end share their
// characters with the whole (the value after a "name=" prefix costs no copy), and count the
// whole. Such a share is told from a text of its own by the character before it: a
// text of its own is preceded by a 0, a share by a character of the whole, and the
// whole's start is the first 0 found going back (so only a whole without a 0 before
// the share is shared).
//
// A text may also be made in a TextArena (a reader's lines and names): many texts one
// after the other in a chunk of their own. Such a text is not counted in its block:
// its strings count its chunk, which is found from the text's address alone, so a copy
// of it made or let go touches the chunk's count and not the text. A chunk goes back
// to the system whole once its arena has moved on and its last string is gone.
//
// An arena keeps a text whose characters all lie from 1 to 255 narrow, a byte a
// character, in chunks of a range of address space kept for narrow texts alone (so a
// string tells a narrow text by its address). What asks for a narrow text's characters
// as such (GetString, View, a change) gets a wide copy made for that string; the
// comparisons, the searches for a character, the ends and a text's characters through
// Text() take the narrow text as it is.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

class CString;

namespace twcore {
// The empty text of this module, laid out as a counted text.
struct EmptyText {
    std::atomic<long> refs{1};
    int room = -1;
    int length = 0;
    wchar_t zero = 0;
    wchar_t chars[1] = {0};
};
extern EmptyText g_emptyText;

// The head of an arena's chunk: the count of the strings whose texts lie in it, and
// one for the arena while it still makes texts there.
struct ArenaChunk {
    std::atomic<long> refs;
    std::size_t bytes; // reserved
};
// Texts are made in arenas in steps of this many bytes of address space.
constexpr unsigned kArenaPageBits = 16;
static_assert(sizeof(void*) == 4, "the arena's chunk table covers a 32-bit address space");
// The chunk each 64 KB of the address space belongs to; null where no arena is.
extern ArenaChunk* g_arenaChunks[(std::uint64_t(1) << 32) >> kArenaPageBits];
inline ArenaChunk* ArenaChunkOf(const void* text)
{
    return g_arenaChunks[reinterpret_cast<std::uintptr_t>(text) >> kArenaPageBits];
}
// Gives a chunk whose count went to 0 back to the system.
void FreeArenaChunk(ArenaChunk* chunk);

// Where narrow texts lie: a range of address space kept for them, reserved when the
// first is made (empty until then, and in a module that makes none).
extern std::uintptr_t g_narrowBase;
extern std::uintptr_t g_narrowBytes;
inline bool IsNarrowAt(const void* text)
{
    return reinterpret_cast<std::uintptr_t>(text) - g_narrowBase < g_narrowBytes;
}

// A text's characters as its string holds them: two bytes a character, or one (a
// narrow text: each byte the character of the same code).
struct Chars {
    const void* data = nullptr;
    std::size_t length = 0;
    bool narrow = false;

    Chars() = default;
    Chars(std::wstring_view text) : data(text.data()), length(text.size()) {}
    Chars(const char* bytes, std::size_t count) : data(bytes), length(count), narrow(true) {}

    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    const wchar_t* Wide() const { return static_cast<const wchar_t*>(data); }
    const unsigned char* Bytes() const { return static_cast<const unsigned char*>(data); }
    wchar_t operator[](std::size_t i) const { return narrow ? static_cast<wchar_t>(Bytes()[i]) : Wide()[i]; }
    // count characters from first (to the end when fewer are left).
    Chars Part(std::size_t first, std::size_t count = ~std::size_t(0)) const
    {
        if (first > length)
            first = length;
        if (count > length - first)
            count = length - first;
        Chars part = *this;
        part.data = narrow ? static_cast<const void*>(Bytes() + first) : static_cast<const void*>(Wide() + first);
        part.length = count;
        return part;
    }
    std::wstring str() const;
};

// True when a and b hold the same characters (compared several at a time: the lines of
// a listing are compared with the other side's lines of the same name).
bool SameChars(std::wstring_view a, std::wstring_view b);
bool SameChars(Chars a, Chars b);
// How many narrow texts strings have widened so far (a load, a comparison and a paint
// widen none).
long WidenedTexts();
// Where ch first lies in text from start; npos when it does not.
std::size_t FindChar(Chars text, wchar_t ch, std::size_t start = 0);
} // namespace twcore

// Where a reader makes the texts of one listing (CString's arena constructors). Texts
// outlive their arena: it only lets go of the chunk it fills when it goes or seals.
class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;
    ~TextArena() { Seal(); }
    // Makes no more texts in the chunk it fills: the chunk goes once its texts do.
    void Seal();

private:
    friend class CString;
    // The chunk an arena fills, one for wide texts and one for narrow ones.
    struct Fill {
        twcore::ArenaChunk* chunk = nullptr;
        char* next = nullptr;
        char* end = nullptr;
        void Seal();
    };
    // Room for one text of bytes bytes, counted in its chunk; null when the text is too
    // long for a chunk or the system has no memory left (the text then goes on the heap,
    // or, for a narrow text, is made wide).
    void* Take(std::size_t bytes) { return Take(wide_, bytes, false); }
    void* TakeNarrow(std::size_t bytes) { return Take(narrow_, bytes, true); }
    void* Take(Fill& fill, std::size_t bytes, bool narrow);

    Fill wide_;
    Fill narrow_;
};

class CString {
public:
    CString() : p_(EmptyChars()) {}
    CString(const wchar_t* text) : p_(text && *text ? Make(text, static_cast<int>(wcslen(text))) : EmptyChars()) {}
    CString(const wchar_t* text, int length) : p_(text && length > 0 ? Make(text, length) : EmptyChars()) {}
    CString(const std::wstring& text) : p_(Make(text.data(), static_cast<int>(text.size()))) {}
    CString(std::wstring_view text) : p_(Make(text.data(), static_cast<int>(text.size()))) {}
    // Narrow text: each byte becomes the character of the same code (0 to 255),
    // the way our 8-bit files are read.
    explicit CString(const char* bytes);
    CString(const char* bytes, int length);
    // The same texts made in arena (on the heap when too long for it).
    CString(TextArena& arena, const char* bytes, int length);
    CString(TextArena& arena, std::wstring_view text);
    // Narrow characters given hold no 0 (a narrow text's, a line the reader ran
    // through): they are not searched for one.
    CString(TextArena& arena, twcore::Chars text);

    CString(const CString& other) : p_(other.p_) { Share(p_); }
    CString(CString&& other) noexcept : p_(other.p_) { other.p_ = EmptyChars(); }
    CString& operator=(const CString& other)
    {
        CString copy(other);
        std::swap(p_, copy.p_);
        return *this;
    }
    // The string moved from is left empty.
    CString& operator=(CString&& other) noexcept
    {
        if (this != &other) {
            Release(p_);
            p_ = other.p_;
            other.p_ = EmptyChars();
        }
        return *this;
    }
    ~CString() { Release(p_); }

    int GetLength() const { return twcore::IsNarrowAt(p_) ? NarrowLength(p_) : Length(p_); }
    // A narrow text is never empty, and its first byte is no 0.
    bool IsEmpty() const { return *p_ == 0 && GetLength() == 0; }
    void Empty()
    {
        Release(p_);
        p_ = EmptyChars();
    }

    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }

    // A narrow text's wide copy is made for this string when first asked for here.
    operator const wchar_t*() const { return Wide(); }
    const wchar_t* GetString() const { return Wide(); }
    std::wstring str() const { return Text().str(); }
    // The characters without a copy, for as long as the string is not changed.
    std::wstring_view View() const { return std::wstring_view(Wide(), static_cast<size_t>(GetLength())); }
    // The characters as they are held, narrow or wide, without a copy of either.
    twcore::Chars Text() const
    {
        if (twcore::IsNarrowAt(p_))
            return twcore::Chars(reinterpret_cast<const char*>(p_), static_cast<size_t>(NarrowLength(p_)));
        return twcore::Chars(std::wstring_view(p_, static_cast<size_t>(Length(p_))));
    }
    bool IsNarrow() const { return twcore::IsNarrowAt(p_); }
    // Where the text lies: two strings with one address share one text.
    const void* TextAddress() const { return p_; }

    // True when the text is this string's alone, so a change is made in place; false
    // for the empty text, a text another string holds too, and a text of an arena.
    bool HoldsAlone() const
    {
        if (twcore::IsNarrowAt(p_))
            return false;
        const Block* block = BlockOf(p_);
        return !IsShared(p_) && block->room >= 0 && block->refs.load(std::memory_order_acquire) == 1;
    }

    // Direct buffer access for Win32 calls that fill a buffer. ReleaseBuffer(-1)
    // takes the length up to the first zero.
    wchar_t* GetBufferSetLength(int length);
    // The same for a caller that writes all length characters itself: what lies past
    // the old length is not cleared first.
    wchar_t* GetBufferToOverwrite(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(const wchar_t* text);
    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch)
    {
        Append(&ch, 1);
        return *this;
    }
    void Append(const wchar_t* text) { *this += text; }

    // printf-style formatting with the platform's wide conventions (%s is a wide
    // string). The format is always a literal of the program; outside text goes in
    // as an argument.
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);

    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    CString& MakeLower();

    // White space as the platform's iswspace sees it.
    CString& TrimRight();

    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t* from, const wchar_t* to);

    friend CString operator+(const CString& a, const CString& b) { return Joined(a.View(), b.View()); }
    friend CString operator+(const CString& a, const wchar_t* b) { return Joined(a.View(), ViewOf(b)); }
    friend CString operator+(const wchar_t* a, const CString& b) { return Joined(ViewOf(a), b.View()); }
    friend CString operator+(const CString& a, wchar_t b) { return Joined(a.View(), std::wstring_view(&b, 1)); }
    friend CString operator+(wchar_t a, const CString& b) { return Joined(std::wstring_view(&a, 1), b.View()); }

    friend bool operator==(const CString& a, const CString& b)
    {
        return a.p_ == b.p_ || twcore::SameChars(a.Text(), b.Text());
    }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.View() < b.View(); }

private:
    // What lies before a text's characters, the 0 before them included.
    struct Block {
        std::atomic<long> refs;
        int room; // characters the block can hold, its final 0 not counted; -1: the empty text
        int length;
        wchar_t zero;
        wchar_t chars[1];
    };

    static wchar_t* EmptyChars() { return twcore::g_emptyText.chars; }
    static std::wstring_view ViewOf(const wchar_t* text)
    {
        return text ? std::wstring_view(text) : std::wstring_view();
    }
    static Block* BlockOf(const wchar_t* chars)
    {
        const wchar_t* start = chars;
        while (start[-1] != 0)
            --start;
        return reinterpret_cast<Block*>(reinterpret_cast<char*>(const_cast<wchar_t*>(start)) - offsetof(Block, chars));
    }
    static int Length(const wchar_t* chars)
    {
        const Block* block = BlockOf(chars);
        return block->length - static_cast<int>(chars - block->chars);
    }
    static bool IsShared(const wchar_t* chars) { return chars[-1] != 0; }
    // Where a wide copy of a narrow text keeps the narrow text's address: after its 0.
    static const wchar_t** NarrowKept(Block* block)
    {
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(block->chars + block->room + 1);
        return reinterpret_cast<const wchar_t**>((end + 3) / 4 * 4);
    }
    // A narrow text: its length, a 0 byte, its characters and a 0. Made in arenas only.
    struct NarrowBlock {
        int length;
        char zero;
        char chars[1];
    };
    static const NarrowBlock* NarrowBlockOf(const wchar_t* text)
    {
        const char* start = reinterpret_cast<const char*>(text);
        // Four bytes a step while none is the 0 (a value's share starts past its name);
        // the four bytes before the 0 are the length, so no read leaves the block.
        for (;;) {
            std::uint32_t four;
            std::memcpy(&four, start - 4, sizeof four);
            if (((four - 0x01010101u) & ~four & 0x80808080u) != 0)
                break;
            start -= 4;
        }
        while (start[-1] != 0)
            --start;
        return reinterpret_cast<const NarrowBlock*>(start - offsetof(NarrowBlock, chars));
    }
    static int NarrowLength(const wchar_t* text)
    {
        const NarrowBlock* block = NarrowBlockOf(text);
        return block->length - static_cast<int>(reinterpret_cast<const char*>(text) - block->chars);
    }
    // Makes a narrow text of count bytes in arena; null when it cannot (too long, no
    // room for narrow texts, a 0 among the bytes).
    static wchar_t* MakeNarrow(TextArena& arena, const char* bytes, int count, bool mayHoldNul = true);
    static wchar_t* MakeNarrow(TextArena& arena, std::wstring_view text);
    // CString(arena, bytes, length) for bytes known to hold no 0.
    static CString FromBytesWithoutNul(TextArena& arena, const char* bytes, int length);
    // The characters as wide ones: a narrow text is widened for this string first.
    const wchar_t* Wide() const { return twcore::IsNarrowAt(p_) ? Widened() : p_; }
    const wchar_t* Widened() const;
    // A block with room for room characters and length 0, its count 1.
    static Block* NewBlock(int room);
    // The same in arena; its own count is never 1, so a change copies the text first.
    static Block* NewBlockIn(TextArena& arena, int room);
    static wchar_t* Make(const wchar_t* text, int length);
    static CString Joined(std::wstring_view a, std::wstring_view b);
    // The empty text is not counted; each module has one of its own (a string made
    // in a program can end in a DLL built on the layer), so it is told by its room,
    // not by its address.
    static void Share(const wchar_t* chars)
    {
        if (chars == EmptyChars())
            return;
        if (twcore::ArenaChunk* chunk = twcore::ArenaChunkOf(chars)) {
            chunk->refs.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        Block* block = BlockOf(chars);
        if (block->room >= 0)
            block->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void Release(const wchar_t* chars)
    {
        if (chars == EmptyChars())
            return;
        if (twcore::ArenaChunk* chunk = twcore::ArenaChunkOf(chars)) {
            if (chunk->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
                twcore::FreeArenaChunk(chunk);
            return;
        }
        Block* block = BlockOf(chars);
        if (block->room < 0)
            return;
        const long was = block->refs.fetch_sub(1, std::memory_order_acq_rel);
        if (was == 1)
            ::operator delete(block);
        else if (was == (kHoldsNarrow | 1))
            ReleaseWidened(block);
    }
    // A wide copy of a narrow text holds its string's count of the narrow text until
    // it goes (a thread that read the narrow text's address before the copy took its
    // place may still be reading it); its count is never 1, so a change copies it.
    static constexpr long kHoldsNarrow = 1L << 29;
    static void ReleaseWidened(Block* block);
    // A share of the characters from first to the end, or a copy where the whole
    // holds a 0 before them.
    CString Tail(int first) const;
    // The characters to change, this string's own, with room for room characters: a
    // shared text is copied first. The length is kept.
    wchar_t* Own(int room);
    void SetLength(int length);
    void Append(const wchar_t* text, int count);
    // Gives this string the text given as its own.
    void Assign(std::wstring_view text);

    // Never null. A string's own wide copy of a narrow text replaces it there, even in
    // a string taken as const (and so by one thread or another at once).
    mutable wchar_t* p_;
};

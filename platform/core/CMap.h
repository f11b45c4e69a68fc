// CMap: the platform's hash map. A map may hold some 100,000 names and be looked up
// for every row painted, so it is an open-addressing table of its own: a look-up
// hashes the key once, straight from the text it is given (no key string is built
// for an LPCWSTR or a CString), and probes a compact array of (hash, entry) slots
// before it touches any entry.
//
// Each entry is a CPair with key and value, made once in the map's node pool and never
// moved, so a CPair pointer and a POSITION stay valid while other entries are added or
// removed; the pool's blocks go back whole when the map is emptied.
// The entries are also chained in insertion order, the order of every walk (the
// entry a position names must not be removed before the position is used).
#pragma once

#include "CException.h"
#include "CString.h"
#include "NodePool.h"
#include "Position.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace twcore {

// Spreads a hash over the low bits that pick a slot.
inline size_t MixHash(size_t hash)
{
    std::uint64_t h = static_cast<std::uint64_t>(hash);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

// How a key is hashed and compared. Only string keys are here: no map has another.
template <class KEY> struct MapKeyTraits;

// Names are hashed and compared as the characters they hold, whether they come as a
// CString or as a bare wide text.
template <> struct MapKeyTraits<CString> {
    static size_t Hash(std::wstring_view text) { return MixHash(std::hash<std::wstring_view>()(text)); }
    static size_t Hash(const CString& key) { return Hash(key.View()); }
    static size_t Hash(const wchar_t* key) { return Hash(View(key)); }
    static bool Equal(const CString& stored, const CString& key) { return stored.View() == key.View(); }
    static bool Equal(const CString& stored, const wchar_t* key) { return stored.View() == View(key); }
    static bool Equal(const CString& stored, std::wstring_view key) { return stored.View() == key; }
    static std::wstring_view View(const wchar_t* key) { return key ? std::wstring_view(key) : std::wstring_view(); }
};

} // namespace twcore

// TRAITS hashes and compares the keys (exact by default; a map may match its keys by
// another rule, as long as keys that match hash alike).
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS = twcore::MapKeyTraits<KEY>> class CMap {
    using Traits = TRAITS;
    // The overloads that take the stored key type exist only where ARG_KEY is
    // another type (a CString key looked up by a CString, with no LPCWSTR detour).
    template <class K> using IfOtherArg = std::enable_if_t<!std::is_same<std::decay_t<ARG_KEY>, K>::value, int>;

public:
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        template <class K> explicit CPair(K&& k) : key(std::forward<K>(k)), value() {}
    };

    // blockSize is the platform's allocation hint; the pool sizes its blocks itself.
    explicit CMap(INT_PTR blockSize = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() { FreeEntries(); }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(count_); }
    BOOL IsEmpty() const { return count_ == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& value) const { return CopyOut(Find(key), value); }
    template <class K = KEY, IfOtherArg<K> = 0> BOOL Lookup(const std::common_type_t<K>& key, VALUE& value) const
    {
        return CopyOut(Find(key), value);
    }

    // The entry of key, null when there is none; nothing is copied or added.
    CPair* PLookup(ARG_KEY key) { return Find(key); }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    template <class K = KEY, IfOtherArg<K> = 0> CPair* PLookup(const std::common_type_t<K>& key) { return Find(key); }
    template <class K = KEY, IfOtherArg<K> = 0> const CPair* PLookup(const std::common_type_t<K>& key) const
    {
        return Find(key);
    }

    // The entry of the name held by the characters given (no key string is made), for
    // a map of CString keys; null when there is none.
    CPair* PLookupText(std::wstring_view key)
    {
        static_assert(std::is_same<KEY, CString>::value, "a look-up by characters needs CString keys");
        return Find(key);
    }
    // The same for a key held narrow or wide, with its hash, and without.
    CPair* PLookupText(twcore::Chars key, size_t hash) { return count_ == 0 ? nullptr : slots_[Probe(key, hash)].node; }
    CPair* PLookupText(twcore::Chars key) { return PLookupText(key, Traits::Hash(key)); }
    // The same with the hash Prefetch gives for key (of this map or another of the
    // same key rule).
    CPair* PLookupText(std::wstring_view key, size_t hash)
    {
        static_assert(std::is_same<KEY, CString>::value, "a look-up by characters needs CString keys");
        return count_ == 0 ? nullptr : slots_[Probe(key, hash)].node;
    }

    // The hash of key, with the slot where key lies or would go fetched into the cache
    // meanwhile: a map far larger than the processor's caches waits for memory at
    // nearly every look-up, and work done between this call and PLookupOrAdd with the
    // hash it gave hides that wait.
    template <class K> size_t Prefetch(const K& key) const
    {
        size_t hash = Traits::Hash(key);
        if (!slots_.empty()) {
            // The instruction itself: the programs are built for any 32-bit processor,
            // for which the compiler leaves its prefetch out, while every processor that
            // runs 32-bit programs on 64-bit Windows has it.
            const Slot* slot = &slots_[hash & (slots_.size() - 1)];
            asm volatile("prefetcht0 %0" : : "m"(*slot));
        }
        return hash;
    }
    // The entry of key, added with a default value when it is new (added says which);
    // hash is what Prefetch gave for key.
    CPair* PLookupOrAdd(const KEY& key, size_t hash, bool& added)
    {
        size_t before = count_;
        Node* node = FindOrAdd(key, hash);
        added = count_ != before;
        return node;
    }

    // Adds an entry with a default value when the key is new.
    VALUE& operator[](ARG_KEY key) { return FindOrAdd(key)->value; }
    template <class K = KEY, IfOtherArg<K> = 0> VALUE& operator[](const std::common_type_t<K>& key)
    {
        return FindOrAdd(key)->value;
    }
    // Replaces the value of an existing key.
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

    BOOL RemoveKey(ARG_KEY key) { return Remove(key); }
    template <class K = KEY, IfOtherArg<K> = 0> BOOL RemoveKey(const std::common_type_t<K>& key) { return Remove(key); }

    void RemoveAll()
    {
        FreeEntries();
        slots_.assign(slots_.size(), Slot{});
        count_ = 0;
    }
    // Trades every entry with other; the entries stay where they are, so pointers to
    // them and positions stay valid (in the map that holds them now).
    void Swap(CMap& other) noexcept
    {
        pool_.Swap(other.pool_);
        slots_.swap(other.slots_);
        std::swap(count_, other.count_);
        std::swap(head_, other.head_);
        std::swap(tail_, other.tail_);
    }
    // Room for hashSize entries without the table growing.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) { Reserve(hashSize); }

    POSITION GetStartPosition() const { return ToPosition(head_); }
    void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const
    {
        if (!position)
            AfxThrowInvalidArgException();
        const Node* node = reinterpret_cast<const Node*>(position);
        key = node->key;
        value = node->value;
        position = ToPosition(node->next);
    }

    // The entries in insertion order, by pointer: null past the last.
    CPair* PGetFirstAssoc() { return head_; }
    const CPair* PGetFirstAssoc() const { return head_; }
    CPair* PGetNextAssoc(const CPair* pair)
    {
        if (!pair)
            AfxThrowInvalidArgException();
        return static_cast<const Node*>(pair)->next;
    }
    const CPair* PGetNextAssoc(const CPair* pair) const
    {
        if (!pair)
            AfxThrowInvalidArgException();
        return static_cast<const Node*>(pair)->next;
    }

private:
    // The hash lives in the entry's slot only: an entry is made for every line of a
    // listing, and the slot is what a probe reads.
    struct Node : CPair {
        template <class K> explicit Node(K&& k) : CPair(std::forward<K>(k)) {}
        Node* prev = nullptr;
        Node* next = nullptr;
    };
    struct Slot {
        size_t hash = 0;
        Node* node = nullptr; // null: an empty slot
    };

    static POSITION ToPosition(const Node* node) { return reinterpret_cast<POSITION>(const_cast<Node*>(node)); }
    static BOOL CopyOut(const Node* node, VALUE& value)
    {
        if (!node)
            return FALSE;
        value = node->value;
        return TRUE;
    }

    // The slot that holds key, or the empty slot where it would go.
    template <class K> size_t Probe(const K& key, size_t hash) const
    {
        size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.node || (slot.hash == hash && Traits::Equal(slot.node->key, key)))
                return at;
        }
    }
    template <class K> Node* Find(const K& key) const
    {
        if (count_ == 0)
            return nullptr;
        return slots_[Probe(key, Traits::Hash(key))].node;
    }
    template <class K> Node* FindOrAdd(const K& key) { return FindOrAdd(key, Traits::Hash(key)); }
    template <class K> Node* FindOrAdd(const K& key, size_t hash)
    {
        if ((count_ + 1) * 4 > slots_.size() * 3)
            Reserve(count_ + 1);
        Slot& slot = slots_[Probe(key, hash)];
        if (slot.node)
            return slot.node;
        Node* node = NewNode(KEY(key));
        slot.hash = hash;
        slot.node = node;
        ++count_;
        Link(node);
        return node;
    }
    template <class K> BOOL Remove(const K& key)
    {
        if (count_ == 0)
            return FALSE;
        size_t at = Probe(key, Traits::Hash(key));
        Node* node = slots_[at].node;
        if (!node)
            return FALSE;
        Unlink(node);
        node->~Node();
        pool_.Give(node);
        --count_;
        // Moves later slots of the run back so every key stays reachable from its
        // home slot without markers for removed entries.
        size_t mask = slots_.size() - 1;
        size_t hole = at;
        for (size_t next = (hole + 1) & mask; slots_[next].node; next = (next + 1) & mask) {
            size_t home = slots_[next].hash & mask;
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
        return TRUE;
    }
    // At most three slots in four in use keeps the probe runs short (a probe reads
    // slots only, which lie side by side) and the table small: for a map of short
    // names, the table is most of what an entry costs beyond its key.
    void Reserve(size_t entries)
    {
        size_t wanted = 16;
        while (wanted * 3 < entries * 4)
            wanted *= 2;
        if (wanted <= slots_.size())
            return;
        std::vector<Slot> old(wanted);
        old.swap(slots_);
        size_t mask = wanted - 1;
        for (const Slot& slot : old) {
            if (!slot.node)
                continue;
            size_t at = slot.hash & mask;
            while (slots_[at].node)
                at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }
    void Link(Node* node)
    {
        node->prev = tail_;
        if (tail_)
            tail_->next = node;
        else
            head_ = node;
        tail_ = node;
    }
    void Unlink(Node* node)
    {
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
    }
    template <class K> Node* NewNode(K&& key)
    {
        void* room = pool_.Take();
        try {
            return new (room) Node(std::forward<K>(key));
        } catch (...) {
            pool_.Give(room);
            throw;
        }
    }
    void FreeEntries()
    {
        for (Node* node = head_; node;) {
            Node* next = node->next;
            node->~Node();
            node = next;
        }
        pool_.FreeAll();
        head_ = tail_ = nullptr;
    }

    NodePool<Node> pool_;
    std::vector<Slot> slots_;
    size_t count_ = 0;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
};

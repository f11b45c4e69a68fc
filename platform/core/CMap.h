// CMap: the platform's hash map over std::unordered_map. The side map
// (CMap<CString, LPCWSTR, FILE_INFO_t, FILE_INFO_t>) holds up to 100,000 names and
// is looked up on every comparison and every row paint.
//
// Iteration goes through POSITION values; the entries are also chained in insertion
// order, so a position stays valid while other entries are added or removed (the
// entry a position names must not be removed before the position is used).
#pragma once

#include "CException.h"
#include "CString.h"
#include "Position.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace twcore {

template <class KEY>
struct MapKeyHash {
    size_t operator()(const KEY& key) const { return std::hash<KEY>()(key); }
};

template <>
struct MapKeyHash<CString> {
    size_t operator()(const CString& key) const { return std::hash<std::wstring>()(key.str()); }
};

} // namespace twcore

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
    struct Slot;
    using Entry = std::pair<const KEY, Slot>;
    struct Slot {
        VALUE value{};
        Entry* prev = nullptr;
        Entry* next = nullptr;
    };
    using Table = std::unordered_map<KEY, Slot, twcore::MapKeyHash<KEY>>;

public:
    // blockSize is the platform's allocation hint; the table allocates per entry.
    explicit CMap(INT_PTR blockSize = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(table_.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return table_.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        auto it = table_.find(KEY(key));
        if (it == table_.end())
            return FALSE;
        value = it->second.value;
        return TRUE;
    }
    // Adds an entry with a default value when the key is new.
    VALUE& operator[](ARG_KEY key)
    {
        auto result = table_.try_emplace(KEY(key));
        if (result.second)
            Link(&*result.first);
        return result.first->second.value;
    }
    // Replaces the value of an existing key.
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key)
    {
        auto it = table_.find(KEY(key));
        if (it == table_.end())
            return FALSE;
        Unlink(&*it);
        table_.erase(it);
        return TRUE;
    }
    void RemoveAll()
    {
        table_.clear();
        head_ = tail_ = nullptr;
    }
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) { table_.reserve(hashSize); }

    POSITION GetStartPosition() const { return ToPosition(head_); }
    void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const
    {
        if (!position)
            AfxThrowInvalidArgException();
        const Entry* entry = reinterpret_cast<const Entry*>(position);
        key = entry->first;
        value = entry->second.value;
        position = ToPosition(entry->second.next);
    }

private:
    static POSITION ToPosition(const Entry* entry)
    {
        return reinterpret_cast<POSITION>(const_cast<Entry*>(entry));
    }
    void Link(Entry* entry)
    {
        entry->second.prev = tail_;
        if (tail_)
            tail_->second.next = entry;
        else
            head_ = entry;
        tail_ = entry;
    }
    void Unlink(Entry* entry)
    {
        Slot& slot = entry->second;
        (slot.prev ? slot.prev->second.next : head_) = slot.next;
        (slot.next ? slot.next->second.prev : tail_) = slot.prev;
    }

    Table table_;
    Entry* head_ = nullptr;
    Entry* tail_ = nullptr;
};

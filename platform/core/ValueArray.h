// The growable array behind CStringArray and CUIntArray: the platform's indexed
// operations over std::vector. An index outside the array throws
// CInvalidArgException* rather than touching memory that is not ours.
#pragma once

#include "CException.h"

#include <vector>

namespace twcore {

template <class TYPE, class ARG_TYPE>
class ValueArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return items_.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // growBy is the platform's allocation hint; the vector grows on its own.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        if (newSize < 0)
            AfxThrowInvalidArgException();
        items_.resize(static_cast<size_t>(newSize));
    }

    const TYPE& GetAt(INT_PTR index) const { return items_[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return items_[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { items_[Checked(index)] = element; }
    TYPE& ElementAt(INT_PTR index) { return items_[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }

    INT_PTR Add(ARG_TYPE element)
    {
        items_.push_back(element);
        return GetUpperBound();
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const ValueArray& other)
    {
        INT_PTR first = GetSize();
        if (&other == this) {
            std::vector<TYPE> copy(other.items_);
            items_.insert(items_.end(), copy.begin(), copy.end());
        } else {
            items_.insert(items_.end(), other.items_.begin(), other.items_.end());
        }
        return first;
    }
    void Copy(const ValueArray& other)
    {
        if (&other != this)
            items_ = other.items_;
    }
    // An index past the end grows the array up to it first, as the platform does.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        if (index < 0 || count < 0)
            AfxThrowInvalidArgException();
        TYPE value(element); // element may live in this array
        if (static_cast<size_t>(index) > items_.size())
            items_.resize(static_cast<size_t>(index));
        items_.insert(items_.begin() + index, static_cast<size_t>(count), value);
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (index < 0 || count < 0 || index + count > GetSize())
            AfxThrowInvalidArgException();
        items_.erase(items_.begin() + index, items_.begin() + index + count);
    }
    void RemoveAll() { items_.clear(); }

private:
    size_t Checked(INT_PTR index) const
    {
        if (index < 0 || index >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> items_;
};

} // namespace twcore

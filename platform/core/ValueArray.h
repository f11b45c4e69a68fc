// The growable array behind CStringArray: the platform's indexed
// operations over std::vector. An index outside the array throws
// CInvalidArgException* rather than touching memory that is not ours.
#pragma once

#include "CException.h"

#include <vector>

namespace twcore {

template <class TYPE, class ARG_TYPE> class ValueArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    BOOL IsEmpty() const { return items_.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    const TYPE& GetAt(INT_PTR index) const { return items_[Checked(index)]; }
    TYPE& ElementAt(INT_PTR index) { return items_[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }

    INT_PTR Add(ARG_TYPE element)
    {
        items_.push_back(element);
        return GetUpperBound();
    }
    void Copy(const ValueArray& other)
    {
        if (&other != this)
            items_ = other.items_;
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

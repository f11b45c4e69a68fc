// How many blocks this test program has taken from the heap and given back, counted
// by its own global operator new and delete (HeapCount.cpp).
#pragma once

#include <cstddef>

namespace heapcount {
std::size_t Taken();
std::size_t Given();

// The blocks taken and given back while it lives.
class Span {
public:
    Span() : taken_(heapcount::Taken()), given_(heapcount::Given()) {}
    std::size_t Taken() const { return heapcount::Taken() - taken_; }
    std::size_t Given() const { return heapcount::Given() - given_; }

private:
    std::size_t taken_;
    std::size_t given_;
};
} // namespace heapcount

// CList: the platform's doubly linked list with POSITION handles. Nodes never move,
// so a position stays valid until its own element is removed, whatever else is
// inserted or removed. Passing a null or foreign position is the caller's error, as
// on the platform; asking an empty list for its head or tail throws CInvalidArgException*.
// The nodes come from the list's own pool (NodePool.h), given back whole when the list
// is emptied.
#pragma once

#include "CException.h"
#include "NodePool.h"
#include "Position.h"

#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CList {
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    // blockSize is the platform's allocation hint; the pool sizes its blocks itself.
    explicit CList(INT_PTR blockSize = 10) {}
    ~CList() { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return count_; }
    BOOL IsEmpty() const { return count_ == 0; }

    TYPE& GetHead() { return NonEmpty(head_)->data; }
    const TYPE& GetHead() const { return NonEmpty(head_)->data; }
    TYPE& GetTail() { return NonEmpty(tail_)->data; }
    const TYPE& GetTail() const { return NonEmpty(tail_)->data; }

    POSITION AddHead(ARG_TYPE element) { return Insert(nullptr, head_, element); }
    POSITION AddTail(ARG_TYPE element) { return Insert(tail_, nullptr, element); }
    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE element)
    {
        Node* next = FromPosition(position);
        return next ? Insert(next->prev, next, element) : AddHead(element);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE element)
    {
        Node* prev = FromPosition(position);
        return prev ? Insert(prev, prev->next, element) : AddTail(element);
    }

    void RemoveAt(POSITION position) { Erase(FromPosition(position)); }
    void RemoveAll()
    {
        for (Node* node = head_; node;) {
            Node* next = node->next;
            node->~Node();
            node = next;
        }
        pool_.FreeAll();
        head_ = tail_ = nullptr;
        count_ = 0;
    }

    // Trades every element with other; the nodes stay where they are, so positions
    // stay valid (in the list that holds them now).
    void Swap(CList& other) noexcept
    {
        pool_.Swap(other.pool_);
        std::swap(head_, other.head_);
        std::swap(tail_, other.tail_);
        std::swap(count_, other.count_);
    }

    POSITION GetHeadPosition() const { return ToPosition(head_); }
    // Returns the element at position and moves position to the next one.
    TYPE& GetNext(POSITION& position)
    {
        Node* node = FromPosition(position);
        position = ToPosition(node->next);
        return node->data;
    }
    const TYPE& GetNext(POSITION& position) const
    {
        Node* node = FromPosition(position);
        position = ToPosition(node->next);
        return node->data;
    }
    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION position, ARG_TYPE element) { FromPosition(position)->data = element; }

    // The first element equal to value after startAfter (from the head when null).
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter ? FromPosition(startAfter)->next : head_;
        for (; node; node = node->next) {
            if (node->data == value)
                return ToPosition(node);
        }
        return nullptr;
    }

private:
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPosition(POSITION position) { return reinterpret_cast<Node*>(position); }
    static Node* NonEmpty(Node* end)
    {
        if (!end)
            AfxThrowInvalidArgException();
        return end;
    }

    POSITION Insert(Node* prev, Node* next, ARG_TYPE element)
    {
        // An element taken by value is the list's own copy already: it is moved in.
        void* room = pool_.Take();
        Node* node;
        try {
            node = new (room) Node{next, prev, TYPE(std::forward<ARG_TYPE>(element))};
        } catch (...) {
            pool_.Give(room);
            throw;
        }
        (prev ? prev->next : head_) = node;
        (next ? next->prev : tail_) = node;
        ++count_;
        return ToPosition(node);
    }
    void Erase(Node* node)
    {
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        node->~Node();
        pool_.Give(node);
        --count_;
    }

    NodePool<Node> pool_;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    INT_PTR count_ = 0;
};

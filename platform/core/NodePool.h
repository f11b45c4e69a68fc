// NodePool: the storage of one container's nodes (CList, CMap). Nodes are cut from
// blocks of many nodes, each block twice the size of the one before up to a limit, so
// a container of a million entries takes a few dozen blocks instead of a million, and
// gives them back as a whole when it is emptied. A node given back alone (an entry
// removed) is kept for the next node the container makes.
//
// The pool only hands out room: the container builds and destroys the node in it.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

template <class NODE> class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() { FreeAll(); }

    // Room for one node.
    void* Take()
    {
        if (Cell* cell = free_) {
            free_ = cell->next;
            return cell;
        }
        if (next_ == end_)
            Grow();
        return next_++;
    }
    // The room of a node already destroyed, kept for the next Take.
    void Give(void* room)
    {
        Cell* cell = static_cast<Cell*>(room);
        cell->next = free_;
        free_ = cell;
    }
    // Every block given back at once; the nodes in them must be destroyed already.
    void FreeAll()
    {
        while (blocks_) {
            Block* next = blocks_->next;
            ::operator delete(blocks_);
            blocks_ = next;
        }
        free_ = next_ = end_ = nullptr;
        cells_ = kFirstCells;
    }
    // Trades every block with other: a container handed whole to another keeps its
    // nodes where they are.
    void Swap(NodePool& other) noexcept
    {
        std::swap(free_, other.free_);
        std::swap(next_, other.next_);
        std::swap(end_, other.end_);
        std::swap(blocks_, other.blocks_);
        std::swap(cells_, other.cells_);
    }

private:
    union Cell {
        Cell* next;
        alignas(NODE) unsigned char room[sizeof(NODE)];
    };
    struct Block {
        Block* next;
        // Cells follow, at the alignment of a cell.
    };
    static constexpr size_t kFirstCells = 8;
    // The largest block: about 64 KB, so what the last block leaves unused is small
    // beside a large container and a small one does not take much more than it holds.
    static constexpr size_t kMostCells = (64 * 1024) / sizeof(Cell) > kFirstCells ? (64 * 1024) / sizeof(Cell)
                                                                                  : kFirstCells;
    static constexpr size_t kHeader = (sizeof(Block) + alignof(Cell) - 1) / alignof(Cell) * alignof(Cell);

    void Grow()
    {
        void* memory = ::operator new(kHeader + cells_ * sizeof(Cell));
        Block* block = static_cast<Block*>(memory);
        block->next = blocks_;
        blocks_ = block;
        next_ = reinterpret_cast<Cell*>(static_cast<unsigned char*>(memory) + kHeader);
        end_ = next_ + cells_;
        if (cells_ < kMostCells)
            cells_ = cells_ * 2 < kMostCells ? cells_ * 2 : kMostCells;
    }

    Cell* free_ = nullptr;
    Cell* next_ = nullptr;
    Cell* end_ = nullptr;
    Block* blocks_ = nullptr;
    size_t cells_ = kFirstCells;
};

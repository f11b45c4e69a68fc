// Both sides of a comparison as the model alone holds them: each listing read into
// its side's records, map and rows the way the view's Load buttons read it, and, once
// both sides have rows, the classification and the aligned rows that replace both
// sides' rows. No window: the bench times the model apart from the lists.
#pragma once

#include "Alignment.h"
#include "RowStore.h"
#include "SideComparison.h"
#include "SideId.h"

#include <vector>

namespace bench {

class ModelSides {
public:
    ModelSides() = default;
    ModelSides(const ModelSides&) = delete;
    ModelSides& operator=(const ModelSides&) = delete;

    // Reads the listing at path into side, dropping what the side held; with rows on
    // the other side, compares and lays both sides out. False when it cannot be read.
    bool Load(SideId side, const wchar_t* path);
    const ComparisonCounts& Counts() const { return counts_; }
    size_t Rows(SideId side) const { return sides_[IndexOf(side)].rows.Rows().size(); }
    const std::vector<SideRow>& RowsOf(SideId side) const { return sides_[IndexOf(side)].rows.Rows(); }

private:
    struct Side {
        RECORD_LIST_t records;
        SIDE_MAP_t map;
        LISTING_INFO_t listing;
        RowStore rows;
    };

    Side sides_[2];
    ComparisonCounts counts_;
};

} // namespace bench

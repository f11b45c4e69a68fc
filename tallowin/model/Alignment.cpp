#include "Alignment.h"

#include <algorithm>
#include <utility>

const wchar_t* const FILLER_ROW_TEXT = L" ";

namespace {

// A row of a rebuild: a record's line with the record's name as its tag, or a filler
// (no name, no tag). The name is the text of the line before its first "=", which
// is what the row's tag holds.
struct PlannedRow {
    CString text;
    const CString* name;
};

// Made once: every filler row shares its text.
const PlannedRow kFillerRow{FILLER_ROW_TEXT, nullptr};

PlannedRow LineOf(const FILE_INFO_t& record) { return PlannedRow{record.line, &record.name}; }

// Rows that a rebuild inserts into the middle of a list, in the order they are
// inserted. Each lands at min(wanted, rows at that moment); since the wanted
// positions strictly increase, a later insert never moves an earlier one, so the
// final order comes from one merge with the rows that were there before.
class InsertPlan {
public:
    explicit InsertPlan(size_t existing) : existing_(existing) {}
    void Insert(size_t wanted, const PlannedRow& row)
    {
        size_t rows = existing_ + inserts_.size();
        inserts_.emplace_back(std::min(wanted, rows), row);
    }
    // The rows of the list, each tagged.
    OwnedRows Merge(std::vector<PlannedRow>&& existing) const
    {
        OwnedRows rows;
        rows.Reserve(existing.size() + inserts_.size());
        size_t next = 0;
        for (const auto& insert : inserts_) {
            while (rows.Rows().size() < insert.first && next < existing.size())
                Add(rows, std::move(existing[next++]));
            Add(rows, PlannedRow(insert.second));
        }
        while (next < existing.size())
            Add(rows, std::move(existing[next++]));
        return rows;
    }

private:
    static void Add(OwnedRows& rows, PlannedRow&& row) { rows.Add(std::move(row.text), row.name); }

    size_t existing_;
    std::vector<std::pair<size_t, PlannedRow>> inserts_;
};

} // namespace

std::unique_ptr<CString> RowNameTag(const CString& text)
{
    int equals = NameLength(text);
    if (equals < 0 || text == FILLER_ROW_TEXT)
        return nullptr;
    return std::make_unique<CString>(text.GetString(), equals);
}

OwnedRows& OwnedRows::operator=(OwnedRows&& other) noexcept
{
    if (this != &other) {
        DeleteTags();
        rows_ = std::move(other.rows_);
        other.rows_.clear();
    }
    return *this;
}

void OwnedRows::Add(CString&& text, const CString* name)
{
    std::unique_ptr<CString> tag(name ? new CString(*name) : nullptr);
    rows_.push_back(SideRow{std::move(text), tag.get()});
    tag.release();
}

std::vector<SideRow> OwnedRows::Release()
{
    std::vector<SideRow> rows(std::move(rows_));
    rows_.clear();
    return rows;
}

void OwnedRows::DeleteTags()
{
    for (SideRow& row : rows_)
        delete row.tag;
    rows_.clear();
}

// A side's rows as pass A laid them out, and what pass B inserts among them.
struct AlignedRows::Plan {
    explicit Plan(std::vector<PlannedRow>&& laid) : rows(std::move(laid)), inserts(rows.size()) {}
    std::vector<PlannedRow> rows;
    InsertPlan inserts;
};

AlignedRows::AlignedRows() = default;
AlignedRows::AlignedRows(AlignedRows&&) noexcept = default;
AlignedRows& AlignedRows::operator=(AlignedRows&&) noexcept = default;
AlignedRows::~AlignedRows() = default;

OwnedRows AlignedRows::Take(SideId side)
{
    std::unique_ptr<Plan> plan = std::move(plans_[IndexOf(side)]);
    if (!plan)
        return OwnedRows();
    return plan->inserts.Merge(std::move(plan->rows));
}

AlignedRows AlignSides(SideData left, SideData right)
{
    AlignedRows aligned;
    aligned.driving_ = left.records.GetCount() >= right.records.GetCount() ? SideId::Left : SideId::Right;
    SideData& driving = aligned.driving_ == SideId::Left ? left : right;
    SideData& other = aligned.driving_ == SideId::Left ? right : left;

    // Pass A lays the driving file out. Its row counter advances once per record
    // and each record adds at most one row to each list, so every insert of this
    // pass lands at the end.
    std::vector<PlannedRow> drivingRows;
    std::vector<PlannedRow> otherRows;
    drivingRows.reserve(static_cast<size_t>(driving.records.GetCount()));
    otherRows.reserve(static_cast<size_t>(driving.records.GetCount()));
    MapFollower drivingWalk(driving.map);
    MapFollower partners(other.map);
    for (POSITION at = driving.records.GetHeadPosition(); at;) {
        const FILE_INFO_t& entry = driving.records.GetNext(at);
        const FILE_INFO_t* record = drivingWalk.Find(entry.name);
        if (!record)
            continue;
        drivingRows.push_back(LineOf(*record));
        if (record->state == ROW_STATE_NEW) {
            otherRows.push_back(kFillerRow);
        } else if (const FILE_INFO_t* partner = partners.Find(entry.name)) {
            otherRows.push_back(LineOf(*partner));
        }
    }
    auto drivingPlan = std::make_unique<AlignedRows::Plan>(std::move(drivingRows));
    auto otherPlan = std::make_unique<AlignedRows::Plan>(std::move(otherRows));

    // Pass B puts each variable that only the other side has at its index among
    // that side's records, in both lists.
    size_t j = 0;
    MapFollower otherWalk(other.map);
    for (POSITION at = other.records.GetHeadPosition(); at; ++j) {
        const FILE_INFO_t& entry = other.records.GetNext(at);
        const FILE_INFO_t* record = otherWalk.Find(entry.name);
        if (record && record->state == ROW_STATE_NEW) {
            otherPlan->inserts.Insert(j, LineOf(*record));
            drivingPlan->inserts.Insert(j, kFillerRow);
        }
    }

    aligned.plans_[IndexOf(aligned.driving_)] = std::move(drivingPlan);
    aligned.plans_[IndexOf(Other(aligned.driving_))] = std::move(otherPlan);
    return aligned;
}

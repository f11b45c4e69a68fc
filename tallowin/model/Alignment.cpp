#include "Alignment.h"

#include <algorithm>
#include <utility>

const wchar_t* const FILLER_ROW_TEXT = L" ";

namespace {

// A name only the other side has, and its index among that side's records.
struct OneSided {
    size_t at;
    const FILE_INFO_t* record;
};

// The rows of one list as they are laid out. The one-sided names of the other side
// come in at their index where inserting them one by one into the laid-out rows would
// put them: since those indexes only grow, each lands before the row that would
// follow it, and one past every row once the rows run out.
class LaidRows {
public:
    LaidRows(std::vector<SideRow>& rows, const std::vector<OneSided>& inserts, bool ownRecords)
        : rows_(rows), inserts_(inserts), own_(ownRecords)
    {
    }
    void Add(const FILE_INFO_t& record)
    {
        InsertUpTo(rows_.size());
        rows_.emplace_back(record.line, &record.name);
    }
    void AddFiller()
    {
        InsertUpTo(rows_.size());
        rows_.push_back(Filler());
    }
    // The one-sided names past the last row.
    void Finish() { InsertUpTo(static_cast<size_t>(-1)); }

private:
    static const SideRow& Filler()
    {
        static const SideRow filler{CString(FILLER_ROW_TEXT)};
        return filler;
    }
    void InsertUpTo(size_t row)
    {
        for (; next_ < inserts_.size() && inserts_[next_].at <= row; ++next_) {
            if (own_)
                rows_.emplace_back(inserts_[next_].record->line, &inserts_[next_].record->name);
            else
                rows_.push_back(Filler());
            row = std::max(row, rows_.size());
        }
    }

    std::vector<SideRow>& rows_;
    const std::vector<OneSided>& inserts_;
    // The inserts are this list's own records (else fillers opposite them).
    bool own_;
    size_t next_ = 0;
};

} // namespace

std::optional<CString> RowNameTag(const CString& text)
{
    int equals = NameLength(text);
    if (equals < 0 || text == FILLER_ROW_TEXT)
        return std::nullopt;
    return text.Left(equals);
}

AlignedRows::AlignedRows() = default;
AlignedRows::AlignedRows(AlignedRows&&) noexcept = default;
AlignedRows& AlignedRows::operator=(AlignedRows&&) noexcept = default;
AlignedRows::~AlignedRows() = default;

std::vector<SideRow> AlignedRows::Take(SideId side)
{
    std::vector<SideRow> rows = std::move(rows_[IndexOf(side)]);
    rows_[IndexOf(side)].clear();
    return rows;
}

AlignedRows AlignSides(SideData left, SideData right)
{
    AlignedRows aligned;
    aligned.driving_ = left.records.GetCount() >= right.records.GetCount() ? SideId::Left : SideId::Right;
    SideData& driving = aligned.driving_ == SideId::Left ? left : right;
    SideData& other = aligned.driving_ == SideId::Left ? right : left;

    // Each variable that only the other side has goes at its index among that side's
    // records, in both lists.
    std::vector<OneSided> inserts;
    size_t j = 0;
    MapFollower otherWalk(other.map);
    for (POSITION at = other.records.GetHeadPosition(); at; ++j) {
        const FILE_INFO_t& entry = other.records.GetNext(at);
        const FILE_INFO_t* record = otherWalk.Find(entry.name);
        if (record && record->state == ROW_STATE_NEW)
            inserts.push_back(OneSided{j, record});
    }

    // The driving file is laid out in record order, each record adding at most one
    // row to each list, with those names merged in on the way.
    std::vector<SideRow>& drivingRows = aligned.rows_[IndexOf(aligned.driving_)];
    std::vector<SideRow>& otherRows = aligned.rows_[IndexOf(Other(aligned.driving_))];
    const size_t rows = static_cast<size_t>(driving.records.GetCount()) + inserts.size();
    drivingRows.reserve(rows);
    otherRows.reserve(rows);
    LaidRows drivingList(drivingRows, inserts, false);
    LaidRows otherList(otherRows, inserts, true);
    MapFollower drivingWalk(driving.map);
    MapFollower partners(other.map);
    for (POSITION at = driving.records.GetHeadPosition(); at;) {
        const FILE_INFO_t& entry = driving.records.GetNext(at);
        const FILE_INFO_t* record = drivingWalk.Find(entry.name);
        if (!record)
            continue;
        drivingList.Add(*record);
        if (record->state == ROW_STATE_NEW) {
            otherList.AddFiller();
        } else if (const FILE_INFO_t* partner = partners.Find(entry.name)) {
            otherList.Add(*partner);
        }
    }
    drivingList.Finish();
    otherList.Finish();
    return aligned;
}

#include "ModelRun.h"

#include <algorithm>
#include <memory>

namespace bench {

ModelSides::~ModelSides()
{
    for (Side& side : sides_)
        ReplaceRows(side, std::vector<SideRow>());
}

void ModelSides::ReplaceRows(Side& side, std::vector<SideRow>&& rows)
{
    // The tags are the rows' own, as in a list's store.
    for (SideRow& row : side.rows)
        delete row.tag;
    side.rows = std::move(rows);
}

bool ModelSides::Load(SideId sideId, const wchar_t* path)
{
    Side& side = sides_[IndexOf(sideId)];
    Side& other = sides_[IndexOf(Other(sideId))];
    if (!side.rows.empty() || !side.map.IsEmpty() || !side.records.IsEmpty()) {
        ReplaceRows(side, std::vector<SideRow>());
        side.map.RemoveAll();
        side.records.RemoveAll();
    }
    side.listing.Clear();
    ListingReader file;
    if (!file.Open(path))
        return false;
    // The same room up front as the view gives a side.
    ULONGLONG bytes = file.Length();
    side.map.InitHashTable(static_cast<UINT>(std::min<ULONGLONG>(bytes / 96 + 16, 2000000)));
    side.rows.reserve(static_cast<size_t>(std::min<ULONGLONG>(bytes / 48 + 16, 4000000)));
    bool rebuilt = !other.rows.empty();
    SideBuilder builder(SideData{side.records, side.map}, side.listing, other.map, !rebuilt);
    CString line;
    while (file.ReadLine(line)) {
        std::unique_ptr<CString> tag = builder.TakeLine(line, file.LineHasNul(), file.LineEnd());
        side.rows.push_back(SideRow{std::move(line), tag.get()});
        tag.release();
    }
    side.listing.encoding = file.Encoding();
    file.NoteFormUnshown(side.listing);
    side.listing.layout = file.Layout();
    file.Close();
    side.listing.Stamp(path);
    if (!rebuilt)
        return true;

    Side& left = sides_[IndexOf(SideId::Left)];
    Side& right = sides_[IndexOf(SideId::Right)];
    counts_ = ClassifySides(left.map, right.map);
    AlignedRows aligned = AlignSides(SideData{left.records, left.map}, SideData{right.records, right.map});
    for (SideId laid : {aligned.Driving(), Other(aligned.Driving())})
        ReplaceRows(sides_[IndexOf(laid)], aligned.Take(laid).Release());
    return true;
}

} // namespace bench

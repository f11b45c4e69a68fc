// Undo and Redo of the lists' edits. A command that may edit the lists copies both
// sides first (rows with their name tags, record lists, side maps, flags); when it has
// changed a side, the history keeps only what differs between the copy and the side
// as the command left it: the stretch of rows and of records between the first and
// the last that differ, and the map entries in between. Applying such a change puts
// the side back exactly, so the colours and a save afterwards are those of the state
// returned to, and leaves in the change what goes forward again. A swap reads both
// files again: it keeps the files, the path boxes and the display modes too.
#include "TallowinView.h"

#include "ExceptionGuard.h"
#include "Report.h"

#include <algorithm>

namespace {

bool SameRecord(const FILE_INFO_t& a, const FILE_INFO_t& b)
{
    return a.state == b.state && a.line == b.line && a.name == b.name && a.value == b.value;
}

// The first and the last element that differ between before and now: before[at,
// before.size() - after) stands where now[at, now.size() - after) stands.
template <class Before, class Now, class Same>
void Differing(const Before& before, const Now& now, Same same, size_t& at, size_t& after)
{
    const size_t shorter = std::min(before.size(), now.size());
    at = 0;
    while (at < shorter && same(before[at], now[at]))
        ++at;
    after = 0;
    while (after < shorter - at && same(before[before.size() - 1 - after], now[now.size() - 1 - after]))
        ++after;
}

} // namespace

size_t CTallowinView::ViewChange::Held() const
{
    size_t held = 0;
    for (const SideChange& side : sides)
        held += side.rows.size() + side.records.size() + side.map.size();
    return held;
}

CTallowinView::SideCopy CTallowinView::CopyOf(SideId id, unsigned parts)
{
    Side side = SideOf(id);
    SideCopy copy;
    if (parts & kUndoRows)
        copy.rows = side.list.Store().Rows();
    if (parts & kUndoRecords) {
        copy.records.reserve(static_cast<size_t>(side.records.GetCount()));
        for (POSITION at = side.records.GetHeadPosition(); at;)
            copy.records.push_back(side.records.GetNext(at));
    }
    if (parts & kUndoMap) {
        copy.map.reserve(static_cast<size_t>(side.list.m_SideMap.GetCount()));
        for (const auto* pair = side.list.m_SideMap.PGetFirstAssoc(); pair;
             pair = side.list.m_SideMap.PGetNextAssoc(pair))
            copy.map.push_back({pair->key, pair->value});
    }
    copy.compared = side.list.m_bCompared;
    copy.version = m_SideVersion[IndexOf(id)];
    return copy;
}

CTallowinView::SideChange CTallowinView::ChangeBackTo(SideId id, SideCopy&& copy, unsigned parts)
{
    Side side = SideOf(id);
    SideChange change;
    change.compared = copy.compared;
    change.version = copy.version;
    size_t after = 0;
    if (parts & kUndoRows) {
        const std::vector<ListCtrlEx::Row>& rows = side.list.Store().Rows();
        Differing(
            copy.rows, rows,
            [](const SideRow& was, const SideRow& is) {
                return was.tagged == is.tagged && was.text == is.text && (!is.tagged || was.name == is.name);
            },
            change.rowsAt, after);
        change.rowsNow = rows.size() - change.rowsAt - after;
        change.rows.assign(std::make_move_iterator(copy.rows.begin() + static_cast<std::ptrdiff_t>(change.rowsAt)),
                           std::make_move_iterator(copy.rows.end() - static_cast<std::ptrdiff_t>(after)));
    }
    if (parts & kUndoRecords) {
        std::vector<const FILE_INFO_t*> records;
        records.reserve(static_cast<size_t>(side.records.GetCount()));
        for (POSITION at = side.records.GetHeadPosition(); at;)
            records.push_back(&side.records.GetNext(at));
        Differing(
            copy.records, records, [](const FILE_INFO_t& was, const FILE_INFO_t* is) { return SameRecord(was, *is); },
            change.recordsAt, after);
        change.recordsNow = records.size() - change.recordsAt - after;
        change.records.assign(
            std::make_move_iterator(copy.records.begin() + static_cast<std::ptrdiff_t>(change.recordsAt)),
            std::make_move_iterator(copy.records.end() - static_cast<std::ptrdiff_t>(after)));
    }
    if (!(parts & kUndoMap))
        return change;

    // The map's entries in the order they were added: an edit removes some and adds
    // some at the end, a comparison changes states in place. The names between the
    // first and the last that differ are taken out, then those of the copy put back.
    std::vector<const SIDE_MAP_t::CPair*> map;
    map.reserve(static_cast<size_t>(side.list.m_SideMap.GetCount()));
    for (const auto* pair = side.list.m_SideMap.PGetFirstAssoc(); pair; pair = side.list.m_SideMap.PGetNextAssoc(pair))
        map.push_back(pair);
    size_t at = 0;
    Differing(
        copy.map, map,
        [](const std::pair<CString, FILE_INFO_t>& was, const SIDE_MAP_t::CPair* is) {
            return was.first == is->key && SameRecord(was.second, is->value);
        },
        at, after);
    for (size_t i = at; i < map.size() - after; ++i)
        change.map.push_back({map[i]->key, std::nullopt});
    for (size_t i = at; i < copy.map.size() - after; ++i)
        change.map.push_back({std::move(copy.map[i].first), std::move(copy.map[i].second)});
    return change;
}

void CTallowinView::Apply(SideId id, SideChange& change)
{
    Side side = SideOf(id);

    if (change.rowsNow > 0 || !change.rows.empty()) {
        const size_t rows = change.rows.size();
        change.rows = side.list.Store().ReplaceRowRange(change.rowsAt, change.rowsNow, std::move(change.rows));
        change.rowsNow = rows;
    }

    POSITION at = side.records.GetHeadPosition();
    for (size_t i = 0; i < change.recordsAt && at; ++i)
        side.records.GetNext(at);
    std::vector<FILE_INFO_t> removed;
    removed.reserve(change.recordsNow);
    for (size_t i = 0; i < change.recordsNow && at; ++i) {
        POSITION here = at;
        removed.push_back(side.records.GetNext(at));
        side.records.RemoveAt(here);
    }
    for (const FILE_INFO_t& record : change.records) {
        if (at)
            side.records.InsertBefore(at, record);
        else
            side.records.AddTail(record);
    }
    change.recordsNow = change.records.size();
    change.records = std::move(removed);

    // Each name set as it was, in turn; what it replaces goes back the other way round.
    SIDE_MAP_t& map = side.list.m_SideMap;
    std::vector<std::pair<CString, std::optional<FILE_INFO_t>>> back;
    back.reserve(change.map.size());
    for (auto& [name, value] : change.map) {
        if (const SIDE_MAP_t::CPair* now = map.PLookup(name)) {
            back.push_back({now->key, now->value});
            map.RemoveKey(name);
        } else {
            back.push_back({name, std::nullopt});
        }
        if (value)
            map.SetAt(name, *value);
    }
    std::reverse(back.begin(), back.end());
    change.map = std::move(back);

    std::swap(side.list.m_bCompared, change.compared);
    std::swap(m_SideVersion[IndexOf(id)], change.version);
    (id == SideId::Left ? m_bLeftEdited : m_bRightEdited) = m_SideVersion[IndexOf(id)] != m_SavedVersion[IndexOf(id)];
}

void CTallowinView::Apply(ViewChange& change)
{
    ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
    ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);
    if (change.withFiles) {
        // What is known of each file on disk stays as it is now: a save since made the
        // file newer than the state's stamp of it, and the next save would take the
        // change for someone else's.
        SideFile now[2];
        for (SideId id : {SideId::Left, SideId::Right}) {
            Side side = SideOf(id);
            SideFile& file = change.files[IndexOf(id)];
            now[IndexOf(id)] = {side.path, side.combo.GetWindowText(), side.listing, m_SavedVersion[IndexOf(id)]};
            side.path = file.path;
            side.combo.SetWindowText(file.box);
            side.listing = file.listing;
            m_SavedVersion[IndexOf(id)] = file.saved;
        }
        for (SideId id : {SideId::Left, SideId::Right}) {
            Side side = SideOf(id);
            for (const SideFile& known : now) {
                if (known.listing.stamped && known.path.CompareNoCase(side.path) == 0) {
                    side.listing.size = known.listing.size;
                    side.listing.written = known.listing.written;
                }
            }
        }
        change.files[0] = std::move(now[0]);
        change.files[1] = std::move(now[1]);
        std::swap(m_bKeyOnly, change.keyOnly);
        std::swap(m_bValueOnly, change.valueOnly);
    }
    Apply(SideId::Left, change.sides[0]);
    Apply(SideId::Right, change.sides[1]);
    int same = m_CompareInfo.GetSameCount();
    int different = m_CompareInfo.GetDifferentCount();
    int added = m_CompareInfo.GetNewCount();
    m_CompareInfo.SetCompareCount(change.same, change.different, change.added);
    change.same = same;
    change.different = different;
    change.added = added;
    m_nNextSearchStart = 0;
    m_nPrevSearchStart = 0;
    HideSameRows();
    m_LeftListCtrl.Invalidate();
    m_RightListCtrl.Invalidate();
}

void CTallowinView::MarkSaved(SideId side)
{
    m_SavedVersion[IndexOf(side)] = m_SideVersion[IndexOf(side)];
    (side == SideId::Left ? m_bLeftEdited : m_bRightEdited) = false;
}

CTallowinView::UndoableEdit::UndoableEdit(CTallowinView& view, const wchar_t* what, unsigned parts, bool withFiles)
    : view_(view), what_(what), parts_(parts), keptHistory_(view.m_bKeepHistory)
{
    before_[0] = view_.CopyOf(SideId::Left, parts);
    before_[1] = view_.CopyOf(SideId::Right, parts);
    files_.same = view_.m_CompareInfo.GetSameCount();
    files_.different = view_.m_CompareInfo.GetDifferentCount();
    files_.added = view_.m_CompareInfo.GetNewCount();
    files_.withFiles = withFiles;
    if (withFiles) {
        for (SideId id : {SideId::Left, SideId::Right}) {
            Side side = view_.SideOf(id);
            files_.files[IndexOf(id)] = {side.path, side.combo.GetWindowText(), side.listing,
                                         view_.m_SavedVersion[IndexOf(id)]};
        }
        files_.keyOnly = view_.m_bKeyOnly;
        files_.valueOnly = view_.m_bValueOnly;
        // The files read again by this edit are part of it: what came before stays.
        view_.m_bKeepHistory = true;
    }
}

CTallowinView::UndoableEdit::~UndoableEdit()
{
    view_.m_bKeepHistory = keptHistory_;
    // Each change of a side gives it a state number of its own: none, nothing to undo.
    if (before_[0].version == view_.m_SideVersion[0] && before_[1].version == view_.m_SideVersion[1])
        return;
    try {
        ViewChange back = std::move(files_);
        back.sides[0] = view_.ChangeBackTo(SideId::Left, std::move(before_[0]), parts_);
        back.sides[1] = view_.ChangeBackTo(SideId::Right, std::move(before_[1]), parts_);
        view_.m_History.Push(what_, std::move(back));
    } catch (...) {
        // No room for the way back: this edit cannot be undone, nor the older ones,
        // which led to it.
        view_.m_History.Clear();
    }
}

bool CTallowinView::UndoEdit()
{
    return TW_GUARDED("CTallowinView::UndoEdit()")
    {
        if (!m_History.CanUndo()) {
            TW_REPORT("Nothing to undo.", "Nothing to undo. - %s, Line num - %d");
            return false;
        }
        m_History.Undo([this](ViewChange& change) { Apply(change); });
        return true;
    };
}

bool CTallowinView::RedoEdit()
{
    return TW_GUARDED("CTallowinView::RedoEdit()")
    {
        if (!m_History.CanRedo()) {
            TW_REPORT("Nothing to redo.", "Nothing to redo. - %s, Line num - %d");
            return false;
        }
        m_History.Redo([this](ViewChange& change) { Apply(change); });
        return true;
    };
}

void CTallowinView::OnEditUndo()
{
    TW_GUARDED("CTallowinView::OnEditUndo()") { UndoEdit(); };
}

void CTallowinView::OnEditRedo()
{
    TW_GUARDED("CTallowinView::OnEditRedo()") { RedoEdit(); };
}

// The items say what they take back or do again.
void CTallowinView::OnUpdateEditUndo(CCmdUI* ui)
{
    ui->Enable(TRUE);
    CString name = m_History.UndoName();
    ui->SetText(name.IsEmpty() ? CString(L"&Undo\tCtrl+Z") : L"&Undo " + name + L"\tCtrl+Z");
}

void CTallowinView::OnUpdateEditRedo(CCmdUI* ui)
{
    ui->Enable(TRUE);
    CString name = m_History.RedoName();
    ui->SetText(name.IsEmpty() ? CString(L"&Redo\tCtrl+Y") : L"&Redo " + name + L"\tCtrl+Y");
}

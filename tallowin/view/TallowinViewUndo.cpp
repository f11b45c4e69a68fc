// Undo and Redo of the lists' edits: each edit leaves both sides as they were before
// it (rows with their name tags, record lists, side maps, the compared flags, the
// comparison's counts and which state of each side it was), and Undo puts them back
// exactly, so the colours and a save afterwards are those of the state returned to.
// A swap reads both files again: it keeps the files, the path boxes and the display
// modes too.
#include "TallowinView.h"

#include "ExceptionGuard.h"
#include "Report.h"

namespace {

int Index(SideId side) { return side == SideId::Left ? 0 : 1; }

} // namespace

size_t CTallowinView::ViewState::Held() const
{
    size_t held = 0;
    for (const SideState* side : {&left, &right})
        held += side->rows.size() + side->records.size() + side->map.size();
    return held;
}

CTallowinView::SideState CTallowinView::StateOf(SideId id)
{
    Side side = SideOf(id);
    SideState state;
    state.rows.reserve(side.list.Store().Rows().size());
    for (const ListCtrlEx::Row& row : side.list.Store().Rows())
        state.rows.push_back({row.text, row.tag ? *row.tag : CString(), row.tag != nullptr});
    state.records.reserve(static_cast<size_t>(side.records.GetCount()));
    for (POSITION at = side.records.GetHeadPosition(); at;)
        state.records.push_back(side.records.GetNext(at));
    state.map.reserve(static_cast<size_t>(side.list.m_SideMap.GetCount()));
    for (const auto* pair = side.list.m_SideMap.PGetFirstAssoc(); pair; pair = side.list.m_SideMap.PGetNextAssoc(pair))
        state.map.push_back({pair->key, pair->value});
    state.compared = side.list.m_bCompared;
    state.version = m_SideVersion[Index(id)];
    return state;
}

void CTallowinView::PutBack(SideId id, const SideState& state)
{
    Side side = SideOf(id);
    std::vector<ListCtrlEx::Row> rows;
    rows.reserve(state.rows.size());
    for (const SideState::RowCopy& row : state.rows)
        rows.push_back({row.text, row.tagged ? new CString(row.tag) : nullptr});
    side.records.RemoveAll();
    for (const FILE_INFO_t& record : state.records)
        side.records.AddTail(record);
    side.list.m_SideMap.RemoveAll();
    side.list.m_SideMap.InitHashTable(static_cast<UINT>(state.map.size()));
    for (const auto& entry : state.map)
        side.list.m_SideMap.SetAt(entry.first, entry.second);
    side.list.m_bCompared = state.compared;
    side.list.Store().ReplaceRows(std::move(rows));
    m_SideVersion[Index(id)] = state.version;
    (id == SideId::Left ? m_bLeftEdited : m_bRightEdited) = state.version != m_SavedVersion[Index(id)];
}

CTallowinView::ViewState CTallowinView::CurrentState(bool withFiles)
{
    ViewState state{StateOf(SideId::Left), StateOf(SideId::Right)};
    state.same = m_CompareInfo.GetSameCount();
    state.different = m_CompareInfo.GetDifferentCount();
    state.added = m_CompareInfo.GetNewCount();
    state.withFiles = withFiles;
    if (withFiles) {
        for (SideId id : {SideId::Left, SideId::Right}) {
            Side side = SideOf(id);
            SideFile& file = state.files[Index(id)];
            file.path = side.path;
            file.box = side.combo.GetWindowText();
            file.listing = side.listing;
            file.saved = m_SavedVersion[Index(id)];
        }
        state.keyOnly = m_bKeyOnly;
        state.valueOnly = m_bValueOnly;
    }
    return state;
}

void CTallowinView::PutBack(const ViewState& state)
{
    ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
    ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);
    if (state.withFiles) {
        for (SideId id : {SideId::Left, SideId::Right})
            m_SavedVersion[Index(id)] = state.files[Index(id)].saved;
    }
    PutBack(SideId::Left, state.left);
    PutBack(SideId::Right, state.right);
    m_CompareInfo.SetCompareCount(state.same, state.different, state.added);
    if (state.withFiles) {
        // What is known of each file on disk stays as it is now: a save since made the
        // file newer than the state's stamp of it, and the next save would take the
        // change for someone else's.
        LISTING_INFO_t now[2] = {m_LeftListing, m_RightListing};
        CString paths[2] = {m_strLeftPath, m_strRightPath};
        for (SideId id : {SideId::Left, SideId::Right}) {
            Side side = SideOf(id);
            const SideFile& file = state.files[Index(id)];
            side.path = file.path;
            side.combo.SetWindowText(file.box);
            side.listing = file.listing;
            for (int known = 0; known < 2; ++known) {
                if (now[known].stamped && paths[known].CompareNoCase(file.path) == 0) {
                    side.listing.size = now[known].size;
                    side.listing.written = now[known].written;
                }
            }
        }
        m_bKeyOnly = state.keyOnly;
        m_bValueOnly = state.valueOnly;
    }
    m_nNextSearchStart = 0;
    m_nPrevSearchStart = 0;
    HideSameRows();
    m_LeftListCtrl.Invalidate();
    m_RightListCtrl.Invalidate();
}

void CTallowinView::RememberForUndo(const wchar_t* what, ViewState before) { m_History.Push(what, std::move(before)); }

void CTallowinView::MarkSaved(SideId side)
{
    m_SavedVersion[Index(side)] = m_SideVersion[Index(side)];
    (side == SideId::Left ? m_bLeftEdited : m_bRightEdited) = false;
}

CTallowinView::UndoableEdit::UndoableEdit(CTallowinView& view, const wchar_t* what, bool withFiles)
    : view_(view), what_(what), before_(view.CurrentState(withFiles)), keptHistory_(view.m_bKeepHistory)
{
    // The files read again by this edit are part of it: what came before stays.
    if (withFiles)
        view_.m_bKeepHistory = true;
}

CTallowinView::UndoableEdit::~UndoableEdit()
{
    view_.m_bKeepHistory = keptHistory_;
    // Each change of a side gives it a state number of its own: none, nothing to undo.
    if (before_.left.version == view_.m_SideVersion[0] && before_.right.version == view_.m_SideVersion[1])
        return;
    try {
        view_.RememberForUndo(what_, std::move(before_));
    } catch (...) {
        // No room for the state from before: that edit cannot be undone, nor the
        // older ones, which led to it.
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
        // The files too where the state given back has them (a swap's).
        ViewState state = CurrentState(m_History.NextUndo()->withFiles);
        m_History.Undo(state);
        PutBack(state);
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
        ViewState state = CurrentState(m_History.NextRedo()->withFiles);
        m_History.Redo(state);
        PutBack(state);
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

// Reading listings into the two sides, and the comparison that aligns and tags them.
#include "TallowinView.h"
#include "DebugTrace.h"

#include "CFileDialog.h"
#include "ExceptionGuard.h"
#include "ListingFile.h"
#include "Report.h"
#include "SideComparison.h"
#include "SideReports.h"
#include "resource.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Gives every row with "=" its name tag; the filler rows get none. A rebuild's rows
// come with their tags already.
void TagRows(ListCtrlEx& list)
{
    int count = list.Store().RowCount();
    for (int row = 0; row < count; ++row) {
        if (list.Store().Rows()[row].tagged)
            continue;
        if (std::optional<CString> tag = RowNameTag(list.Store().Rows()[row].text))
            list.Store().SetRowTag(row, &*tag);
    }
}

constexpr SideReport kOpenFailed[2] = {
    {L"Failed to open file", L"Failed to open file : File name - %s, Line num - %d"},
    {L"Failed to open file", L"Failed to open file - %s, Line num - %d"},
};

} // namespace

// --- the Load buttons, Open and Enter

bool CTallowinView::LoadFileFromCombo(SideId side)
{
    AdvancedCombo& combo = SideOf(side).combo;
    const CString typed = combo.GetWindowText();
    TraceToDebugger(CString(L"Check:") + typed);
    CString path = typed;
    path.TrimRight();
    if (path.IsEmpty()) {
        TW_REPORT("Enter a valied path.", "Enter a valied path. : File name - %s, Line num - %d");
        return false;
    }
    int entry = combo.FindStringExact(-1, path);
    bool added = entry == CB_ERR;
    if (added)
        entry = combo.AddString(path);
    // The box ends with its entry selected and the path shown. Each change of its
    // text redraws it, so only what is not so already is changed: a path loaded
    // again, as it stands in the history, needs nothing.
    bool shown = typed == path;
    if (combo.GetCurSel() != entry) {
        combo.SetCurSel(entry);
        // Selecting shows the entry's own text: the path itself when just added.
        shown = added && entry >= 0;
    }
    if (!shown)
        combo.SetWindowText(path);
    ReadFileFromPath(path, TokenOf(side));
    return true;
}

bool CTallowinView::LoadFileOnLeftSide()
{
    return TW_GUARDED("CTallowinView::LoadFileOnLeftSide()") { return LoadFileFromCombo(SideId::Left); };
}

bool CTallowinView::LoadFileOnRightSide()
{
    return TW_GUARDED("CTallowinView::LoadFileOnRightSide()") { return LoadFileFromCombo(SideId::Right); };
}

void CTallowinView::ChooseAndLoad(SideId side, const CString& path)
{
    AdvancedCombo& combo = SideOf(side).combo;
    // An entry that is already in the history leaves the box as it is.
    if (combo.FindStringExact(-1, path) == CB_ERR)
        combo.SetCurSel(combo.AddString(path));
    ReadFileFromPath(path, TokenOf(side));
}

void CTallowinView::OnOpen()
{
    TW_GUARDED("CTallowinView::OnOpen()")
    {
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
        UpdateData(TRUE);
        if (AskSide() != IDOK)
            return;
        SideId side;
        if (m_FileOpenDlg.ChosenSide(side) && dialog.DoModal() == IDOK)
            ChooseAndLoad(side, dialog.GetPathName());
    };
}

bool CTallowinView::LoadFileOnKeyPress(int controlId, CString path)
{
    return TW_GUARDED("CTallowinView::LoadFileOnKeyPress()")
    {
        ShowReady();
        if (controlId == IDC_LEFT_PATH) {
            if (!path.IsEmpty())
                ReadFileForFirstSide(path);
        } else if (controlId == IDC_RIGHT_PATH) {
            ReadFileForSecSide(path);
        }
        return true;
    };
}

bool CTallowinView::CompareCommandLineFiles(CString leftPath, CString rightPath)
{
    return TW_GUARDED("CTallowinView::CompareCommandLineFiles()")
    {
        m_LeftCombo.SetWindowText(leftPath);
        m_RightCombo.SetWindowText(rightPath);
        if (!LoadFileOnLeftSide()) {
            TW_REPORT("Failed to load file on left side", "Failed to load file on left side %s, Line num - %d");
            return false;
        }
        if (!LoadFileOnRightSide()) {
            TW_REPORT("Failed to load file on right side", "Failed to load file on right side %s, Line num - %d");
            return false;
        }
        Invalidate(TRUE);
        return true;
    };
}

bool CTallowinView::CompareCommandLineFiles(CString leftPath, CString rightPath,
                                            std::unique_ptr<ListingPreload> preload)
{
    m_preload = std::move(preload);
    bool loaded = CompareCommandLineFiles(leftPath, rightPath);
    // The right side was not loaded after all (or not compared as read ahead).
    SettleReadAhead();
    m_preload.reset();
    return loaded;
}

void CTallowinView::SettleReadAhead()
{
    TW_GUARDED("CTallowinView::SettleReadAhead()")
    {
        if (!m_bLeftAwaitsComparison)
            return;
        // The left side as its own read leaves it with nothing opposite.
        m_bLeftAwaitsComparison = false;
        if (m_preload)
            m_preload->HandOver(SideId::Left, m_LeftRecordList, m_LeftListCtrl.m_SideMap);
        ForgetStates(m_LeftListCtrl.m_SideMap);
        TagRows(m_LeftListCtrl);
        HideSameRows();
    };
}

// --- the reader

bool CTallowinView::ReadFileFromPath(CString path, const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::ReadFileFromPath()")
    {
        SideId chosen;
        // Another listing in an edited side would drop its edits.
        if (SideOfToken(side, chosen) && !OfferToSaveEdits(chosen))
            return false;
        m_bKeyOnly = false;
        m_bValueOnly = false;
        if (SideOfToken(side, chosen)) {
            if (chosen == SideId::Left)
                ReadFileForFirstSide(path);
            else
                ReadFileForSecSide(path);
        }
        return true;
    };
}

bool CTallowinView::ReadFileIntoSide(SideId sideId, CString path)
{
    // What the side held before is not the file's: nothing of it is to be undone
    // (but by the swap, which is undone as a whole).
    if (!m_bKeepHistory)
        m_History.Clear();
    m_SideVersion[sideId == SideId::Left ? 0 : 1] = ++m_LastVersion;
    MarkSaved(sideId);
    Side side = SideOf(sideId);
    ListCtrlEx& list = side.list;
    list.m_pView = this;
    ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
    // Neither list draws until the read and the comparison are over.
    ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);

    if (!list.Store().Rows().empty() || !list.m_SideMap.IsEmpty() || !side.records.IsEmpty()) {
        list.Store().DeleteAllRows();
        list.m_SideMap.RemoveAll();
        side.records.RemoveAll();
        list.m_bCompared = false;
        m_nNextSearchStart = 0;
        m_nPrevSearchStart = 0;
    }

    // The path as the user gave it: a network path or a "\\?\" path names its file
    // only with its backslashes as they are.
    const CString opened = path;
    side.path = opened;

    LISTING_INFO_t& listing = side.listing;
    listing.Clear();
    // A start's listing read ahead is taken as it was read, when it is this file as
    // it is now.
    PreloadedSide* preloaded = m_preload ? m_preload->Take(sideId, opened) : nullptr;
    // A left side read anew waits for no comparison read ahead; with a right side read
    // by the load itself, the load compares, the left side first given what its own
    // read gives it.
    if (sideId == SideId::Left)
        m_bLeftAwaitsComparison = false;
    else if (!preloaded)
        SettleReadAhead();
    ListingReader file;
    if (!preloaded && !file.Open(opened)) {
        TW_REPORT_SIDE(kOpenFailed, sideId);
        // The other side's rows have no partners now.
        HideSameRows();
        return false;
    }

    // With rows on the other side the comparison below rebuilds this list and tags
    // its rows: the reader's rows need no tags of their own then.
    ListCtrlEx& otherList = SideOf(Other(sideId)).list;
    bool tagged = otherList.Store().Rows().empty();
    // The control hears of the rows once, when the read and the comparison that
    // rebuilds this list are over (or when either fails on the way).
    ListBulkInsert bulk(list);
    if (preloaded) {
        list.Store().ReplaceRows(preloaded->rows.TakeRows());
        listing = std::move(preloaded->listing);
        tagged = preloaded->tagged;
    } else {
        // The model builds the records and the map (what ReadLeftListCtrlDataToMap does
        // with a line) and notes the unshown lines; each line then becomes the list's row
        // as it is, its text shared with the record.
        if (ReadListing(file, SideData{side.records, list.m_SideMap}, list.Store(), listing, otherList.m_SideMap,
                        tagged) != 0)
            TW_REPORT("Failed to insert item in to list controll",
                      "Failed to insert item in to list controll - %s, Line num - %d");
        listing.Stamp(opened);
    }

    // Sized before the control hears of the rows: a width change costs it a pass over
    // every row it has.
    list.FitColumnToRows();
    PreloadedComparison* compared = nullptr;
    if (preloaded && sideId == SideId::Left && !tagged && otherList.Store().Rows().empty()) {
        // The left side of a start waits for the right one: the comparison read ahead
        // lays both lists out and tags their rows, and it may still be under way. The
        // side's records and map come with the right side's.
        m_bLeftAwaitsComparison = true;
    } else if (preloaded) {
        // A side read ahead has its records and map once the other side's read and
        // the comparison of the two are through with them: the rows were sized
        // meanwhile.
        if (m_bLeftAwaitsComparison)
            m_preload->HandOver(SideId::Left, m_LeftRecordList, m_LeftListCtrl.m_SideMap);
        m_preload->HandOver(sideId, side.records, list.m_SideMap);
        compared = m_preload->TakeComparison();
        if (!compared) {
            // The load compares the lists as they are now.
            m_preload->DropComparison();
            SettleReadAhead();
            if (preloaded->classified)
                ForgetStates(list.m_SideMap);
        }
    }
    if (compared) {
        ShowComparison(*compared);
    } else if (m_bLeftAwaitsComparison || !CompareFile(TokenOf(sideId))) {
        if (!tagged && !m_bLeftAwaitsComparison)
            TagRows(list);
        HideSameRows();
    }
    bulk.End();
    list.m_nItemHeight = list.GetItemHeight();
    // The list paints at the next quiet moment, once, with the comparison's result.
    list.Invalidate(TRUE);
    return true;
}

bool CTallowinView::ReadFileForFirstSide(CString path)
{
    return TW_GUARDED("CTallowinView::ReadFileForFirstSide()") { return ReadFileIntoSide(SideId::Left, path); };
}

bool CTallowinView::ReadFileForSecSide(CString path)
{
    return TW_GUARDED("CTallowinView::ReadFileForSecSide()") { return ReadFileIntoSide(SideId::Right, path); };
}

bool CTallowinView::ReadLeftListCtrlDataToMap(const CString& line)
{
    return TW_GUARDED("CTallowinView::ReadLeftListCtrlDataToMap()")
    {
        AddLineToMap(m_LeftListCtrl.m_SideMap, line);
        return true;
    };
}

bool CTallowinView::ReadRightLitCtrlDataToMap(const CString& line)
{
    return TW_GUARDED("CTallowinView::ReadRightLitCtrlDataToMap()")
    {
        AddLineToMap(m_RightListCtrl.m_SideMap, line);
        return true;
    };
}

// --- the comparison

bool CTallowinView::CompareFile(const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::CompareFile()")
    {
        // A list whose rows differences only hides all still holds them.
        if (m_LeftListCtrl.Store().Rows().empty() || m_RightListCtrl.Store().Rows().empty())
            return false;
        ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
        ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);
        ComparisonCounts counts = ClassifySides(m_LeftListCtrl.m_SideMap, m_RightListCtrl.m_SideMap);
        CompareFilesBasedOnLeftAsSourse();
        m_CompareInfo.SetCompareCount(counts.same, counts.different, counts.added);
        return true;
    };
}

bool CTallowinView::ShowComparison(PreloadedComparison& compared)
{
    return TW_GUARDED("CTallowinView::ShowComparison()")
    {
        ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
        ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);
        for (SideId side : {compared.driving, Other(compared.driving)})
            SideOf(side).list.Store().ReplaceRows(std::move(compared.rows[IndexOf(side)]));
        SettingItemData();
        HideSameRows();
        m_CompareInfo.SetCompareCount(compared.counts.same, compared.counts.different, compared.counts.added);
        return true;
    };
}

bool CTallowinView::CompareFilesBasedOnLeftAsSourse()
{
    return TW_GUARDED("CTallowinView::CompareFilesBasedOnLeftAsSourse()")
    {
        AlignedRows rows = AlignSides(SideData{m_LeftRecordList, m_LeftListCtrl.m_SideMap},
                                      SideData{m_RightRecordList, m_RightListCtrl.m_SideMap});
        // The driving side's list takes its rows, and lets go of its old ones, first.
        for (SideId side : {rows.Driving(), Other(rows.Driving())})
            SideOf(side).list.Store().ReplaceRows(rows.Take(side));
        bool tagged = SettingItemData();
        HideSameRows();
        return tagged;
    };
}

bool CTallowinView::SettingItemData()
{
    return TW_GUARDED("CTallowinView::SettingItemData()")
    {
        TagRows(m_LeftListCtrl);
        TagRows(m_RightListCtrl);
        m_bLeftAwaitsComparison = false;
        m_LeftListCtrl.m_bCompared = true;
        m_RightListCtrl.m_bCompared = true;
        m_LeftListCtrl.Invalidate(TRUE);
        m_RightListCtrl.Invalidate(TRUE);
        return true;
    };
}

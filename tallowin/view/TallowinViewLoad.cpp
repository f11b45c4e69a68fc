// Reading listings into the two sides, and the comparison that aligns and tags them.
#include "TallowinView.h"
#include "DebugTrace.h"

#include "CFileDialog.h"
#include "ExceptionGuard.h"
#include "ListingFile.h"
#include "Report.h"
#include "resource.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const wchar_t kFiller[] = L" ";

// Splits line at its first "=" into a record; false when the line has none.
bool SplitLine(const CString& line, FILE_INFO_t& record)
{
    int equals = line.Find(L'=');
    if (equals < 0)
        return false;
    record.name = line.Left(equals);
    record.value = line.Mid(equals + 1);
    record.line = line;
    record.state = ROW_STATE_NOT_COMPARED;
    return true;
}

// Finds names in a map that are asked for in about the order the map was filled: a
// map keeps its names in the order they were first added, which is the order of its
// side's records after a read, and two listings of one system list their names in
// much the same order. Each name is first compared with the entry after the one found
// last; only a name that is not that one (a repeated name, a name one side lacks, an
// edited side) is looked up. The answers are those of a look-up every time.
class MapFollower {
public:
    explicit MapFollower(SIDE_MAP_t& map) : map_(map), next_(map.PGetFirstAssoc()) {}
    FILE_INFO_t* Find(const CString& name) { return Find(name.View()); }
    FILE_INFO_t* Find(std::wstring_view name)
    {
        if (map_.IsEmpty())
            return nullptr;
        SIDE_MAP_t::CPair* found = next_ && next_->key.View() == name ? next_ : map_.PLookupText(name);
        if (!found)
            return nullptr;
        next_ = map_.PGetNextAssoc(found);
        return &found->value;
    }

private:
    SIDE_MAP_t& map_;
    SIDE_MAP_t::CPair* next_;
};

// Stores record under its name unless the name is there already: the first line of
// a name wins. Gives the record that was there, null when record was stored.
const FILE_INFO_t* AddFirst(SIDE_MAP_t& map, const FILE_INFO_t& record)
{
    INT_PTR before = map.GetCount();
    FILE_INFO_t& slot = map[record.name];
    if (map.GetCount() == before)
        return &slot;
    slot = record;
    return nullptr;
}

// A line as a question about it shows it: up to a NUL, and only its start when long.
CString Quoted(const CString& line)
{
    const int kShown = 60;
    CString shown(line.GetString());
    if (shown.GetLength() > kShown)
        shown = shown.Left(kShown) + L"...";
    return L"\"" + shown + L"\"";
}

CString Described(const wchar_t* format, int lineNumber, const CString& line)
{
    CString text;
    text.Format(format, lineNumber, Quoted(line).GetString());
    return text;
}

// Gives every row with "=" its name tag; the filler rows get none. A rebuild's rows
// come with their tags already.
void TagRows(ListCtrlEx& list)
{
    int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (list.Rows()[row].tag)
            continue;
        const CString& text = list.Rows()[row].text;
        int equals = text.Find(L'=');
        if (text != kFiller && equals >= 0)
            list.SetItemData(row, reinterpret_cast<DWORD_PTR>(new CString(text.GetString(), equals)));
    }
}

// A row of a rebuild: a record's line with the record's name as its tag, or a filler
// (no name, no tag). The name is the text of the line before its first "=", which
// is what the row's tag holds.
struct PlannedRow {
    CString text;
    const CString* name;
};

const PlannedRow kFillerRow{kFiller, nullptr};

PlannedRow LineOf(const FILE_INFO_t& record)
{
    return PlannedRow{record.line, &record.name};
}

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
    // The rows of the list, each tagged; the tags are the list's to own.
    std::vector<ListCtrlEx::Row> Merge(std::vector<PlannedRow>&& existing) const
    {
        std::vector<ListCtrlEx::Row> rows;
        try {
            rows.reserve(existing.size() + inserts_.size());
            size_t next = 0;
            for (const auto& insert : inserts_) {
                while (rows.size() < insert.first && next < existing.size())
                    Add(rows, std::move(existing[next++]));
                Add(rows, PlannedRow(insert.second));
            }
            while (next < existing.size())
                Add(rows, std::move(existing[next++]));
        } catch (...) {
            for (ListCtrlEx::Row& row : rows)
                delete row.tag;
            throw;
        }
        return rows;
    }

private:
    static void Add(std::vector<ListCtrlEx::Row>& rows, PlannedRow&& row)
    {
        CString* tag = row.name ? new CString(*row.name) : nullptr;
        rows.push_back(ListCtrlEx::Row{std::move(row.text), tag});
    }

    size_t existing_;
    std::vector<std::pair<size_t, PlannedRow>> inserts_;
};

} // namespace

// --- the Load buttons, Open and Enter

bool CTallowinView::LoadFileFromCombo(AdvancedCombo& combo, const wchar_t* side)
{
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
    ReadFileFromPath(path, side);
    return true;
}

bool CTallowinView::LoadFileOnLeftSide()
{
    return TW_GUARDED("CTallowinView::LoadFileOnLeftSide()") {
        return LoadFileFromCombo(m_LeftCombo, ID_LEFT_LIST_CTRL);
    };
}

bool CTallowinView::LoadFileOnRightSide()
{
    return TW_GUARDED("CTallowinView::LoadFileOnRightSide()") {
        return LoadFileFromCombo(m_RightCombo, ID_RIGHT_LIST_CTRL);
    };
}

void CTallowinView::ChooseAndLoad(AdvancedCombo& combo, const wchar_t* side, const CString& path)
{
    // An entry that is already in the history leaves the box as it is.
    if (combo.FindStringExact(-1, path) == CB_ERR)
        combo.SetCurSel(combo.AddString(path));
    ReadFileFromPath(path, side);
}

void CTallowinView::OnOpen()
{
    TW_GUARDED("CTallowinView::OnOpen()") {
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
        UpdateData(TRUE);
        if (m_FileOpenDlg.DoModal() != IDOK)
            return;
        if (m_FileOpenDlg.m_nSide == 0) {
            if (dialog.DoModal() == IDOK)
                ChooseAndLoad(m_LeftCombo, ID_LEFT_LIST_CTRL, dialog.GetPathName());
        } else if (m_FileOpenDlg.m_nSide == 1) {
            if (dialog.DoModal() == IDOK)
                ChooseAndLoad(m_RightCombo, ID_RIGHT_LIST_CTRL, dialog.GetPathName());
        }
    };
}

bool CTallowinView::LoadFileOnKeyPress(int controlId, CString path)
{
    return TW_GUARDED("CTallowinView::LoadFileOnKeyPress()") {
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
    return TW_GUARDED("CTallowinView::CompareCommandLineFiles()") {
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

// --- the reader

bool CTallowinView::ReadFileFromPath(CString path, const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::ReadFileFromPath()") {
        m_bKeyOnly = false;
        m_bValueOnly = false;
        if (side == ID_LEFT_LIST_CTRL)
            ReadFileForFirstSide(path);
        else if (side == ID_RIGHT_LIST_CTRL)
            ReadFileForSecSide(path);
        return true;
    };
}

bool CTallowinView::ReadFileIntoSide(Side side, CString path, bool left)
{
    ListCtrlEx& list = side.list;
    list.m_pView = this;
    ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
    // Neither list draws until the read and the comparison are over.
    ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);

    if (list.GetItemCount() > 0 || !list.m_SideMap.IsEmpty() || !side.records.IsEmpty()) {
        list.DeleteAllItems();
        list.m_SideMap.RemoveAll();
        side.records.RemoveAll();
        list.m_bCompared = false;
        m_nNextSearchStart = 0;
        m_nPrevSearchStart = 0;
    }

    // The stored path doubles every backslash; the file system reads it the same.
    CString opened = path;
    opened.Replace(L"\\", L"\\\\");
    side.path = opened;

    LISTING_INFO_t& listing = side.listing;
    listing.Clear();
    ListingReader file;
    if (!file.Open(opened)) {
        if (left)
            TW_REPORT("Failed to open file", "Failed to open file : File name - %s, Line num - %d");
        else
            TW_REPORT("Failed to open file", "Failed to open file - %s, Line num - %d");
        return false;
    }

    // Room for the lines up front, judged from the file's size, so the map and the
    // rows do not grow step by step through a long listing. The map is given room for
    // fewer names than a listing of short lines has (it grows when it must): its table
    // is most of what a name costs beyond its line.
    ULONGLONG bytes = file.Length();
    size_t expected = static_cast<size_t>(std::min<ULONGLONG>(bytes / 48 + 16, 4000000));
    list.m_SideMap.InitHashTable(static_cast<UINT>(std::min<ULONGLONG>(bytes / 96 + 16, 2000000)));
    list.ReserveRows(expected);
    // With rows on the other side the comparison below rebuilds this list and tags
    // its rows: the reader's rows need no tags of their own then.
    ListCtrlEx& otherList = left ? m_RightListCtrl : m_LeftListCtrl;
    bool rebuilt = otherList.GetItemCount() > 0;
    // The control hears of the rows once, when the read and the comparison that
    // rebuilds this list are over (or when either fails on the way).
    ListBulkInsert bulk(list);
    // A line the other side has too is stored once: this side's record, map entry and
    // row share the other side's texts, and a name both sides have shares its name.
    // Both listings of one system list their names in much the same order, so the
    // other side's names are followed as this side's come.
    MapFollower twins(otherList.m_SideMap);
    int n = 0;
    CString line;
    while (file.ReadLine(line)) {
        int equals = line.Find(L'=');
        CString* tag = nullptr;
        // A save writes nothing of a line without "=", the text of a line up to a NUL,
        // and for each name the line of its first occurrence: the side notes the lines
        // that it would not write back as they are.
        if (equals < 0) {
            listing.NoteUnshown([&] {
                if (!line.IsEmpty())
                    return Described(L"line %d, %s, has no \"=\"", n + 1, line);
                CString text;
                text.Format(L"line %d is blank", n + 1);
                return text;
            });
        } else {
            // The record is made once, in the record list, and copied into the map;
            // this is what ReadLeftListCtrlDataToMap does with the line. The value is
            // the end of the line, sharing its text.
            side.records.AddTail(FILE_INFO_t());
            FILE_INFO_t& record = side.records.GetTail();
            const FILE_INFO_t* twin = twins.Find(line.View().substr(0, static_cast<size_t>(equals)));
            if (twin && twin->line == line) {
                line = twin->line;
                record.name = twin->name;
                record.value = twin->value;
            } else {
                record.name = twin ? twin->name : line.Left(equals);
                record.value = line.Mid(equals + 1);
            }
            record.line = line;
            const FILE_INFO_t* first = AddFirst(list.m_SideMap, record);
            if (file.LineHasNul())
                listing.NoteUnshown([&] { return Described(L"line %d, %s, holds a NUL character", n + 1, line); });
            else if (first && first->line != line)
                listing.NoteUnshown([&] {
                    return Described(L"line %d, %s, repeats a name with another value", n + 1, line);
                });
            if (!rebuilt)
                tag = new CString(record.name);
        }
        if (list.AppendRow(std::move(line), tag) != n)
            TW_REPORT("Failed to insert item in to list controll",
                      "Failed to insert item in to list controll - %s, Line num - %d");
        ++n;
    }
    if (file.LostTail() == ListingReader::TAIL_AFTER_END_MARK) {
        listing.NoteUnshown([&] {
            CString text;
            text.Format(L"the text after line %d, behind an end-of-file mark (Ctrl-Z)", n);
            return text;
        });
    } else if (file.LostTail() == ListingReader::TAIL_HALF_CHARACTER) {
        listing.NoteUnshown([] { return CString(L"the last byte of the file, half a character"); });
    }
    listing.encoding = file.Encoding();
    file.Close();
    listing.Stamp(opened);

    // Sized before the control hears of the rows: a width change costs it a pass over
    // every row it has.
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    if (!CompareFile(left ? ID_LEFT_LIST_CTRL : ID_RIGHT_LIST_CTRL) && rebuilt)
        TagRows(list);
    bulk.End();
    list.m_nItemHeight = list.GetItemHeight();
    // The list paints at the next quiet moment, once, with the comparison's result.
    list.Invalidate(TRUE);
    return true;
}

bool CTallowinView::ReadFileForFirstSide(CString path)
{
    return TW_GUARDED("CTallowinView::ReadFileForFirstSide()") { return ReadFileIntoSide(LeftSide(), path, true); };
}

bool CTallowinView::ReadFileForSecSide(CString path)
{
    return TW_GUARDED("CTallowinView::ReadFileForSecSide()") { return ReadFileIntoSide(RightSide(), path, false); };
}

bool CTallowinView::ReadLeftListCtrlDataToMap(const CString& line)
{
    return TW_GUARDED("CTallowinView::ReadLeftListCtrlDataToMap()") {
        FILE_INFO_t record;
        if (SplitLine(line, record))
            AddFirst(m_LeftListCtrl.m_SideMap, record);
        return true;
    };
}

bool CTallowinView::ReadRightLitCtrlDataToMap(const CString& line)
{
    return TW_GUARDED("CTallowinView::ReadRightLitCtrlDataToMap()") {
        FILE_INFO_t record;
        if (SplitLine(line, record))
            AddFirst(m_RightListCtrl.m_SideMap, record);
        return true;
    };
}

// --- the comparison

bool CTallowinView::CompareFile(const wchar_t* side)
{
    return TW_GUARDED("CTallowinView::CompareFile()") {
        if (m_LeftListCtrl.GetItemCount() == 0 || m_RightListCtrl.GetItemCount() == 0)
            return false;
        ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
        ListRedrawHold hold(m_LeftListCtrl, m_RightListCtrl);

        int same = 0;
        int different = 0;
        int added = 0;

        bool leftPrimary = m_LeftListCtrl.m_SideMap.GetCount() >= m_RightListCtrl.m_SideMap.GetCount();
        SIDE_MAP_t& primary = leftPrimary ? m_LeftListCtrl.m_SideMap : m_RightListCtrl.m_SideMap;
        SIDE_MAP_t& secondary = leftPrimary ? m_RightListCtrl.m_SideMap : m_LeftListCtrl.m_SideMap;

        // The walk through the primary map gives every name both maps have its state
        // on both sides; what is left unmarked on the secondary side is new there.
        for (SIDE_MAP_t::CPair* entry = secondary.PGetFirstAssoc(); entry; entry = secondary.PGetNextAssoc(entry))
            entry->value.state = ROW_STATE_NOT_COMPARED;
        MapFollower partners(secondary);
        for (SIDE_MAP_t::CPair* own = primary.PGetFirstAssoc(); own; own = primary.PGetNextAssoc(own)) {
            FILE_INFO_t* partner = partners.Find(own->key);
            if (!partner) {
                own->value.state = ROW_STATE_NEW;
                ++added;
                continue;
            }
            int state = own->value.line == partner->line ? ROW_STATE_SAME : ROW_STATE_DIFFERENT;
            own->value.state = state;
            partner->state = state;
            if (state == ROW_STATE_SAME)
                ++same;
            else
                ++different;
        }
        for (SIDE_MAP_t::CPair* entry = secondary.PGetFirstAssoc(); entry; entry = secondary.PGetNextAssoc(entry)) {
            if (entry->value.state == ROW_STATE_NOT_COMPARED) {
                entry->value.state = ROW_STATE_NEW;
                ++added;
            }
        }

        CompareFilesBasedOnLeftAsSourse();
        m_CompareInfo.SetCompareCount(same, different, added);
        return true;
    };
}

bool CTallowinView::CompareFilesBasedOnLeftAsSourse()
{
    return TW_GUARDED("CTallowinView::CompareFilesBasedOnLeftAsSourse()") {
        bool leftDrives = m_LeftRecordList.GetCount() >= m_RightRecordList.GetCount();
        Side driving = leftDrives ? LeftSide() : RightSide();
        Side other = leftDrives ? RightSide() : LeftSide();
        SIDE_MAP_t& drivingMap = driving.list.m_SideMap;
        SIDE_MAP_t& otherMap = other.list.m_SideMap;

        // Pass A lays the driving file out. Its row counter advances once per record
        // and each record adds at most one row to each list, so every insert of this
        // pass lands at the end.
        std::vector<PlannedRow> drivingRows;
        std::vector<PlannedRow> otherRows;
        drivingRows.reserve(static_cast<size_t>(driving.records.GetCount()));
        otherRows.reserve(static_cast<size_t>(driving.records.GetCount()));
        MapFollower drivingWalk(drivingMap);
        MapFollower partners(otherMap);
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

        // Pass B puts each variable that only the other side has at its index among
        // that side's records, in both lists.
        InsertPlan drivingPlan(drivingRows.size());
        InsertPlan otherPlan(otherRows.size());
        size_t j = 0;
        MapFollower otherWalk(otherMap);
        for (POSITION at = other.records.GetHeadPosition(); at; ++j) {
            const FILE_INFO_t& entry = other.records.GetNext(at);
            const FILE_INFO_t* record = otherWalk.Find(entry.name);
            if (record && record->state == ROW_STATE_NEW) {
                otherPlan.Insert(j, LineOf(*record));
                drivingPlan.Insert(j, kFillerRow);
            }
        }

        driving.list.ReplaceRows(drivingPlan.Merge(std::move(drivingRows)));
        other.list.ReplaceRows(otherPlan.Merge(std::move(otherRows)));
        return SettingItemData();
    };
}

bool CTallowinView::SettingItemData()
{
    return TW_GUARDED("CTallowinView::SettingItemData()") {
        TagRows(m_LeftListCtrl);
        TagRows(m_RightListCtrl);
        m_LeftListCtrl.m_bCompared = true;
        m_RightListCtrl.m_bCompared = true;
        m_LeftListCtrl.Invalidate(TRUE);
        m_RightListCtrl.Invalidate(TRUE);
        return true;
    };
}

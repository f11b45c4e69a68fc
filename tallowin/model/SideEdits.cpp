#include "SideEdits.h"

#include <algorithm>

POSITION RecordOfRow(const std::vector<SideRow>& rows, const RECORD_LIST_t& records, const SIDE_MAP_t& map, int row)
{
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return nullptr;
    const CString& text = rows[row].text;
    CString name;
    if (text == FILLER_ROW_TEXT || !NameOfRow(text, name))
        return nullptr;
    if (!map.PLookup(name))
        return nullptr;
    int occurrence = 0;
    for (int above = 0; above <= row; ++above) {
        CString shownName;
        if (NameOfRow(rows[above].text, shownName) && SameName(shownName.Text(), name.Text()))
            ++occurrence;
    }
    POSITION found = nullptr;
    for (POSITION at = records.GetHeadPosition(); at && occurrence > 0;) {
        POSITION here = at;
        if (SameName(records.GetNext(at).name.Text(), name.Text())) {
            found = here;
            --occurrence;
        }
    }
    return found;
}

namespace {

// Puts copy into records for a row at storeRow of rows; hadName: the side held the
// name before the copy.
void TakeIntoRecords(const std::vector<SideRow>& rows, SideData side, int storeRow, const FILE_INFO_t& copy,
                     bool hadName)
{
    RECORD_LIST_t& records = side.records;
    if (hadName) {
        // The map holds the first line of a name.
        for (POSITION at = records.GetHeadPosition(); at;) {
            POSITION here = at;
            if (SameName(records.GetNext(at).name.Text(), copy.name.Text())) {
                records.SetAt(here, copy);
                return;
            }
        }
    }
    // Lines of a name the side no longer holds (deleted or cut) would come back
    // beside the copy.
    for (POSITION at = records.GetHeadPosition(); at;) {
        POSITION here = at;
        if (SameName(records.GetNext(at).name.Text(), copy.name.Text()))
            records.RemoveAt(here);
    }
    int above = std::min(storeRow, static_cast<int>(rows.size()));
    POSITION after = nullptr;
    while (!after && --above >= 0)
        after = RecordOfRow(rows, records, side.map, above);
    if (after)
        records.InsertAfter(after, copy);
    else
        records.AddHead(copy);
}

} // namespace

bool CopyVariable(SIDE_MAP_t& from, SideData to, const std::vector<SideRow>& rows, int storeRow, const CString& name,
                  CString& line)
{
    FILE_INFO_t record;
    if (!from.Lookup(name, record))
        return false;
    FILE_INFO_t copy = record;
    copy.state = ROW_STATE_SAME;
    const bool hadName = to.map.PLookup(name) != nullptr;
    TakeIntoRecords(rows, to, storeRow, copy, hadName);
    to.map.SetAt(name, copy);
    record.state = ROW_STATE_SAME;
    from.SetAt(name, record);
    line = record.line;
    return true;
}

bool TakeOutVariable(SIDE_MAP_t& map, const CString& text)
{
    CString name;
    if (!NameOfRow(text, name))
        return false;
    map.RemoveKey(name);
    return true;
}

void TakeOutAllVariables(SIDE_MAP_t& map) { map.RemoveAll(); }

int MoveTarget(int row, int count, int step)
{
    const int target = row + step;
    if (row < 0 || row >= count || target < 0 || target >= count)
        return -1;
    return target;
}

void FollowMove(const std::vector<SideRow>& rows, SideData side, int upper, int lower, bool movedDown)
{
    RECORD_LIST_t& records = side.records;
    POSITION top = RecordOfRow(rows, records, side.map, upper);
    POSITION bottom = RecordOfRow(rows, records, side.map, lower);
    if (!top || !bottom)
        return;
    const CString topName = records.GetAt(top).name;
    const CString bottomName = records.GetAt(bottom).name;
    if (SameName(topName.Text(), bottomName.Text()))
        return;
    // Is the line of the lower row before the line of the upper one, as the rows were?
    POSITION moved = movedDown ? bottom : top;
    const CString& movedName = movedDown ? bottomName : topName;
    POSITION at = bottom;
    records.GetNext(at);
    for (; at && at != top; records.GetNext(at)) {
        if (SameName(records.GetAt(at).name.Text(), movedName.Text()))
            return;
    }
    if (!at)
        return;
    FILE_INFO_t line = records.GetAt(moved);
    records.RemoveAt(moved);
    if (movedDown)
        records.InsertAfter(top, line);
    else
        records.InsertBefore(bottom, line);
}

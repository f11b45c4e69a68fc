// What a comparison list holds and shows, for the tests of the view and of its
// commands: the rows of its store, the rows its list view gives out, tags, states
// and the selection.
#pragma once

#include "ListCtrlEx.h"
#include "ListViewProbe.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace twtest {

// Rows as the store holds them.
inline std::vector<std::wstring> Rows(const ListCtrlEx& list)
{
    std::vector<std::wstring> rows;
    for (const ListCtrlEx::Row& row : list.Store().Rows())
        rows.push_back(row.text.str());
    return rows;
}

// Rows as the list view gives them to anyone who asks (LVM_GETITEMCOUNT,
// LVM_GETITEMTEXTW). What it paints is read by PaintedRows.h.
inline std::vector<std::wstring> ShownRows(const ListCtrlEx& list) { return probe::ReadListViewRows(list.m_hWnd); }

// Each row's name tag, "-" for none.
inline std::vector<std::wstring> Tags(const ListCtrlEx& list)
{
    std::vector<std::wstring> tags;
    for (const ListCtrlEx::Row& row : list.Store().Rows())
        tags.push_back(row.Tag() ? row.Tag()->str() : L"-");
    return tags;
}

// The row's state in its side map through its tag; -1 for a row without one.
inline int RowState(const ListCtrlEx& list, int row)
{
    const CString* tag = list.Store().RowTag(row);
    FILE_INFO_t record;
    if (!tag || !list.m_SideMap.Lookup(*tag, record))
        return -1;
    return record.state;
}

// The rows the list view shows as selected.
inline std::vector<int> SelectedRows(const ListCtrlEx& list)
{
    std::vector<int> rows;
    for (int item = -1;;) {
        item = static_cast<int>(::SendMessageW(list.m_hWnd, LVM_GETNEXTITEM, item, LVNI_SELECTED));
        if (item < 0)
            break;
        rows.push_back(item);
    }
    return rows;
}

} // namespace twtest

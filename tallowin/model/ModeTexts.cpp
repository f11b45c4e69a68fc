/*
 * Builds the strings of the names and values displays in one pass over a side's rows or records,
 * leaving rows, records and map as they were. The map decides which values and records are shown.
 */
#include "ModeTexts.h"

std::vector<CString> RowNames(const std::vector<SideRow>& rows)
{
    std::vector<CString> names;
    names.reserve(rows.size());
    for (const SideRow& row : rows) {
        // Preset to the whole text, which is what stays for a row without a name.
        CString name = row.text;
        NameOfRow(row.text, name);
        names.push_back(name);
    }
    return names;
}

bool RowValues(const std::vector<SideRow>& rows, const SIDE_MAP_t& map, std::vector<CString>& values)
{
    values.reserve(rows.size());
    FILE_INFO_t record;
    for (const SideRow& row : rows) {
        const CString& text = row.text;
        CString name;
        if (NameOfRow(text, name)) {
            // values keeps what was appended before this return, so it is no complete list after
            // false.
            if (!map.Lookup(name, record))
                return false;
            values.push_back(record.value);
        } else if (text == FILLER_ROW_TEXT) {
            values.push_back(FILLER_ROW_TEXT);
        } else if (map.Lookup(text, record)) {
            values.push_back(record.value);
        }
    }
    return true;
}

std::vector<CString> RecordTexts(const RECORD_LIST_t& records, const SIDE_MAP_t& map, bool names)
{
    std::vector<CString> texts;
    texts.reserve(static_cast<size_t>(records.GetCount()));
    for (POSITION at = records.GetHeadPosition(); at;) {
        const FILE_INFO_t& record = records.GetNext(at);
        if (map.PLookup(record.name))
            texts.push_back(names ? record.name : record.value);
    }
    return texts;
}

// Changing what a side holds, over its records, its map and its list's rows: copying a
// variable across, taking one or every variable out (delete, delete all, cut), and
// the records following a row that moved up or down. The rows are the list's store
// rows (every row, shown or not); the caller checks the selection, hands through the
// store row it stands for, and tells the list what changed.
#pragma once

#include "Alignment.h"
#include "SideRecords.h"

#include <vector>

// The record behind store row row of a side's rows: the record list holds a side's
// lines in the order a rebuild lays them out, and the n-th row showing a name stands
// for the n-th line of that name. Null for a filler, a row without "=", a name the
// side no longer holds, or a row out of range.
POSITION RecordOfRow(const std::vector<SideRow>& rows, const RECORD_LIST_t& records, const SIDE_MAP_t& map, int row);

// Copies the variable name of the side it comes from (from, its map) into side to,
// whose row at store row storeRow (rows.size() past the end) is to show it. The
// variable becomes to's own: in its map, and in its record list so the next rebuild
// shows it and a save writes it. A name to had keeps its place and takes the copied
// line; a new one goes after the line of the nearest row above that holds one of
// to's variables, or first. Both sides' entries then hold the variable as the same
// on both. line is the copied line, for the row. False, nothing changed, when from
// does not hold name.
bool CopyVariable(SIDE_MAP_t& from, SideData to, const std::vector<SideRow>& rows, int storeRow, const CString& name,
                  CString& line);

// Takes the variable that a row of text shows out of the side (a delete, a cut): the
// name leaves the map, so the next rebuild shows none of its rows. Its lines stay in
// the record list, where they keep the places of the lines around them. False when
// the row names nothing (a filler, a row without "=").
bool TakeOutVariable(SIDE_MAP_t& map, const CString& text);

// Takes every variable out of the side (delete all); the record list keeps the lines
// as TakeOutVariable does.
void TakeOutAllVariables(SIDE_MAP_t& map);

// The shown row a move by step (1 down, -1 up) from shown row row takes the row to,
// among count shown rows; -1 when row is the last (down) or the first (up) row.
int MoveTarget(int row, int count, int step);

// After a move has exchanged the texts of store rows upper and lower (next to each
// other among the rows shown; rows are the rows after the exchange), the side's
// records follow it, so the next rebuild keeps the order and a save writes it. The
// moved line goes just past the other one when it is not there already; a move past
// a filler, a row without a variable, or another line of the same name leaves the
// records as they are.
void FollowMove(const std::vector<SideRow>& rows, SideData side, int upper, int lower, bool movedDown);

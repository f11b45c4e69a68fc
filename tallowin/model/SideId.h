// The one way the comparer names a side. Where a side is chosen it is a SideId; the
// side tokens (ID_LEFT_LIST_CTRL, ID_RIGHT_LIST_CTRL) stay only where a message or
// an operation's argument carries them, and are turned into a SideId at once.
#pragma once

enum class SideId { Left, Right };

constexpr SideId Other(SideId side) { return side == SideId::Left ? SideId::Right : SideId::Left; }

constexpr int IndexOf(SideId side) { return side == SideId::Left ? 0 : 1; }

// The entry of a two-entry table (left first) for side: the texts that differ between
// the sides are written as one such table each.
template <class T> constexpr const T& BySide(const T (&table)[2], SideId side) { return table[IndexOf(side)]; }

// The side token of side, and the side of a token; false for a pointer that is
// neither token (it selects no side).
const wchar_t* TokenOf(SideId side);
bool SideOfToken(const wchar_t* token, SideId& side);
// The side a token names, and the right side for any other pointer: the operations
// on one side that have always taken anything but the left token for the right.
SideId SideOfTokenOrRight(const wchar_t* token);

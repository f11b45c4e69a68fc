#include "SideId.h"

#include "SharedConstants.h"

const wchar_t* TokenOf(SideId side) { return side == SideId::Left ? ID_LEFT_LIST_CTRL : ID_RIGHT_LIST_CTRL; }

bool SideOfToken(const wchar_t* token, SideId& side)
{
    // The tokens are compared as pointers: a text that only reads the same is no side.
    if (token == ID_LEFT_LIST_CTRL)
        side = SideId::Left;
    else if (token == ID_RIGHT_LIST_CTRL)
        side = SideId::Right;
    else
        return false;
    return true;
}

SideId SideOfTokenOrRight(const wchar_t* token)
{
    SideId side = SideId::Right;
    SideOfToken(token, side);
    return side;
}

// Where a side of a console comparison comes from: a listing file, or the live
// environment (live:process, live:user, live:system), the same listings as File >
// Load Environment gives the window.
#pragma once

#include "CString.h"

#include <vector>

struct SideListing {
    CString label;              // the source as the user named it
    std::vector<CString> lines; // the listing's lines, in order
};

// True when text names a live environment ("live:" and one of its three names, in any
// letter case).
bool IsLiveSource(const CString& text);

// Reads the side; false with the reason in error when it cannot be read.
bool ReadSide(const CString& source, SideListing& side, CString& error);

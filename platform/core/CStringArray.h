// CStringArray: a growable array of strings, indexed as on the platform.
#pragma once

#include "CString.h"
#include "ValueArray.h"

class CStringArray : public twcore::ValueArray<CString, const CString&> {};

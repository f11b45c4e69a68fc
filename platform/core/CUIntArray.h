// CUIntArray: an array of unsigned numbers (row indexes and the like).
#pragma once

#include "ValueArray.h"

class CUIntArray : public twcore::ValueArray<UINT, UINT> {};

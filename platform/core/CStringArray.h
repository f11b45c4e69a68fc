// CStringArray: the row texts handed to the writers, the command-line parameters.
#pragma once

#include "CString.h"
#include "ValueArray.h"

class CStringArray : public twcore::ValueArray<CString, const CString&> {};

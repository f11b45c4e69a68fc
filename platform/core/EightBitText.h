// Text as an 8-bit file can hold it: CStdioFile writes one byte per character, and a
// character above 255 would stop the write there.
#pragma once

#include "CString.h"

// text with each character above 255 replaced by "?" (a surrogate pair is one
// character, so one "?"); every other character as it was. Null gives the empty text.
CString EightBitText(const wchar_t* text);

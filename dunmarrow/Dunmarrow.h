// The log library's interface: one C export. The message is our CString by value, so
// the caller and the library must be built by the same compiler with the same class
// layer (they are: they ship together).
#pragma once

#include "CString.h"

#ifdef DUNMARROW_BUILD
#define DUNMARROW_API __declspec(dllexport)
#else
#define DUNMARROW_API __declspec(dllimport)
#endif

// Appends "Y/M/D  h:m:s  message" and a line end to EnvAppLogInfo.txt beside the
// executable of the calling process. The log is 8-bit: a message holding a character
// above 255 is written up to that character, and the line still ends. A line that
// cannot be written is dropped; nothing fails towards the caller or raises.
extern "C" DUNMARROW_API void WriteAppLog(CString message);

// The log library's interface: one C export taking the address of a NUL-terminated
// wide string, one pointer on the stack. That is what a caller built by another
// compiler passes for its platform string by value, what a C caller passes for
// L"text", and what our CString gives through its conversion to const wchar_t*.
#pragma once

#include <stddef.h>

#ifdef DUNMARROW_BUILD
#define DUNMARROW_API __declspec(dllexport)
#else
#define DUNMARROW_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Appends "Y/M/D  h:m:s  message" and a line end to EnvAppLogInfo.txt beside the
// executable of the calling process. The log is 8-bit: a character above 255 is
// written as "?". While another writer holds the file the call waits for it, a second
// at most; a line that still cannot be written is dropped. A null message writes
// nothing. Nothing fails towards the caller or raises.
DUNMARROW_API void WriteAppLog(const wchar_t* message);

#ifdef __cplusplus
}
#endif

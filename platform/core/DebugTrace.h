// A line for the debugger's output window.
#pragma once

// Hands text to the debugger output when something listens: a debugger, or a
// debug-output viewer (which waits on the system's DBWIN_BUFFER_READY event).
// Under Wine every OutputDebugString costs about a millisecond even with nobody
// listening, more than a whole small load may take.
void TraceToDebugger(const wchar_t* text);

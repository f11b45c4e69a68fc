// What the console program writes: to a console window as its characters, to a pipe
// or a file as UTF-8, each line ended by CR LF as Windows' own tools end theirs. The
// text is handed on in large pieces (a comparison can print a million lines) and at
// the end.
#pragma once

#include "CString.h"

#include <windows.h>

#include <string>

class ConsoleOutput {
public:
    // STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
    explicit ConsoleOutput(DWORD which);
    ~ConsoleOutput() { Flush(); }
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    void Write(const CString& text);
    void Line(const CString& text);
    void Flush();

private:
    HANDLE handle_;
    bool console_ = false;
    std::wstring pending_;
};

// Cases that must run in a process of their own (one that ends itself, or one started
// in another working folder): the test program starts itself again with
// "--tw-child NAME ARGUMENT", and tw_test_main runs the routine registered as NAME
// instead of the tests. The routine's result is the child's exit code.
#pragma once

#include "ListViewProbe.h"

#include <string>

namespace twtest {

using ChildRoutine = int (*)(const std::wstring& argument);

struct ChildRoutineRegistration {
    ChildRoutineRegistration(const wchar_t* name, ChildRoutine routine);
};

// Defines a child routine: TW_CHILD_ROUTINE(WriteOneLine) { ... use argument ...; return 0; }
#define TW_CHILD_ROUTINE(name)                                                                                         \
    static int TwChild_##name(const std::wstring& argument);                                                           \
    static ::twtest::ChildRoutineRegistration TwChildRegistration_##name(L## #name, &TwChild_##name);                  \
    static int TwChild_##name(const std::wstring& argument)

// The routine registered as name, or null.
ChildRoutine FindChildRoutine(const std::wstring& name);

// Starts this program as a child running routine name with argument (no quotes in
// it), in folder (this program's working folder when empty).
bool StartChild(probe::Process& process, const std::wstring& name, const std::wstring& argument = std::wstring(),
                const std::wstring& folder = std::wstring());

// Starts the child and waits for its end; returns its exit code, or -1 when it could
// not be started or did not end within milliseconds.
long RunChild(const std::wstring& name, const std::wstring& argument = std::wstring(),
              const std::wstring& folder = std::wstring(), DWORD milliseconds = 60000);

// What a program started with its output and error output read through pipes gave.
struct ProgramRun {
    long exitCode = -1; // -1: not started, or not ended in time
    std::string out;    // its output, as bytes
    std::string err;
};

// Starts commandLine in folder (this program's working folder when empty), with
// input from nothing and both outputs read as they come, and waits for its end.
ProgramRun RunCapturingOutput(const std::wstring& commandLine, const std::wstring& folder = std::wstring(),
                              DWORD milliseconds = 60000);

} // namespace twtest

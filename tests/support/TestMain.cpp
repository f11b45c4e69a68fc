// The tests' main: "--tw-child NAME ARGUMENT" runs one child routine (see
// ChildProcess.h) and ends with its result; anything else runs the tests, with
// unmanaged windows (UnmanagedWindows.h).
#include "ChildProcess.h"
#include "UnmanagedWindows.h"

#include <gtest/gtest.h>

#include <shellapi.h>

int main(int argc, char** argv)
{
    DWORD rerunCode = 0;
    if (twtest::RerunWithUnmanagedWindows(rerunCode))
        return static_cast<int>(rerunCode);

    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args && count >= 3 && std::wstring(args[1]) == L"--tw-child") {
        twtest::ChildRoutine routine = twtest::FindChildRoutine(args[2]);
        std::wstring argument = count >= 4 ? args[3] : L"";
        LocalFree(args);
        return routine ? routine(argument) : 254;
    }
    if (args)
        LocalFree(args);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

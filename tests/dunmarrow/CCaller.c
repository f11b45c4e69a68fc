/* A caller of the log library written in C, as a program built by another compiler
   sees it: the export found by name and given the address of a wide string, and the
   same through the library's header and import library. It writes the lines named by
   its one argument and ends with 0, or with the step that failed. */
#include <windows.h>

#include <string.h>

#include "Dunmarrow.h"

typedef void (*WriteAppLogFunction)(const wchar_t* message);

int main(int argc, char** argv)
{
    const char* what = argc > 1 ? argv[1] : "";
    HMODULE library = LoadLibraryW(L"Dunmarrow.dll");
    if (!library)
        return 2;
    WriteAppLogFunction write = (WriteAppLogFunction)GetProcAddress(library, "WriteAppLog");
    if (!write)
        return 3;

    if (strcmp(what, "found") == 0) {
        write(L"from C");
        write(L"");
        write(L"caf\x00e9 \x0424\x0430\x0439\x043b \xD83D\xDE00 kept");
    } else if (strcmp(what, "linked") == 0) {
        WriteAppLog(L"linked from C");
    } else if (strcmp(what, "null") == 0) {
        write(NULL);
        WriteAppLog(NULL);
        write(L"after two null messages");
    } else {
        return 4;
    }
    FreeLibrary(library);
    return 0;
}

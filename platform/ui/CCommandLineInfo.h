// CCommandLineInfo: what the command line asks for. ParseParam sees each parameter
// once, flags ("/x", "-x") without their mark; a class derived from it takes the
// parameters it wants. By default the first file parameter opens that file, and no
// parameter gives a new document.
#pragma once

#include "CString.h"

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;
    virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);

    // Feeds argv[1..argc-1] to info.ParseParam.
    static void ParseArguments(CCommandLineInfo& info, int argc, wchar_t** argv);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
};

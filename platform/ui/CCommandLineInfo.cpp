/*
 * Turns an argument vector into a shell command: the first argument that is not a flag becomes the
 * file to open, so "-x a.txt b.txt" opens a.txt.
 */
#include "CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL last)
{
    if (flag || !m_strFileName.IsEmpty())
        return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseArguments(CCommandLineInfo& info, int argc, wchar_t** argv)
{
    for (int i = 1; i < argc; ++i) {
        const wchar_t* param = argv[i] ? argv[i] : L"";
        BOOL flag = param[0] == L'/' || param[0] == L'-';
        if (flag)
            ++param;
        info.ParseParam(param, flag, i == argc - 1);
    }
}

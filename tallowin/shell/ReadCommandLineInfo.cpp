/*
 * Collects the parameters call by call and starts the comparison on the call marked last.
 */
#include "ReadCommandLineInfo.h"

#include "ExceptionGuard.h"
#include "PerformCmdLineCompare.h"

void ReadCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL last)
{
    TW_GUARDED("ReadCommandLineInfo::ParseParam()")
    {
        // The base class is not called, so its own switches have no effect. A null parameter is
        // stored as an empty string and still counts.
        m_params.Add(CString(param ? param : L""));
        if (!last)
            return;
        if (PerformCmdLineCompare* thread = PerformCmdLineCompare::GetInstance())
            thread->ReciveParam(m_params);
    };
}

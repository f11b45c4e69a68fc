#include "EnvironmentChange.h"

bool BroadcastEnvironmentChange(UINT timeoutMs)
{
    DWORD_PTR answer = 0;
    // With HWND_BROADCAST the limit holds for each window; a window that is already
    // seen as hung is passed over at once.
    LRESULT sent = ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                                         SMTO_ABORTIFHUNG, timeoutMs, &answer);
    return sent != 0;
}

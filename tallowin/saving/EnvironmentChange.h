// After the environment in the registry has changed, the running programs are told
// the way Windows' own environment dialog tells them: WM_SETTINGCHANGE with
// "Environment" to every top-level window, so that Explorer gives the programs it
// starts afterwards the new values.
#pragma once

#include <windows.h>

// How long one window may take to answer before the broadcast goes on without it.
const UINT ENVIRONMENT_BROADCAST_TIMEOUT_MS = 1000;

// Sends the notice to every top-level window; a hung window costs at most the time
// limit. Returns false when the broadcast itself failed.
bool BroadcastEnvironmentChange(UINT timeoutMs = ENVIRONMENT_BROADCAST_TIMEOUT_MS);

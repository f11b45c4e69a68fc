// The folder of the running executable, where the log, the exception dumps and the
// snapshots go.
#pragma once

#include "CString.h"

// The executable's full path cut before its last backslash, without a trailing
// backslash; empty when the path holds no backslash. Always the process's
// executable, also when called from inside the log library.
CString GetModuleFolder();

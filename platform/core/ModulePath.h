// The folder of the running executable.
#pragma once

#include "CString.h"

// The executable's full path, at any length; empty when it cannot be had.
CString GetModulePath();
// The executable's full path cut before its last backslash, without a trailing
// backslash; empty when the path holds no backslash. Always the process's
// executable, also when called from inside a DLL.
CString GetModuleFolder();

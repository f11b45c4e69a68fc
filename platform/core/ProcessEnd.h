// The one way a program on the layer ends itself after an exception report. By default it is
// the run time's exit(): exit handlers and static destructors run, windows are not
// closed one by one. A test replaces it to see the request and keep running; the
// caller must then cope with AfxEndProcess returning.
#pragma once

using ProcessEndHook = void (*)(int exitCode);

void AfxEndProcess(int exitCode);

// Puts hook in place of exit() (null puts exit() back); returns the previous hook.
ProcessEndHook SetProcessEndHook(ProcessEndHook hook);

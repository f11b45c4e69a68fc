/*
 * Ends the process through a replaceable atomic hook, or exit() without one.
 */
#include "ProcessEnd.h"

#include <atomic>
#include <cstdlib>

namespace {
// Reports may come from any thread.
std::atomic<ProcessEndHook> g_hook{nullptr};
} // namespace

void AfxEndProcess(int exitCode)
{
    // Loaded once, so the test and the call see the same hook.
    ProcessEndHook hook = g_hook.load();
    if (hook) {
        hook(exitCode);
        return;
    }
    std::exit(exitCode);
}

ProcessEndHook SetProcessEndHook(ProcessEndHook hook) { return g_hook.exchange(hook); }

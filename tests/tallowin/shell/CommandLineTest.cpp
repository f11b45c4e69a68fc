// The command line: the parameters collected, the one-second wait on the
// command-line thread, the load on the interface thread, and every refusal.
#include "ShellFixture.h"

// Installs the window side as the report handler while the program's globals are
// made, before any report. Linked as objects (tw_reporting_at_start), since nothing
// refers to it.
#include "WindowReporting.h"

namespace {

struct ReportingAtStart {
    ReportingAtStart() { InstallWindowReporting(); }
} g_reportingAtStart;

} // namespace

// The reporting's window side as the handler of its core: texts for the user to the
// notifier (ErrorNotifier), log lines to the log library, caught exceptions to the
// dump, the log and the exception dialog (ExceptionHandler).
#pragma once

// Installs that handler (Report::SetHandler). The programs do it before main by
// taking in tw_reporting_at_start.
void InstallWindowReporting();

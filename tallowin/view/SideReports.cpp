/*
 * Notifies the chosen side's message, and logs it too when that side's entry has a log format.
 */
#include "SideReports.h"

#include "ErrorNotifier.h"

void ReportForSide(const SideReport (&reports)[2], SideId side, const char* file, int line)
{
    const SideReport& report = BySide(reports, side);
    if (report.logFormat)
        Report::NotifyAndLog(report.message, report.logFormat, file, line);
    else
        ErrorNotifier::NotifyError(CString(report.message));
}

// Refusals and failures whose texts differ between the sides. Each message is one
// table of two entries, the left side's first, and is reported for a side as
// TW_REPORT reports a single one:
//
//   constexpr SideReport kNoneSelected[2] = {
//       {L"No item is selected in left side", L"No item is selected in left side - %s, Line num - %d"},
//       {L"No item is selected in right side", L"No item is selected in right side  - %s, Line num - %d"},
//   };
//   TW_REPORT_SIDE(kNoneSelected, side);
//
// The tables are constants, so their log formats are checked when compiled.
#pragma once

#include "Report.h"
#include "SideId.h"

struct SideReport {
    const wchar_t* message;
    // Filled with (source file, line) and logged; null when the side's message is
    // only notified.
    const wchar_t* logFormat;
};

constexpr bool AreLogFormats(const SideReport (&reports)[2])
{
    for (const SideReport& report : reports) {
        if (report.logFormat && !Report::IsLogFormat(report.logFormat))
            return false;
    }
    return true;
}

// Notifies side's message and logs its format (when it has one).
void ReportForSide(const SideReport (&reports)[2], SideId side, const char* file, int line);

#define TW_REPORT_SIDE(reports, side)                                                                                  \
    do {                                                                                                               \
        static_assert(AreLogFormats(reports), "a log format takes the source file, then the line");                    \
        ReportForSide(reports, side, __FILE__, __LINE__);                                                              \
    } while (0)

// A comparison as a report a user can keep or send: both paths, the date, the three
// counts and the aligned row pairs with their states, as a self-contained HTML page
// or as plain text. Both are UTF-8.
#pragma once

#include "CString.h"
#include "EnvironmentCommonDef.h"

#include <windows.h>

#include <string>
#include <vector>

enum class PairMark {
    Same,
    Different,
    LeftOnly,
    RightOnly,
};

struct ReportPair {
    CString left; // the left row's text; empty opposite a right-only variable
    CString right;
    PairMark mark = PairMark::Same;
};

struct ReportContent {
    CString leftPath;
    CString rightPath;
    SYSTEMTIME date{};
    int same = 0;
    int different = 0;
    int added = 0; // the "new" count: variables on one side only
    std::vector<ReportPair> pairs;
    // The colours the rows are drawn in.
    COLORREF sameColour = RGB(0, 0, 0);
    COLORREF differentColour = RGB(255, 0, 0);
    COLORREF newColour = RGB(0, 0, 255);
};

// The state of a row pair, from the rows' name tags (null for a filler or a row
// without "="): a variable's state in the side that shows it, the left first. Rows
// that name no variable of either side count as the same.
PairMark MarkOfPair(const CString* leftTag, const CString* rightTag, const SIDE_MAP_t& left, const SIDE_MAP_t& right);

// The page, with the rows in their state colours and nothing loaded from elsewhere;
// each row also carries its pair's mark (as in the text form, "!", "<" or ">", none
// for a same pair), and a legend above the rows says what the marks and colours mean.
std::string ComparisonReportHtml(const ReportContent& report);
// A header, then one line a row pair: a two-character mark ("  " same, "! " different,
// "< " left only, "> " right only), the left line, a tab and the right line.
std::string ComparisonReportText(const ReportContent& report);
// Whether a file name asks for the text form (".txt", in any letter case).
bool IsTextReportName(const CString& path);
// A text in UTF-8 as a page shows it: "&", "<", ">" and quotes as entities.
std::string HtmlEscaped(const CString& text);
// UTF-8 of a text (a lone surrogate becomes U+FFFD).
std::string ToUtf8(const CString& text);

/*
 * Turns a finished comparison, given as a ReportContent, into the whole text of a report, either
 * an HTML page or plain text with a line per row pair. Both forms are built in memory as UTF-8
 * strings and returned; nothing here opens a file. MarkOfPair decides how a pair is marked from
 * the two rows' tags and the state in the side maps. The writers then use that mark as an index
 * into the tables below, so page, legend and text agree.
 */
#include "ComparisonReport.h"

#include <cstdio>

namespace {

// Indexed by the value of PairMark, as are the three tables below, so a change to the enum's order
// or size must be made in all four. These strings are also the class names that the page's style
// rules select on.
const char* const kPairClass[] = {"same", "different", "left-only", "right-only"};
// Each mark is two characters wide, so the left texts of the plain report start in the same
// column.
const char* const kPairMark[] = {"  ", "! ", "< ", "> "};
// The same marks in the page, where a same pair's mark is an empty cell.
const char* const kPairMarkHtml[] = {"", "!", "&lt;", "&gt;"};
const char* const kPairLegend[] = {"Same on both sides", "Different", "Only on the left side",
                                   "Only on the right side"};

// The result fills the buffer exactly: "#", six hex digits and the closing null. RGB(255, 0, 0)
// gives "#ff0000".
std::string Colour(COLORREF colour)
{
    char text[8];
    snprintf(text, sizeof(text), "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

std::string DateText(const SYSTEMTIME& date)
{
    char text[32];
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", date.wYear, date.wMonth, date.wDay, date.wHour,
             date.wMinute, date.wSecond);
    return text;
}

std::string CountsText(const ReportContent& report)
{
    CString text;
    text.Format(L"%d Same lines(s), %d Different line(s), %d New line(s)", report.same, report.different, report.added);
    return ToUtf8(text);
}

} // namespace

// Works on the UTF-8 bytes: each byte of a multi-byte character is 0x80 or above, so none can be
// mistaken for one of the four ASCII characters replaced.
std::string HtmlEscaped(const CString& text)
{
    std::string utf8 = ToUtf8(text);
    std::string escaped;
    escaped.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The left row decides when its tag is in the left map; the right is asked only when the left has
// no tag or no entry. A filler on the left opposite a name that is new on the right thus gives
// RightOnly. A pair found in neither map counts as Same and stays unmarked.
PairMark MarkOfPair(const CString* leftTag, const CString* rightTag, const SIDE_MAP_t& left, const SIDE_MAP_t& right)
{
    const SIDE_MAP_t::CPair* entry = leftTag ? left.PLookup(*leftTag) : nullptr;
    if (entry) {
        if (entry->value.state == ROW_STATE_NEW)
            return PairMark::LeftOnly;
        return entry->value.state == ROW_STATE_DIFFERENT ? PairMark::Different : PairMark::Same;
    }
    entry = rightTag ? right.PLookup(*rightTag) : nullptr;
    if (entry) {
        if (entry->value.state == ROW_STATE_NEW)
            return PairMark::RightOnly;
        return entry->value.state == ROW_STATE_DIFFERENT ? PairMark::Different : PairMark::Same;
    }
    return PairMark::Same;
}

std::string ToUtf8(const CString& text)
{
    if (text.IsEmpty())
        return std::string();
    if (text.IsNarrow()) {
        // Characters from 1 to 255: one byte each below 128, two above.
        const twcore::Chars chars = text.Text();
        std::string utf8;
        utf8.reserve(chars.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            const unsigned char byte = chars.Bytes()[i];
            if (byte < 0x80) {
                utf8 += static_cast<char>(byte);
            } else {
                // The top two bits go into the first byte and the low six into the second: 0xE9
                // becomes 0xC3 0xA9.
                utf8 += static_cast<char>(0xC0 | (byte >> 6));
                utf8 += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return utf8;
    }
    // The first call only measures. With the length passed explicitly, no closing null is counted
    // or written; a result of 0 leaves the string empty.
    int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), &utf8[0], bytes, nullptr, nullptr);
    return utf8;
}

bool IsTextReportName(const CString& path)
{
    int length = path.GetLength();
    return length >= 4 && path.Right(4).CompareNoCase(L".txt") == 0;
}

std::string ComparisonReportHtml(const ReportContent& report)
{
    std::string page;
    page += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Tallowin comparison</title>\n";
    // With a fixed table layout the header row sets the column widths, so its cells carry the n
    // and m widths too, and the two text columns share the rest.
    page += "<style>\n"
            "body { font-family: Segoe UI, Tahoma, sans-serif; font-size: 10pt; }\n"
            "table.rows { border-collapse: collapse; width: 100%; table-layout: fixed; }\n"
            "table.rows td, table.rows th { border: 1px solid #d0d0d0; padding: 1px 4px; text-align: left;"
            " vertical-align: top; font-family: Consolas, monospace; word-wrap: break-word; }\n"
            "table.rows th.n, table.rows td.n { width: 4em; text-align: right; }\n"
            "table.rows th.m, table.rows td.m, table.legend td.m { width: 3em; text-align: center;"
            " font-family: Consolas, monospace; font-weight: bold; }\n";
    page += "tr.same { color: " + Colour(report.sameColour) + "; }\n";
    page += "tr.different { color: " + Colour(report.differentColour) + "; }\n";
    page += "tr.left-only, tr.right-only { color: " + Colour(report.newColour) + "; }\n";
    page += "</style>\n</head>\n<body>\n<h1>Environment comparison</h1>\n<table class=\"info\">\n";
    page += "<tr><th>Left</th><td>" + HtmlEscaped(report.leftPath) + "</td></tr>\n";
    page += "<tr><th>Right</th><td>" + HtmlEscaped(report.rightPath) + "</td></tr>\n";
    page += "<tr><th>Date</th><td>" + DateText(report.date) + "</td></tr>\n";
    page += "</table>\n<p class=\"counts\">" + CountsText(report) + "</p>\n";
    // The marks say what the colours say, for a page printed in black and white or
    // read by someone who cannot tell the colours apart.
    page += "<table class=\"legend\">\n<tr><th>Mark</th><th>Row pair</th></tr>\n";
    for (int mark = 0; mark < 4; ++mark) {
        page += "<tr class=\"";
        page += kPairClass[mark];
        page += "\"><td class=\"m\">";
        // An empty cell would look like a missing mark in the legend, so the same pair is spelt
        // out here.
        page += mark == 0 ? "(none)" : kPairMarkHtml[mark];
        page += "</td><td>";
        page += kPairLegend[mark];
        page += "</td></tr>\n";
    }
    page += "</table>\n";
    page += "<table class=\"rows\">\n<tr><th class=\"n\">Row</th><th class=\"m\">Mark</th><th>Left</th>"
            "<th>Right</th></tr>\n";
    int row = 0;
    for (const ReportPair& pair : report.pairs) {
        int mark = static_cast<int>(pair.mark);
        page += "<tr class=\"";
        page += kPairClass[mark];
        page += "\"><td class=\"n\">" + std::to_string(++row) + "</td><td class=\"m\">";
        page += kPairMarkHtml[mark];
        page += "</td><td>" + HtmlEscaped(pair.left) + "</td><td>" + HtmlEscaped(pair.right) + "</td></tr>\n";
    }
    page += "</table>\n</body>\n</html>\n";
    return page;
}

// Texts go in unescaped, with a tab between the sides: a differing pair reads "! A=1", tab, "A=2".
std::string ComparisonReportText(const ReportContent& report)
{
    std::string text = "Tallowin comparison\r\n";
    text += "Left:  " + ToUtf8(report.leftPath) + "\r\n";
    text += "Right: " + ToUtf8(report.rightPath) + "\r\n";
    text += "Date:  " + DateText(report.date) + "\r\n";
    text += CountsText(report) + "\r\n\r\n";
    for (const ReportPair& pair : report.pairs) {
        text += kPairMark[static_cast<int>(pair.mark)];
        text += ToUtf8(pair.left) + "\t" + ToUtf8(pair.right) + "\r\n";
    }
    return text;
}

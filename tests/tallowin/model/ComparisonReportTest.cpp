/*
 * Checks the two forms of a comparison report, plain text and an HTML page, against one small
 * sample that holds a pair of each state. Both forms are built from the same content, so the
 * texts, marks and counts can be compared between them. The page is searched for fixed pieces and
 * then taken apart with regular expressions that follow its exact markup, so a change to a cell or
 * class must be made in both places. A last test covers how a file's name chooses between the
 * forms.
 */
#include "ComparisonReport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

ReportContent Sample()
{
    ReportContent report;
    report.leftPath = L"C:\\lists\\left <old>.txt";
    report.rightPath = L"C:\\lists\\right & new.txt";
    // Month, day, hour, minute and second are all below ten, so the date line shows whether each
    // is padded to two digits.
    report.date.wYear = 2024;
    report.date.wMonth = 1;
    report.date.wDay = 7;
    report.date.wHour = 9;
    report.date.wMinute = 5;
    report.date.wSecond = 3;
    report.same = 1;
    report.different = 1;
    report.added = 2;
    // The texts are chosen for what can go wrong in writing them: markup characters and quotes for
    // the escaping, and characters beyond ASCII for the UTF-8. U+1F600 takes two wchar_t units on
    // Windows and must become the one four-byte sequence F0 9F 98 80.
    report.pairs = {
        {L"A=1", L"A=1", PairMark::Same},
        {L"B=<b>&\"x\"", L"B=2", PairMark::Different},
        {L"ONLYLEFT=\u0416\u00e9", L"", PairMark::LeftOnly},
        {L"", L"ONLYRIGHT=\U0001F600", PairMark::RightOnly},
    };
    // Three unlike bytes show a swapped order: a COLORREF keeps red in its lowest byte, so this
    // one is 0x563412 as a number, yet the page must say #123456.
    report.differentColour = RGB(0x12, 0x34, 0x56);
    return report;
}

TEST(ComparisonReport, TextHasTheHeaderAndAMarkedLineEveryPair)
{
    // A one-sided pair keeps its tab, so the empty side is still a column: before the line end for
    // a left-only pair, right after the mark and its space for a right-only one.
    EXPECT_EQ(ComparisonReportText(Sample()), "Tallowin comparison\r\n"
                                              "Left:  C:\\lists\\left <old>.txt\r\n"
                                              "Right: C:\\lists\\right & new.txt\r\n"
                                              "Date:  2024-01-07 09:05:03\r\n"
                                              "1 Same lines(s), 1 Different line(s), 2 New line(s)\r\n"
                                              "\r\n"
                                              "  A=1\tA=1\r\n"
                                              "! B=<b>&\"x\"\tB=2\r\n"
                                              "< ONLYLEFT=\xd0\x96\xc3\xa9\t\r\n"
                                              "> \tONLYRIGHT=\xf0\x9f\x98\x80\r\n");
}

// The page read back as a browser would see its rows: every pair once, in order,
// with its state and its texts unescaped.
TEST(ComparisonReport, PageHoldsEveryRowWithItsStateAndEscapedTexts)
{
    std::string page = ComparisonReportHtml(Sample());
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos); // nothing loaded from elsewhere
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("tr.different { color: #123456; }"), std::string::npos);
    EXPECT_NE(page.find("<td>C:\\lists\\left &lt;old&gt;.txt</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>C:\\lists\\right &amp; new.txt</td>"), std::string::npos);
    EXPECT_NE(page.find("1 Same lines(s), 1 Different line(s), 2 New line(s)"), std::string::npos);

    // The groups are state, number, mark, left text and right text. A cell's text may not contain
    // "<", so a row with an unescaped one would not match and would be missing from the list. The
    // legend's rows have no number cell and do not match either.
    std::regex row("<tr class=\"([a-z-]+)\"><td class=\"n\">(\\d+)</td><td class=\"m\">([^<]*)</td><td>([^<]*)</td>"
                   "<td>([^<]*)</td></tr>");
    std::vector<std::string> seen;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it)
        seen.push_back((*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str() + "|" + (*it)[4].str() + "|" +
                       (*it)[5].str());
    // Each row carries the text form's mark, so it reads without its colour.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "same|1||A=1|A=1",
                        "different|2|!|B=&lt;b&gt;&amp;&quot;x&quot;|B=2",
                        "left-only|3|&lt;|ONLYLEFT=\xd0\x96\xc3\xa9|",
                        "right-only|4|&gt;||ONLYRIGHT=\xf0\x9f\x98\x80",
                    }));
}

// Above the rows a legend names each mark and shows it in its row colour.
TEST(ComparisonReport, PageHasALegendOfTheMarksBeforeTheRows)
{
    std::string page = ComparisonReportHtml(Sample());
    size_t legend = page.find("<table class=\"legend\">");
    // The test must stop here if there is no legend, since substr throws when it starts at npos.
    ASSERT_NE(legend, std::string::npos);
    EXPECT_LT(legend, page.find("<table class=\"rows\">"));
    // Cutting at the first closing tag after the legend keeps the rows of the comparison out of
    // the search.
    std::string table = page.substr(legend, page.find("</table>", legend) - legend);
    std::regex entry("<tr class=\"([a-z-]+)\"><td class=\"m\">([^<]*)</td><td>([^<]*)</td></tr>");
    std::vector<std::string> seen;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator(); ++it)
        seen.push_back((*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str());
    // The legend spells out "(none)" for equal lines, whose mark cell in the rows is empty.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "same|(none)|Same on both sides",
                        "different|!|Different",
                        "left-only|&lt;|Only on the left side",
                        "right-only|&gt;|Only on the right side",
                    }));
}

TEST(ComparisonReport, OnlyATxtNameAsksForText)
{
    // The letter case of the extension does not matter, and the last extension decides:
    // report.txt.htm is a page. A name that is just "txt" has no extension at all.
    EXPECT_TRUE(IsTextReportName(L"C:\\out\\report.txt"));
    EXPECT_TRUE(IsTextReportName(L"REPORT.TXT"));
    EXPECT_FALSE(IsTextReportName(L"report.html"));
    EXPECT_FALSE(IsTextReportName(L"report.txt.htm"));
    EXPECT_FALSE(IsTextReportName(L"txt"));
}

} // namespace

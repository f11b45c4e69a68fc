// Save Comparison Report: what the two lists show (both paths, the date, the three
// counts, the row pairs with their states) as an HTML page, or as plain text for a
// .txt name.
#include "TallowinView.h"

#include "CFileDialog.h"
#include "ComparisonReport.h"
#include "ExceptionGuard.h"
#include "Report.h"
#include "ReplaceFileWriter.h"

#include <algorithm>
#include <string>

namespace {

// The text of one row as the report wants it. The caller counts up to the longer list, so a row
// past the end of the shorter one gives an empty string, and so does a filler row, whose
// placeholder text must not appear as if it were a variable.
CString RowText(const ListCtrlEx& list, size_t row)
{
    if (row >= list.Store().Rows().size())
        return CString();
    const CString& text = list.Store().Rows()[row].text;
    return text == FILLER_ROW_TEXT ? CString() : text;
}

} // namespace

// Works in a fixed order: check the state, ask for a file name, gather everything into a
// ReportContent, turn that into bytes, write them. No file is touched until the whole report
// exists in memory.
bool CTallowinView::SaveComparisonReport()
{
    return TW_GUARDED("CTallowinView::SaveComparisonReport()")
    {
        // A display mode shows names or values without their states.
        if (m_bKeyOnly || m_bValueOnly) {
            TW_REPORT("Can not save a comparison report in key state or only key val state",
                      "Can not save a comparison report in key state or only key val state %s, Line num - %d");
            return false;
        }
        if (m_LeftListCtrl.Store().RowCount() == 0 || m_RightListCtrl.Store().RowCount() == 0) {
            TW_REPORT("Load a listing on both sides to save a comparison report",
                      "Load a listing on both sides to save a comparison report %s, Line num - %d");
            return false;
        }
        CFileDialog dialog(FALSE, L"html", L"Comparison report.html", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"Web page (*.html)|*.html;*.htm|Text (*.txt)|*.txt||", this);
        // Cancel also returns false, but without a message; the failures below and above report
        // themselves.
        if (dialog.DoModal() != IDOK)
            return false;
        const CString target = dialog.GetPathName();

        ReportContent report;
        report.leftPath = m_strLeftPath;
        report.rightPath = m_strRightPath;
        ::GetLocalTime(&report.date);
        // The three counts are those kept by the comparison; they are not tallied again from the
        // pairs gathered below.
        report.same = m_CompareInfo.GetSameCount();
        report.different = m_CompareInfo.GetDifferentCount();
        report.added = m_CompareInfo.GetNewCount();
        // One set of colours serves the whole report, and it is taken from the left list.
        report.sameColour = m_LeftListCtrl.m_SameColor;
        report.differentColour = m_LeftListCtrl.m_DiffColor;
        report.newColour = m_LeftListCtrl.m_NewColor;
        // The longer list sets the number of pairs. With 5 rows on the left and 3 on the right
        // there are 5 pairs, and the right texts of the last two are empty.
        const size_t rows = std::max(m_LeftListCtrl.Store().Rows().size(), m_RightListCtrl.Store().Rows().size());
        report.pairs.reserve(rows);
        for (size_t row = 0; row < rows; ++row)
            report.pairs.push_back(ReportPair{RowText(m_LeftListCtrl, row), RowText(m_RightListCtrl, row),
                                              MarkOfPair(m_LeftListCtrl.Store().RowTag(static_cast<int>(row)),
                                                         m_RightListCtrl.Store().RowTag(static_cast<int>(row)),
                                                         m_LeftListCtrl.m_SideMap, m_RightListCtrl.m_SideMap)});

        const std::string bytes =
            IsTextReportName(target) ? ComparisonReportText(report) : ComparisonReportHtml(report);
        // The chosen file is either the whole report or what it was before.
        ReplaceFileWriter file;
        // The steps stop at the first failure, so Commit is reached only after the file was opened
        // and all the bytes were written.
        if (!file.Open(target) || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
            TW_REPORT("Failed to create the specified file", "Failed to create the specified file %s, Line num - %d");
            return false;
        }
        return true;
    };
}

void CTallowinView::OnSaveComparisonReport()
{
    TW_GUARDED("CTallowinView::OnSaveComparisonReport()") { SaveComparisonReport(); };
}

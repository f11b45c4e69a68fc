// Save Comparison Report: what the two lists show (both paths, the date, the three
// counts, the row pairs with their states) as an HTML page, or as plain text for a
// .txt name.
#include "TallowinView.h"

#include "CFileDialog.h"
#include "ComparisonReport.h"
#include "ExceptionGuard.h"
#include "Report.h"

#include <algorithm>
#include <string>

namespace {

// The file the report is written to first, beside the one chosen, so that the
// chosen file is either the whole report or what it was before; removed unless it
// took the chosen file's place.
class TemporaryReport {
public:
    ~TemporaryReport()
    {
        if (!path_.IsEmpty())
            ::DeleteFileW(path_);
    }
    bool Write(const CString& folder, const std::string& bytes)
    {
        wchar_t name[MAX_PATH + 1] = {};
        if (!::GetTempFileNameW(folder, L"tw", 0, name))
            return false;
        path_ = name;
        HANDLE file = ::CreateFileW(path_, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        BOOL wrote =
            bytes.empty() || ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        BOOL flushed = wrote && ::FlushFileBuffers(file);
        ::CloseHandle(file);
        return wrote && flushed && written == bytes.size();
    }
    bool Replace(const CString& target)
    {
        // A file the user protected stays as it is (MoveFileExW replaces read-only
        // files on some systems).
        DWORD attributes = ::GetFileAttributesW(target);
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
            return false;
        if (!::MoveFileExW(path_, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return false;
        path_.Empty();
        return true;
    }

private:
    CString path_;
};

// The folder of a chosen file, with its backslash.
CString FolderOf(const CString& path)
{
    DWORD length = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    CString full = path;
    if (length > 0) {
        wchar_t* buffer = full.GetBufferSetLength(static_cast<int>(length));
        DWORD written = ::GetFullPathNameW(path, length, buffer, nullptr);
        full.ReleaseBuffer(written < length ? static_cast<int>(written) : 0);
        if (full.IsEmpty())
            full = path;
    }
    int slash = full.ReverseFind(L'\\');
    return slash >= 0 ? full.Left(slash + 1) : CString(L".\\");
}

// The path of a side as the user gave it: the stored one doubles every backslash.
CString ShownPath(CString path)
{
    path.Replace(L"\\\\", L"\\");
    return path;
}

CString RowText(const ListCtrlEx& list, size_t row)
{
    if (row >= list.Rows().size())
        return CString();
    const CString& text = list.Rows()[row].text;
    return text == FILLER_ROW_TEXT ? CString() : text;
}

} // namespace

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
        if (m_LeftListCtrl.GetItemCount() == 0 || m_RightListCtrl.GetItemCount() == 0) {
            TW_REPORT("Load a listing on both sides to save a comparison report",
                      "Load a listing on both sides to save a comparison report %s, Line num - %d");
            return false;
        }
        CFileDialog dialog(FALSE, L"html", L"Comparison report.html", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"Web page (*.html)|*.html;*.htm|Text (*.txt)|*.txt||", this);
        if (dialog.DoModal() != IDOK)
            return false;
        const CString target = dialog.GetPathName();

        ReportContent report;
        report.leftPath = ShownPath(m_strLeftPath);
        report.rightPath = ShownPath(m_strRightPath);
        ::GetLocalTime(&report.date);
        report.same = m_CompareInfo.GetSameCount();
        report.different = m_CompareInfo.GetDifferentCount();
        report.added = m_CompareInfo.GetNewCount();
        report.sameColour = m_LeftListCtrl.m_SameColor;
        report.differentColour = m_LeftListCtrl.m_DiffColor;
        report.newColour = m_LeftListCtrl.m_NewColor;
        const size_t rows = std::max(m_LeftListCtrl.Rows().size(), m_RightListCtrl.Rows().size());
        report.pairs.reserve(rows);
        for (size_t row = 0; row < rows; ++row)
            report.pairs.push_back(ReportPair{RowText(m_LeftListCtrl, row), RowText(m_RightListCtrl, row),
                                              MarkOfPair(m_LeftListCtrl.GetTag(static_cast<int>(row)),
                                                         m_RightListCtrl.GetTag(static_cast<int>(row)),
                                                         m_LeftListCtrl.m_SideMap, m_RightListCtrl.m_SideMap)});

        const std::string bytes =
            IsTextReportName(target) ? ComparisonReportText(report) : ComparisonReportHtml(report);
        TemporaryReport content;
        if (!content.Write(FolderOf(target), bytes) || !content.Replace(target)) {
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

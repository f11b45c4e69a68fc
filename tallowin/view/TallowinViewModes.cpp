// Showing the variable names only, or the values only, in both lists. A switch from
// one mode to the other rebuilds the rows from the record lists (each side's order); a
// switch from the normal display takes them from the rows, those that differences only
// hides included. The texts of each display are the model's (ModeTexts).
#include "TallowinView.h"

#include "ExceptionGuard.h"
#include "ModeTexts.h"
#include "Report.h"

#include <utility>
#include <vector>

namespace {

// The rows of a mode carry no name tags, so they are drawn without state colours.
void ShowTexts(ListCtrlEx& list, std::vector<CString>&& texts)
{
    std::vector<ListCtrlEx::Row> rows;
    rows.reserve(texts.size());
    // Each text is moved into its row, so the caller's vector is spent afterwards. The callers
    // therefore compare sizes and make every other check before they come here.
    for (CString& text : texts)
        rows.push_back(ListCtrlEx::Row{std::move(text), nullptr});
    list.Store().ReplaceRows(std::move(rows));
}

} // namespace

// Shows names only, by one of three routes. Names mode already on gives a notice and true; values
// mode goes to ReloadEnvKey; the normal display has its names read out of the current rows. Every
// check comes before the first ShowTexts, so a refusal leaves both lists and both mode flags as
// they were.
bool CTallowinView::ListEnvKey()
{
    // The braces after TW_GUARDED are a function body of their own. A return inside ends that
    // body, and its value becomes the result of the method.
    return TW_GUARDED("CTallowinView::ListEnvKey()")
    {
        if (m_bKeyOnly) {
            TW_REPORT("Specified view is already in active mode",
                      "Specified view is already in active mode %s, Line num - %d");
            return true;
        }
        // In values mode the rows hold value texts with null tags, so no names can be read from
        // them. The record lists are the source instead.
        if (m_bValueOnly)
            return ReloadEnvKey();
        if (m_LeftListCtrl.Store().Rows().empty()) {
            TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
            return false;
        }
        std::vector<CString> left = RowNames(m_LeftListCtrl.Store().Rows());
        if (m_RightListCtrl.Store().Rows().empty()) {
            TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
            return false;
        }
        std::vector<CString> right = RowNames(m_RightListCtrl.Store().Rows());
        // Left and right rows belong together by index. With 12 rows against 11 the pairs could
        // not line up, so the switch is refused while both lists still hold their old rows.
        if (m_LeftListCtrl.Store().Rows().size() != m_RightListCtrl.Store().Rows().size()) {
            TW_REPORT("Unexpected error occured. Failed to display environment key variable",
                      "Unexpected error occured. Failed to display environment key variable %s, Line num - %d");
            return false;
        }
        ShowTexts(m_LeftListCtrl, std::move(left));
        ShowTexts(m_RightListCtrl, std::move(right));
        // Called once both lists have their new texts, so that it works on matching pairs and not
        // on one new side beside one old one.
        HideSameRows();
        // The flags change last, after both lists have been filled. While either is set, stepping
        // through differences and saving a comparison report are refused.
        m_bKeyOnly = true;
        m_bValueOnly = false;
        return true;
    };
}

// The counterpart of ListEnvKey for values, with the same three routes. It has more ways to fail,
// because the value texts are fetched with the help of each side's m_SideMap and not from the rows
// alone.
bool CTallowinView::ListEnvKeyVal()
{
    return TW_GUARDED("CTallowinView::ListEnvKeyVal()")
    {
        if (m_bValueOnly) {
            TW_REPORT("Specified view is already in active mode",
                      "Specified view is already in active mode %s, Line num - %d");
            return true;
        }
        if (m_bKeyOnly)
            return ReLoadEnvKeyVal();
        if (m_LeftListCtrl.Store().Rows().empty()) {
            TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
            return false;
        }
        std::vector<CString> left;
        // A false result is taken as rows and map no longer matching. The switch ends here, before
        // either list has been changed.
        if (!RowValues(m_LeftListCtrl.Store().Rows(), m_LeftListCtrl.m_SideMap, left)) {
            TW_REPORT("Unexpected error. Internal map and view is not in sync state.",
                      "Unexpected error. Internal map and view is not in sync state. %s, Line num - %d");
            return false;
        }
        if (m_RightListCtrl.Store().Rows().empty()) {
            TW_REPORT("Empty list control", "Empty list control. %s, Line num - %d");
            return false;
        }
        std::vector<CString> right;
        if (!RowValues(m_RightListCtrl.Store().Rows(), m_RightListCtrl.m_SideMap, right)) {
            TW_REPORT("Unexpected error. Internal map and view is not in sync state.",
                      "Unexpected error. Internal map and view is not in sync state. %s, Line num - %d");
            return false;
        }
        if (m_LeftListCtrl.Store().Rows().size() != m_RightListCtrl.Store().Rows().size()) {
            TW_REPORT("Unexpected error occured. Failed to display environment key variable",
                      "Unexpected error occured. Failed to display environment key variable %s, Line num - %d");
            return false;
        }
        // Each row needs a value text. Ten rows with nine values would leave the list a row short
        // and shift the pairs, so that is refused even though the two row counts agree.
        if (left.size() < m_LeftListCtrl.Store().Rows().size() ||
            right.size() < m_RightListCtrl.Store().Rows().size()) {
            TW_REPORT("Unexpected error. Internal map and view is not in sync state.",
                      "Unexpected error. Internal map and view is not in sync state. %s, Line num - %d");
            return false;
        }
        ShowTexts(m_LeftListCtrl, std::move(left));
        ShowTexts(m_RightListCtrl, std::move(right));
        HideSameRows();
        m_bValueOnly = true;
        m_bKeyOnly = false;
        return true;
    };
}

// Names from the record lists: true asks ShowRecordTexts for names, where ReLoadEnvKeyVal passes
// false for values.
bool CTallowinView::ReloadEnvKey()
{
    return TW_GUARDED("CTallowinView::ReloadEnvKey()") { return ShowRecordTexts(true); };
}

bool CTallowinView::ReLoadEnvKeyVal()
{
    return TW_GUARDED("CTallowinView::ReLoadEnvKeyVal()") { return ShowRecordTexts(false); };
}

// Switching from one display mode to the other starts again from the record lists:
// the rows then follow each file's own order.
bool CTallowinView::ShowRecordTexts(bool names)
{
    if (m_LeftListCtrl.Store().Rows().empty() && !m_RightListCtrl.Store().Rows().empty()) {
        TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
        return false;
    }
    std::vector<CString> left = RecordTexts(m_LeftRecordList, m_LeftListCtrl.m_SideMap, names);
    if (m_RightRecordList.IsEmpty()) {
        TW_REPORT("Empty list control", "Empty list control %s, Line num - %d");
        return false;
    }
    std::vector<CString> right = RecordTexts(m_RightRecordList, m_RightListCtrl.m_SideMap, names);
    // The texts built from the two record lists are paired by index as well, so 8 against 7 is
    // refused. The lists then keep their rows and the flags still name the old mode.
    if (left.size() != right.size()) {
        TW_REPORT("Unexpected error occured. Failed to display environment key variable",
                  "Unexpected error occured. Failed to display environment key variable %s, Line num - %d");
        return false;
    }
    // The record lists may hold another number of rows than the lists showed.
    ListsInStep inStep(m_LeftListCtrl, m_RightListCtrl);
    ShowTexts(m_LeftListCtrl, std::move(left));
    ShowTexts(m_RightListCtrl, std::move(right));
    HideSameRows();
    // Both flags come from the one argument, so exactly one is set: names true gives key only,
    // names false gives value only.
    m_bKeyOnly = names;
    m_bValueOnly = !names;
    return true;
}

void CTallowinView::OnOptionListEnvVar()
{
    TW_GUARDED("CTallowinView::OnOptionListEnvVar()") { OnListEnvVar(); };
}

void CTallowinView::OnOptionVarVal()
{
    TW_GUARDED("CTallowinView::OnOptionVarVal()") { OnListEnvVarVal(); };
}

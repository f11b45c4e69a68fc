/*
 * Searches the row texts of one or both lists and selects the matching rows in the list controls.
 * SetData supplies the texts and the lists; after that a press of Find, SearchFor and RepeatFind
 * all lead to SearchSide, which picks the side and calls ParseAndFindItem to match, select and
 * mark. Row numbers found in the copied texts are used directly on the lists, so the texts must
 * stay in step with the lists' rows.
 */
#include "FindEnvVariable.h"

#include "EnvironmentCommonDef.h"
#include "ExceptionGuard.h"
#include "FindMatch.h"
#include "ListCtrlEx.h"
#include "Report.h"
#include "TallowinView.h"
#include "resource.h"

namespace {

// The first row found becomes the row the keys move on from, in both lists, so that
// both move alike; off screen, it becomes the top row of both.
void MarkFound(ListCtrlEx* left, ListCtrlEx* right, int row)
{
    for (ListCtrlEx* list : {left, right}) {
        if (list)
            list->MarkRow(row);
    }
    // Marking works with a single list, but scrolling moves the two together and needs both.
    if (!left || !right)
        return;
    // The left list answers whether the row is on screen, unless it is too short to have it: with
    // 10 rows on the left and row 12 found, the right list is asked.
    ListCtrlEx& shown = left->Store().RowCount() > row ? *left : *right;
    if (!shown.RowOnScreen(row))
        ListCtrlEx::ShowTopRowInBoth(*left, *right, row);
}

} // namespace

FindEnvVariable::FindEnvVariable() : CDialog(IDD_FIND_ENV_VARIABLE) {}

void FindEnvVariable::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // m_nSide is the index of the chosen button in the group: 0 left, 1 right, 2 both, as
    // SearchSide reads it.
    DDX_Radio(dx, IDC_FIND_LEFT, m_nSide);
    DDX_Control(dx, IDC_FIND_TEXT, m_FindEdit);
}

BOOL FindEnvVariable::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<FindEnvVariable> commands[] = {
        {IDC_FIND_NEXT, &FindEnvVariable::OnFindNext, nullptr},
        {IDC_FIND_CANCEL, &FindEnvVariable::OnCancelButton, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

void FindEnvVariable::OnCancelButton() { OnCancel(); }

bool FindEnvVariable::SetData(const CStringArray& leftItems, const CStringArray& rightItems, ListCtrlEx* leftList,
                              ListCtrlEx* rightList)
{
    return TW_GUARDED("FindEnvVariable::SetData()")
    {
        // The texts are copied but the lists are only pointed to, so the lists must outlive any
        // later search or be replaced by another call.
        m_LeftItems.Copy(leftItems);
        m_RightItems.Copy(rightItems);
        m_pLeftList = leftList;
        m_pRightList = rightList;
        return true;
    };
}

CString FindEnvVariable::FindText() const
{
    // During a repeat the remembered text stands in for the edit box, so a search also works while
    // the dialog has no window. Outside a repeat, a missing window gives an empty text, which
    // callers take as nothing to search for.
    if (m_bRepeating)
        return m_strLastFind;
    return m_FindEdit.m_hWnd ? m_FindEdit.GetWindowText() : CString();
}

// Takes the selection off the first count rows of both lists, whichever side was searched. With a
// count of 5, a list of 4 rows is cleared in one call, while in a list of 8 the rows 5 to 7 keep
// their state.
void FindEnvVariable::ClearRows(INT_PTR count)
{
    for (ListCtrlEx* list : {m_pLeftList, m_pRightList}) {
        if (!list || !list->m_hWnd)
            continue;
        int rows = list->Store().RowCount();
        if (count >= rows) {
            list->UnSelectAll();
            continue;
        }
        for (int row = 0; row < count; ++row)
            list->SetItemState(row, 0, LVIS_SELECTED);
    }
}

// The style has to change before the rows are selected, since a single-selection list cannot hold
// several matches at once.
void FindEnvVariable::SelectRows(ListCtrlEx* list, const std::vector<int>& rows)
{
    if (!list || !list->m_hWnd)
        return;
    // A click on a row of the other list makes this one single-selection again.
    list->ModifyStyle(LVS_SINGLESEL, 0);
    list->SelectRows(rows);
}

void FindEnvVariable::OnFindNext()
{
    TW_GUARDED("FindEnvVariable::OnFindNext()")
    {
        // Each press of "Find" is a search of its own: the last one's message goes.
        CTallowinView::ShowReady();
        if (FindText().IsEmpty()) {
            TW_REPORT("Find what???", "Find what??? %s, Line num - %d");
            return;
        }
        // Brings the chosen radio button into m_nSide; without it the search would use the side of
        // the last exchange.
        UpdateData(TRUE);
        // Text and side are remembered before the search, so RepeatFind can use them even when
        // this search finds nothing.
        m_strLastFind = FindText();
        m_nLastSide = m_nSide;
        SearchSide(m_nSide);
    };
}

bool FindEnvVariable::SearchFor(const CString& text, int side)
{
    return TW_GUARDED("FindEnvVariable::SearchFor()")
    {
        if (text.IsEmpty())
            return false;
        m_strLastFind = text;
        m_nLastSide = side;
        // Going through RepeatFind makes the search use the given text and not whatever the edit
        // box holds.
        return RepeatFind();
    };
}

bool FindEnvVariable::RepeatFind()
{
    return TW_GUARDED("FindEnvVariable::RepeatFind()")
    {
        if (m_strLastFind.IsEmpty())
            return false;
        // While this is set, FindText returns m_strLastFind; it is taken back after the search so
        // that the next press of Find reads the edit box again.
        m_bRepeating = true;
        SearchSide(m_nLastSide);
        m_bRepeating = false;
        // SearchSide gives no result back, so true means that there was a text to search for, not
        // that a row matched.
        return true;
    };
}

void FindEnvVariable::SearchSide(int side)
{
    TW_GUARDED("FindEnvVariable::SearchSide()")
    {
        switch (side) {
        case 0:
            if (m_LeftItems.IsEmpty()) {
                TW_REPORT("No items are present in ListCtrl", "No items are present in ListCtrl %s, Line num - %d");
                return;
            }
            ParseAndFindItem(ID_LEFT_LIST_CTRL, false);
            break;
        case 1:
            if (m_RightItems.IsEmpty()) {
                TW_REPORT("No items are present in ListCtrl", "No items are present in ListCtrl %s, Line num - %d");
                return;
            }
            ParseAndFindItem(ID_RIGHT_LIST_CTRL, false);
            break;
        // With both set, ParseAndFindItem does not look at the side it is given.
        case 2: ParseAndFindItem(ID_LEFT_LIST_CTRL, true); break;
        // Any other value, such as the -1 that DDX_Radio gives when no button is chosen, searches
        // nothing.
        default: break;
        }
    };
}

bool FindEnvVariable::ParseAndFindItem(const wchar_t* side, bool both)
{
    return TW_GUARDED("FindEnvVariable::ParseAndFindItem()")
    {
        CString text = FindText();
        if (text.IsEmpty()) {
            TW_REPORT("Enter a valied text", "Enter a valied text %s, Line num - %d");
            return false;
        }

        if (!both && side == ID_LEFT_LIST_CTRL) {
            if (m_LeftItems.IsEmpty()) {
                TW_REPORT("Left list control is empty", "Left list control is empty %s, Line num - %d");
                return false;
            }
            std::vector<int> matches = RowsContaining(m_LeftItems, text);
            if (matches.empty()) {
                TW_REPORT("No item matches...", "No item matches... %s, Line num - %d");
                return false;
            }
            // The old selection is cleared only once there is a match, so a search that finds
            // nothing leaves it as it was.
            ClearRows(m_LeftItems.GetSize());
            SelectRows(m_pLeftList, matches);
            MarkFound(m_pLeftList, m_pRightList, matches.front());
            return true;
        }

        if (!both) {
            if (m_RightItems.IsEmpty()) {
                TW_REPORT("Right list control is empty", "Right list control is empty %s, Line num - %d");
                return false;
            }
            std::vector<int> matches = RowsContaining(m_RightItems, text);
            // The user is told, as on the left; the selection stays.
            if (matches.empty()) {
                TW_REPORT("No item matches...", "No item matches... %s, Line num - %d");
                return true;
            }
            ClearRows(m_RightItems.GetSize());
            SelectRows(m_pRightList, matches);
            MarkFound(m_pLeftList, m_pRightList, matches.front());
            return true;
        }

        if (!m_LeftItems.IsEmpty() && !m_RightItems.IsEmpty()) {
            // Here clearing comes before matching, so the earlier selection goes even when neither
            // side has a match.
            ClearRows(m_LeftItems.GetSize());
            std::vector<int> left = RowsContaining(m_LeftItems, text);
            std::vector<int> right = RowsContaining(m_RightItems, text);
            if (!left.empty())
                SelectRows(m_pLeftList, left);
            if (!right.empty())
                SelectRows(m_pRightList, right);
            // The left side's first match is the one marked, and the right side's counts only when
            // the left has none: left rows 7 and 9 with right row 3 mark row 7, while right row 3
            // alone marks row 3.
            if (!left.empty() || !right.empty())
                MarkFound(m_pLeftList, m_pRightList, left.empty() ? right.front() : left.front());
            if (left.empty() && right.empty())
                TW_REPORT("No item matches...", "No item matches... %s, Line num - %d");
            return true;
        }

        // From here on both sides were asked for but at least one is empty, so the side that has
        // rows is searched alone.
        if (!m_LeftItems.IsEmpty()) {
            std::vector<int> left = RowsContaining(m_LeftItems, text);
            if (left.empty()) {
                TW_REPORT("No item is present", "No item is present %s, Line num - %d");
                return false;
            }
            ClearRows(m_LeftItems.GetSize());
            SelectRows(m_pLeftList, left);
            MarkFound(m_pLeftList, m_pRightList, left.front());
            TW_REPORT("Right empty..search only in left side",
                      "Right empty..search only in left side %s, Line num - %d");
            return true;
        }

        // The left side is known to be empty by now, so an empty right side leaves nothing to
        // search.
        if (m_RightItems.IsEmpty()) {
            TW_REPORT("Both list contain no data", "Both list contain no data %s, Line num - %d");
            return false;
        }
        std::vector<int> right = RowsContaining(m_RightItems, text);
        if (!right.empty()) {
            ClearRows(m_RightItems.GetSize());
            SelectRows(m_pRightList, right);
            MarkFound(m_pLeftList, m_pRightList, right.front());
        }
        // This notice and the true result come whether or not a row matched.
        TW_REPORT("Left is empty ...serach is conducted only in right side.",
                  "Left is empty ...serach is conducted only in right side %s, Line num - %d");
        return true;
    };
}

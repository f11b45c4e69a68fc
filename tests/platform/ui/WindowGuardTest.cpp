// A control wrapper called before it has a window: a debug build stops right there
// by the assertion; a release build goes on and answers as an empty control would.
// Every guarded member is a case; in the debug build each case runs in a process of
// its own that must end by the assertion.
#include "CComboBox.h"
#include "CEdit.h"
#include "CListCtrl.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

#ifdef NDEBUG
constexpr bool kAssertionsOn = false;
#else
constexpr bool kAssertionsOn = true;
#endif
// A failed assertion ends the program through abort, with this exit code.
constexpr int kAbortExitCode = 3;

// Wrappers that never get a window.
CListCtrl g_list;
CComboBox g_combo;
CEdit g_edit;
LVITEMW g_item{};
wchar_t g_buffer[8] = L"x";
RECT g_rect{};
LVHITTESTINFO g_hit{};

struct GuardedCall {
    const char* member;
    // Calls the member; its answer as a number (0 for a void member, a text's length).
    LONG_PTR (*call)();
    LONG_PTR emptyAnswer;
};

const GuardedCall kGuardedCalls[] = {
    {"CListCtrl::InsertColumn", [] { return LONG_PTR(g_list.InsertColumn(0, L"Name")); }, -1},
    {"CListCtrl::SetColumnWidth", [] { return LONG_PTR(g_list.SetColumnWidth(0, 10)); }, FALSE},
    {"CListCtrl::GetColumnWidth", [] { return LONG_PTR(g_list.GetColumnWidth(0)); }, 0},
    {"CListCtrl::InsertItem(item, text)", [] { return LONG_PTR(g_list.InsertItem(0, L"row")); }, -1},
    {"CListCtrl::InsertItem(LVITEMW)", [] { return LONG_PTR(g_list.InsertItem(&g_item)); }, -1},
    {"CListCtrl::InsertItem(mask, ...)", [] { return LONG_PTR(g_list.InsertItem(LVIF_TEXT, 0, L"row", 0, 0, 0, 0)); },
     -1},
    {"CListCtrl::SetItemText", [] { return LONG_PTR(g_list.SetItemText(0, 0, L"x")); }, FALSE},
    {"CListCtrl::GetItemText(buffer)", [] { return LONG_PTR(g_list.GetItemText(0, 0, g_buffer, 8)); }, 0},
    {"CListCtrl::GetItemText", [] { return LONG_PTR(g_list.GetItemText(0, 0).GetLength()); }, 0},
    {"CListCtrl::GetItemCount", [] { return LONG_PTR(g_list.GetItemCount()); }, 0},
    {"CListCtrl::DeleteItem", [] { return LONG_PTR(g_list.DeleteItem(0)); }, FALSE},
    {"CListCtrl::DeleteAllItems", [] { return LONG_PTR(g_list.DeleteAllItems()); }, FALSE},
    {"CListCtrl::GetItemState", [] { return LONG_PTR(g_list.GetItemState(0, LVIS_SELECTED)); }, 0},
    {"CListCtrl::SetItemState", [] { return LONG_PTR(g_list.SetItemState(0, 0, LVIS_SELECTED)); }, FALSE},
    {"CListCtrl::GetNextItem", [] { return LONG_PTR(g_list.GetNextItem(-1, LVNI_SELECTED)); }, -1},
    {"CListCtrl::GetSelectedCount", [] { return LONG_PTR(g_list.GetSelectedCount()); }, 0},
    {"CListCtrl::GetSelectionMark", [] { return LONG_PTR(g_list.GetSelectionMark()); }, -1},
    {"CListCtrl::SetSelectionMark", [] { return LONG_PTR(g_list.SetSelectionMark(0)); }, -1},
    {"CListCtrl::EnsureVisible", [] { return LONG_PTR(g_list.EnsureVisible(0, FALSE)); }, FALSE},
    {"CListCtrl::GetTopIndex", [] { return LONG_PTR(g_list.GetTopIndex()); }, 0},
    {"CListCtrl::SetItemCountEx",
     [] {
         g_list.SetItemCountEx(3);
         return LONG_PTR(0);
     },
     0},
    {"CListCtrl::SetExtendedStyle", [] { return LONG_PTR(g_list.SetExtendedStyle(LVS_EX_FULLROWSELECT)); }, 0},
    {"CListCtrl::GetExtendedStyle", [] { return LONG_PTR(g_list.GetExtendedStyle()); }, 0},
    {"CListCtrl::GetItemRect", [] { return LONG_PTR(g_list.GetItemRect(0, &g_rect, LVIR_BOUNDS)); }, FALSE},
    {"CListCtrl::SubItemHitTest", [] { return LONG_PTR(g_list.SubItemHitTest(&g_hit)); }, -1},
    {"CListCtrl::Scroll",
     [] {
         return LONG_PTR(g_list.Scroll(SIZE{0, 10}));
     },
     FALSE},
    {"CListCtrl::RedrawItems", [] { return LONG_PTR(g_list.RedrawItems(0, 1)); }, FALSE},
    {"CListCtrl::GetHeaderCtrl", [] { return reinterpret_cast<LONG_PTR>(g_list.GetHeaderCtrl()); }, 0},
    {"CComboBox::GetCount", [] { return LONG_PTR(g_combo.GetCount()); }, 0},
    {"CComboBox::GetCurSel", [] { return LONG_PTR(g_combo.GetCurSel()); }, CB_ERR},
    {"CComboBox::SetCurSel", [] { return LONG_PTR(g_combo.SetCurSel(0)); }, CB_ERR},
    {"CComboBox::AddString", [] { return LONG_PTR(g_combo.AddString(L"x")); }, CB_ERR},
    {"CComboBox::FindStringExact", [] { return LONG_PTR(g_combo.FindStringExact(-1, L"x")); }, CB_ERR},
    {"CComboBox::GetLBText", [] { return LONG_PTR(g_combo.GetLBText(0).GetLength()); }, 0},
    {"CComboBox::ResetContent",
     [] {
         g_combo.ResetContent();
         return LONG_PTR(0);
     },
     0},
    {"CComboBox::GetEditHandle", [] { return reinterpret_cast<LONG_PTR>(g_combo.GetEditHandle()); }, 0},
    {"CEdit::SetSel",
     [] {
         g_edit.SetSel(0, 1);
         return LONG_PTR(0);
     },
     0},
    {"CEdit::GetSel",
     [] {
         int start = -1, end = -1;
         g_edit.GetSel(start, end);
         return LONG_PTR(start * 1000 + end);
     },
     0},
    {"CEdit::SetLimitText",
     [] {
         g_edit.SetLimitText(10);
         return LONG_PTR(0);
     },
     0},
};

TEST(WindowGuards, AMemberCalledWithNoWindowAssertsInADebugBuildAndAnswersEmptyInARelease)
{
    // Every member the 37 guards cover: two forms of InsertItem reach theirs through
    // the third.
    ASSERT_EQ(39u, std::size(kGuardedCalls));
    for (const GuardedCall& guarded : kGuardedCalls) {
        SCOPED_TRACE(guarded.member);
        // The assertion's text does not always reach the death test's capture under
        // Wine; its end does: abort's exit code.
        if (kAssertionsOn)
            EXPECT_EXIT(guarded.call(), testing::ExitedWithCode(kAbortExitCode), "");
        else
            EXPECT_EQ(guarded.emptyAnswer, guarded.call());
    }
}

} // namespace

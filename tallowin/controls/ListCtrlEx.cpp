#include "ListCtrlEx.h"
#include "DebugTrace.h"

#include "ExceptionGuard.h"
#include "Report.h"

#include <algorithm>

namespace {

// The user's message that one of the two lists is handling right now. A key press or
// a wheel turn reaches the partner list through the view, and the partner's default
// processing is given this same message, so both lists move alike.
thread_local const MSG* t_userMessage = nullptr;

class UserMessageScope {
public:
    explicit UserMessageScope(const MSG& message) : message_(message), outer_(t_userMessage)
    {
        if (!t_userMessage)
            t_userMessage = &message_;
    }
    ~UserMessageScope() { t_userMessage = outer_; }
    UserMessageScope(const UserMessageScope&) = delete;
    UserMessageScope& operator=(const UserMessageScope&) = delete;

private:
    MSG message_;
    const MSG* outer_;
};

// How many reads and rebuilds keep the lists in step right now (ListsInStep).
thread_local int t_inStepDepth = 0;

std::vector<int> SelectedItems(CListCtrl& list)
{
    std::vector<int> rows;
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item != -1; item = list.GetNextItem(item, LVNI_SELECTED))
        rows.push_back(item);
    return rows;
}

} // namespace

ListCtrlEx::ListCtrlEx() { m_store.SetListener(this); }

ListCtrlEx::~ListCtrlEx() { m_store.SetListener(nullptr); }

// --- rows

void ListCtrlEx::SyncCount()
{
    if (m_bulkDepth > 0 || !m_hWnd)
        return;
    SetCount(m_store.RowCount(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ListCtrlEx::ShiftSelection(int from, int delta)
{
    // An owner-data list keeps its selection by index: rows that move keep theirs.
    if (!m_hWnd)
        return;
    std::vector<int> selected;
    for (int item = GetNextItem(-1, LVNI_SELECTED); item != -1; item = GetNextItem(item, LVNI_SELECTED))
        selected.push_back(item);
    int focused = GetNextItem(-1, LVNI_FOCUSED);
    int mark = GetSelectionMark();
    auto moved = [&](int item) {
        if (item < from)
            return item;
        if (delta < 0 && item == from)
            return -1; // the deleted row
        return item + delta;
    };
    ClearSelection();
    SyncCount();
    for (int item : selected) {
        int now = moved(item);
        if (now >= 0 && now < m_store.RowCount())
            SetItemState(now, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (focused != -1) {
        int now = moved(focused);
        if (now >= 0 && now < m_store.RowCount())
            SetItemState(now, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    if (mark != -1)
        SetSelectionMark(moved(mark));
}

void ListCtrlEx::RowInserted(int row)
{
    if (m_bulkDepth > 0)
        return;
    if (row == m_store.RowCount() - 1)
        SyncCount();
    else
        ShiftSelection(row, 1);
}

void ListCtrlEx::RowDeleted(int row)
{
    if (m_bulkDepth == 0)
        ShiftSelection(row, -1);
}

void ListCtrlEx::RowTextChanged(int row)
{
    if (m_hWnd && m_bulkDepth == 0)
        RedrawItems(row, row);
}

void ListCtrlEx::ClearSelection() { DeselectAll(false); }

void ListCtrlEx::DeselectAll(bool keepMarks)
{
    if (!m_hWnd)
        return;
    if (GetSelectedCount() > 0 && !DropSelection(keepMarks)) {
        // A few selected rows go by themselves: clearing every row at once costs the
        // control a pass over all its rows.
        for (int item = GetNextItem(-1, LVNI_SELECTED); item != -1; item = GetNextItem(item, LVNI_SELECTED))
            SetItemState(item, 0, LVIS_SELECTED);
    }
    if (keepMarks)
        return;
    int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused != -1)
        SetItemState(focused, 0, LVIS_FOCUSED);
    SetSelectionMark(-1);
}

bool ListCtrlEx::DropSelection(bool keepMarks)
{
    // Wine's list view lets go of selected rows one by one, each with its notification
    // and, while it paints, its repaint: 980,000 rows selected by a find at a million
    // lines took 37 s to give way to a click. Dropping its rows, an owner-data control
    // forgets every row's state at once; the store keeps the rows, and the control is
    // given their count again, at the same scroll position.
    const UINT kFew = 64;
    if (!m_hWnd || GetSelectedCount() <= kFew)
        return false;
    const int count = static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
    const int focused = keepMarks ? GetNextItem(-1, LVNI_FOCUSED) : -1;
    const int mark = keepMarks ? GetSelectionMark() : -1;
    const int top = GetTopIndex();
    const int across = ::GetScrollPos(m_hWnd, SB_HORZ);
    {
        StatesChanging held(*this);
        SendMessage(LVM_DELETEALLITEMS);
        SetCount(count, LVSICF_NOSCROLL);
    }
    // The focus first: the control brings a row that takes the focus into view.
    if (focused != -1)
        SetItemState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
    if (mark != -1)
        SetSelectionMark(mark);
    ShowTopRow(top);
    if (across > 0)
        Scroll(SIZE{across, 0});
    return true;
}

void ListCtrlEx::BeforeUserSelects(const MSG& message, int item)
{
    // The control's own handling of a click or a key that selects one row (or the
    // rows from the anchor) lets go of the others one by one; a large selection is
    // dropped at once first. Ctrl keeps the others, so it is left to the control.
    if (!m_hWnd)
        return;
    switch (message.message) {
    case WM_LBUTTONDOWN:
        if (message.wParam & MK_CONTROL)
            return;
        break;
    case WM_RBUTTONDOWN:
        // A right click on a selected row keeps the selection for the row's menu.
        if ((message.wParam & (MK_CONTROL | MK_SHIFT)) || (item >= 0 && GetItemState(item, LVIS_SELECTED)))
            return;
        break;
    case WM_KEYDOWN: {
        if (::GetKeyState(VK_CONTROL) & 0x8000)
            return;
        const int focused = GetNextItem(-1, LVNI_FOCUSED);
        const int last = static_cast<int>(SendMessage(LVM_GETITEMCOUNT)) - 1;
        switch (message.wParam) {
        case VK_UP:
        case VK_PRIOR:
        case VK_HOME:
            if (focused == 0)
                return; // the focus stays, and so does the selection
            break;
        case VK_DOWN:
        case VK_NEXT:
        case VK_END:
            if (focused == last)
                return;
            break;
        default: return;
        }
        break;
    }
    default: return;
    }
    DropSelection(true);
}

void ListCtrlEx::RowsReplaced()
{
    if (!m_hWnd || m_bulkDepth > 0)
        return;
    ClearSelection();
    // A new row count costs Wine's list view a redraw of its scroll bars (some 10 ms
    // on the virtual display): tell it only when the count changed.
    if (GetItemCount() != m_store.RowCount())
        SetCount(m_store.RowCount(), 0);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ListCtrlEx::ShownRowsChanged()
{
    if (!m_hWnd || m_bulkDepth > 0)
        return;
    // Without a selected row only the focus and the mark go: looking for selected
    // rows costs the control a pass over all of them.
    if (GetSelectedCount() > 0) {
        ClearSelection();
    } else {
        int focused = GetNextItem(-1, LVNI_FOCUSED);
        if (focused != -1)
            SetItemState(focused, 0, LVIS_FOCUSED);
        SetSelectionMark(-1);
    }
    if (GetItemCount() != m_store.RowCount())
        SetCount(m_store.RowCount(), 0);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ListCtrlEx::BeginBulkInsert() { ++m_bulkDepth; }

void ListCtrlEx::EndBulkInsert()
{
    if (m_bulkDepth == 0 || --m_bulkDepth > 0 || !m_hWnd)
        return;
    SetCount(m_store.RowCount(), 0);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ListCtrlEx::HoldRedraw() { ++m_redrawHolds; }

void ListCtrlEx::SetCount(int count, DWORD flags)
{
    // Only a new row count costs the control its scroll bars, so a hold hides the
    // list at the first one: Wine's list view draws its scroll bars at once even with
    // its own redraw off, and a window without its visible bit draws nothing (the
    // system's default handling of WM_SETREDRAW clears the bit the same way). The
    // control's own redraw stays on, so it keeps its scroll bars laid out as the rows
    // change; turning it off and on again made it lay them out anew, dearly.
    if (m_redrawHolds > 0 && !m_drawingHeld) {
        m_drawingHeld = true;
        m_hiddenForHold = (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
        if (m_hiddenForHold)
            ::DefWindowProcW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    }
    SetItemCountEx(count, flags);
}

void ListCtrlEx::ReleaseRedraw()
{
    if (m_redrawHolds == 0 || --m_redrawHolds > 0 || !m_drawingHeld)
        return;
    m_drawingHeld = false;
    if (!m_hWnd)
        return;
    // The whole window, frame and scroll bars included, paints once at the next quiet
    // moment.
    if (m_hiddenForHold)
        ::DefWindowProcW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    m_hiddenForHold = false;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

int ListCtrlEx::MeasureWidestText()
{
    if (!m_hWnd || m_store.Rows().empty())
        return 0;
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return 0;
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    // Rows read from a listing hold characters 0 to 255 only: their width is the sum
    // of the characters' advance widths, as the control measures a text, taken from
    // one table instead of asking the font for every row.
    INT advance[256] = {};
    bool table = ::GetCharWidth32W(dc, 0, 255, advance) != FALSE;
    // No character of the font is wider than its widest: a row whose length times
    // that is no wider than the widest row found so far cannot be the widest, and is
    // not measured. Rows drawn in full width come early in a listing (a search list
    // or two), so most rows are passed by.
    TEXTMETRICW metrics{};
    long long widestCharacter = ::GetTextMetricsW(dc, &metrics) ? metrics.tmMaxCharWidth : 0;
    for (INT width : advance)
        widestCharacter = std::max<long long>(widestCharacter, width);
    long long widest = 0;
    for (const SideRow& row : m_store.Rows()) {
        const twcore::Chars text = row.text.Text();
        // Only what the control draws of a row counts. A column as wide as a whole
        // long line (a Path of a few KB) scrolled on into blank space; and a width
        // over 32,767 pixels does not fit the width message's 16 bits: it came out
        // negative, which the control takes as "fit the rows", and the control has
        // no rows while it is sized, so every row was cut down to ".".
        const int shown = static_cast<int>(std::min<size_t>(text.size(), RowStore::kDrawnCharacters));
        if (widestCharacter > 0 && static_cast<long long>(shown) * widestCharacter <= widest)
            continue;
        long long width = 0;
        bool wide = !table;
        for (int at = 0; at < shown && !wide; ++at) {
            wchar_t ch = text[at];
            if (ch > 255)
                wide = true;
            else
                width += advance[ch];
        }
        if (wide) {
            SIZE extent{};
            ::GetTextExtentPoint32W(dc, row.text.GetString(), shown, &extent);
            width = extent.cx;
        }
        widest = std::max(widest, width);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    return static_cast<int>(std::min<long long>(widest, 0x7FFFFFF));
}

BOOL ListCtrlEx::FitColumnToRows()
{
    // What the control's own sizing adds to the text: the label's margins on both
    // sides (the text is indented by the small-icon gap of a report row).
    const int kLabelMargin = 12;
    int measured = MeasureWidestText() + kLabelMargin;
    int shown = m_hWnd ? static_cast<int>(SendMessage(LVM_GETITEMCOUNT)) : 0;
    if (shown == 0)
        return SetColumnWidth(0, measured);

    // Wine's list view works through every row when a column's width changes (over
    // a second at 10,000 rows), and through none while it has no rows: set the width
    // on an empty control, then give the rows, the selection and the scroll back.
    std::vector<int> selected;
    for (int item = GetNextItem(-1, LVNI_SELECTED); item != -1; item = GetNextItem(item, LVNI_SELECTED))
        selected.push_back(item);
    int focused = GetNextItem(-1, LVNI_FOCUSED);
    int mark = GetSelectionMark();
    int top = GetTopIndex();
    SetCount(0, 0);
    BOOL result = SetColumnWidth(0, measured);
    SetCount(shown, 0);
    for (int item : selected)
        SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    if (focused != -1)
        SetItemState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
    if (mark != -1)
        SetSelectionMark(mark);
    if (top > 0)
        Scroll(SIZE{0, top * GetItemHeight()});
    return result;
}

// --- routines

void ListCtrlEx::RunDefault()
{
    if (!t_userMessage || !m_hWnd)
        return;
    if (t_userMessage->message == WM_KEYDOWN)
        BeforeUserSelects(*t_userMessage, -1);
    DefWindowProc(t_userMessage->message, t_userMessage->wParam, t_userMessage->lParam);
}

void ListCtrlEx::RouteHScroll(UINT code, UINT position, CWnd* scrollBar)
{
    TW_GUARDED("ListCtrlEx::RouteHScroll()")
    {
        if (code == SB_THUMBTRACK) {
            SCROLLINFO info{sizeof(info), SIF_POS};
            ::GetScrollInfo(m_hWnd, SB_HORZ, &info);
            Scroll(SIZE{static_cast<int>(position) - info.nPos, 0});
        }
        RunDefault();
    };
}

void ListCtrlEx::RouteVScroll(UINT code, UINT position, CWnd* scrollBar)
{
    TW_GUARDED("ListCtrlEx::RouteVScroll()")
    {
        if (code == SB_THUMBTRACK) {
            // In a report view the vertical position counts rows.
            SCROLLINFO info{sizeof(info), SIF_POS};
            ::GetScrollInfo(m_hWnd, SB_VERT, &info);
            Scroll(SIZE{0, (static_cast<int>(position) - info.nPos) * m_nItemHeight});
        }
        RunDefault();
    };
}

void ListCtrlEx::RouteKeyScroll(UINT key)
{
    TW_GUARDED("ListCtrlEx::RouteKeyScroll()")
    {
        switch (key) {
        case VK_PRIOR: OnVScroll(SB_PAGEUP, 0, nullptr); break;
        case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0, nullptr); break;
        case VK_END: OnHScroll(SB_RIGHT, 0, nullptr); break;
        case VK_HOME: OnHScroll(SB_LEFT, 0, nullptr); break;
        case VK_LEFT: OnHScroll(SB_LINELEFT, 0, nullptr); break;
        case VK_UP: OnVScroll(SB_LINEUP, 0, nullptr); break;
        case VK_RIGHT: OnHScroll(SB_LINERIGHT, 0, nullptr); break;
        case VK_DOWN: OnVScroll(SB_LINEDOWN, 0, nullptr); break;
        default: break;
        }
    };
}

int ListCtrlEx::RouteMouseScroll(UINT flags, short delta, POINT point)
{
    return TW_GUARDED("ListCtrlEx::RouteMouseScroll()")
    {
        OnVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
        return 0;
    };
}

int ListCtrlEx::GetItemHeight()
{
    return TW_GUARDED("ListCtrlEx::GetItemHeight()")
    {
        if (m_store.RowCount() == 0 || !m_hWnd)
            return 0;
        RECT rect{};
        if (!GetItemRect(0, &rect, LVIR_BOUNDS))
            return 0;
        return static_cast<int>(rect.bottom - rect.top);
    };
}

void ListCtrlEx::UnSelectAll()
{
    TW_GUARDED("ListCtrlEx::UnSelectAll()") { DeselectAll(true); };
}

void ListCtrlEx::SetNextItemState(int item)
{
    TW_GUARDED("ListCtrlEx::SetNextItemState()")
    {
        // A single-selection list that holds its own rows drops its other selected
        // rows here; the owner-data control leaves them, so clear them first.
        if (GetStyle() & LVS_SINGLESEL)
            DeselectAll(true);
        SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    };
}

namespace {

// A run of consecutive rows, first and last included.
struct RowRun {
    int first;
    int last;
};

// What Wine's list view spends (microseconds, measured at a million rows) on the
// ways of selecting a set of rows; SelectRows takes the cheaper way for the set.
const double kRowByMessage = 4.0;     // a row's state set by a message, its notification
const double kRowOfAll = 0.9;         // a row of one message that selects every row
const double kRunLookedAt = 0.003;    // a run looked at when a row joins a run
const double kRunMovedAlong = 0.0004; // a run moved along when a run is cut in two

} // namespace

void ListCtrlEx::SelectRows(const std::vector<int>& rows)
{
    TW_GUARDED("ListCtrlEx::SelectRows()")
    {
        if (!m_hWnd || rows.empty())
            return;
        const int count = m_store.RowCount();
        std::vector<RowRun> runs;
        size_t wanted = 0;
        size_t longRuns = 0;
        for (int row : rows) {
            if (row < 0 || row >= count || (!runs.empty() && row <= runs.back().last))
                continue;
            ++wanted;
            if (!runs.empty() && row == runs.back().last + 1) {
                longRuns += runs.back().first == runs.back().last;
                runs.back().last = row;
            } else {
                runs.push_back(RowRun{row, row});
            }
        }
        if (runs.empty())
            return;
        // The list view has no message for a set of rows: each row is given its state
        // by itself, with the control's painting held (see StatesChanging). Wine's list
        // view keeps the selection as runs of rows in an array: a row that joins a run
        // looks through every run, a run cut in two moves the runs after it along. So
        // either each wanted row is selected, the runs of more than one row first
        // (while there are few runs to look through), or, where most rows are wanted,
        // every row is selected in one message (one run) and the others taken out from
        // the last up (each cut at the front of the array, none looked for).
        const size_t gaps = runs.size() - 1 + (runs.front().first > 0) + (runs.back().last < count - 1);
        const size_t others = static_cast<size_t>(count) - wanted;
        const double eachCost =
            static_cast<double>(wanted) * kRowByMessage +
            static_cast<double>(wanted - runs.size()) * static_cast<double>(longRuns) / 2 * kRunLookedAt;
        const double othersCost = static_cast<double>(count) * kRowOfAll + static_cast<double>(others) * kRowByMessage +
                                  static_cast<double>(gaps) * static_cast<double>(gaps) / 2 * kRunMovedAlong;
        const bool byOthers = othersCost < eachCost && GetSelectedCount() == 0 && !(GetStyle() & LVS_SINGLESEL);
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        auto set = [&](int row) {
            SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        };
        StatesChanging held(*this);
        if (byOthers) {
            set(-1);
            item.state = 0;
            int below = count;
            for (size_t run = runs.size(); run-- > 0;) {
                for (int row = below - 1; row > runs[run].last; --row)
                    set(row);
                below = runs[run].first;
            }
            for (int row = below - 1; row >= 0; --row)
                set(row);
            return;
        }
        for (const RowRun& run : runs) {
            if (run.last > run.first) {
                for (int row = run.first; row <= run.last; ++row)
                    set(row);
            }
        }
        for (const RowRun& run : runs) {
            if (run.last == run.first)
                set(run.first);
        }
    };
}

ListCtrlEx::StatesChanging::StatesChanging(ListCtrlEx& list) : list_(list)
{
    // Each row whose state changes made the control invalidate that row through the
    // window server: 130,000 rows selected at a million lines took 14 s, and clearing
    // them as long. With its painting held it only marks the rows.
    // A list whose drawing a load holds (hidden) paints nothing meanwhile anyway.
    held_ = list_.m_hWnd && (::GetWindowLongW(list_.m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (held_)
        list_.SendMessage(WM_SETREDRAW, FALSE);
}

ListCtrlEx::StatesChanging::~StatesChanging()
{
    if (!held_ || !list_.m_hWnd)
        return;
    list_.SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(list_.m_hWnd, nullptr, TRUE);
}

bool ListCtrlEx::RowOnScreen(int row)
{
    if (!m_hWnd || row < 0 || row >= static_cast<int>(SendMessage(LVM_GETITEMCOUNT)))
        return false;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    if (!SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)))
        return false;
    RECT header{};
    HWND headerWindow = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (headerWindow && ::IsWindowVisible(headerWindow))
        ::GetWindowRect(headerWindow, &header);
    const int top = static_cast<int>(header.bottom - header.top);
    return rect.bottom > top && rect.top < client.bottom;
}

// --- in step with the partner

int ListCtrlEx::GetTopRow()
{
    if (!m_hWnd || SendMessage(LVM_GETITEMCOUNT) == 0)
        return 0;
    return GetTopIndex();
}

void ListCtrlEx::ShowTopRow(int row)
{
    if (!m_hWnd || SendMessage(LVM_GETITEMCOUNT) == 0)
        return;
    int height = GetItemHeight();
    int top = GetTopIndex();
    if (height > 0 && top != row)
        Scroll(SIZE{0, (row - top) * height});
}

void ListCtrlEx::ShowTopRowInBoth(ListCtrlEx& first, ListCtrlEx& second, int row)
{
    first.ShowTopRow(row);
    second.ShowTopRow(row);
    // Lists of different lengths (after a filter) each go as far as they can: the
    // longer one is not held back by the end of the shorter.
    int firstRows = first.m_hWnd ? static_cast<int>(first.SendMessage(LVM_GETITEMCOUNT)) : 0;
    int secondRows = second.m_hWnd ? static_cast<int>(second.SendMessage(LVM_GETITEMCOUNT)) : 0;
    if (firstRows == 0 || firstRows != secondRows)
        return;
    int lower = std::min(first.GetTopRow(), second.GetTopRow());
    first.ShowTopRow(lower);
    second.ShowTopRow(lower);
}

void ListCtrlEx::MarkRow(int row)
{
    if (!m_hWnd || row < 0 || row >= static_cast<int>(SendMessage(LVM_GETITEMCOUNT)))
        return;
    SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    SetSelectionMark(row);
}

void ListCtrlEx::MarkLike(ListCtrlEx& partner)
{
    if (!m_hWnd || !partner.m_hWnd)
        return;
    // A single-selection list holds one selected row only; the partner may hold
    // several after a find or Select All.
    const DWORD single = partner.GetStyle() & LVS_SINGLESEL;
    if ((GetStyle() & LVS_SINGLESEL) != single)
        ModifyStyle(single ? 0 : LVS_SINGLESEL, single);
    std::vector<int> wanted = SelectedItems(partner);
    std::vector<int> own = SelectedItems(*this);
    if (own != wanted) {
        const int count = static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
        ClearSelection();
        for (int item : wanted)
            if (item < count)
                SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    const int focused = partner.GetNextItem(-1, LVNI_FOCUSED);
    if (focused != GetNextItem(-1, LVNI_FOCUSED)) {
        if (focused == -1)
            SetItemState(GetNextItem(-1, LVNI_FOCUSED), 0, LVIS_FOCUSED);
        else
            SetItemState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    SetSelectionMark(partner.GetSelectionMark());
}

bool ListCtrlEx::HandlingOwnMessage(UINT message) const
{
    return t_userMessage && t_userMessage->hwnd == m_hWnd && t_userMessage->message == message;
}

ListsInStep::ListsInStep(ListCtrlEx& left, ListCtrlEx& right)
    : left_(left), right_(right), outermost_(t_inStepDepth++ == 0)
{
    if (outermost_)
        top_ = left_.Store().RowCount() > 0 ? left_.GetTopRow() : right_.GetTopRow();
}

ListsInStep::~ListsInStep()
{
    --t_inStepDepth;
    if (outermost_)
        ListCtrlEx::ShowTopRowInBoth(left_, right_, top_);
}

// --- message handlers

void ListCtrlEx::OnHScroll(UINT code, UINT position, CWnd* scrollBar)
{
    TW_GUARDED("ListCtrlEx::OnHScroll()")
    {
        if (!m_pView)
            return;
        RunDefault();
        m_pView->HorzSynchro(m_nSide, code, position, scrollBar);
    };
}

void ListCtrlEx::OnVScroll(UINT code, UINT position, CWnd* scrollBar)
{
    TW_GUARDED("ListCtrlEx::OnVScroll()")
    {
        if (!m_pView)
            return;
        if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
            CString trace;
            trace.Format(L"SCROLPOS :%d and %d", static_cast<int>(position), static_cast<int>(code));
            TraceToDebugger(trace);
            // The message carries 16 bits; the scroll bar knows the whole position.
            SCROLLINFO info{sizeof(info), SIF_TRACKPOS};
            if (::GetScrollInfo(scrollBar ? scrollBar->m_hWnd : m_hWnd, scrollBar ? SB_CTL : SB_VERT, &info))
                position = static_cast<UINT>(info.nTrackPos);
        }
        RunDefault();
        m_pView->VertSynchro(m_nSide, code, position, scrollBar);
        // The partner's page may hold another number of rows: its scroll bar ends
        // elsewhere.
        if (HandlingOwnMessage(WM_VSCROLL))
            m_pView->FollowList(m_nSide, false);
    };
}

void ListCtrlEx::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    TW_GUARDED("ListCtrlEx::OnKeyDown()")
    {
        if (!m_pView)
            return;
        m_pView->KeySynchronization(m_nSide, key);
    };
}

BOOL ListCtrlEx::OnMouseWheel(UINT flags, short delta, POINT point)
{
    return TW_GUARDED("ListCtrlEx::OnMouseWheel()")
    {
        if (m_pView)
            m_pView->MouseSynchronization(m_nSide, flags, delta, point);
        return TRUE;
    };
}

void ListCtrlEx::OnButtonDown(POINT point)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    int item = SubItemHitTest(&hit);
    if (item >= 0 && m_pView) {
        if (!m_pView->SynchSelectionMark(m_nSide, item))
            TW_REPORT("Failed to execute SynchSelectionMark()",
                      "Failed to execute SynchSelectionMark() %s, Line num - %d");
    }
    BeforeUserSelects(GetCurrentMessage(), item);
    Default();
    // A row the list showed in part is scrolled into view by the press.
    if (item >= 0 && m_pView)
        m_pView->FollowList(m_nSide, false);
}

void ListCtrlEx::OnLButtonDown(UINT flags, POINT point)
{
    TW_GUARDED("ListCtrlEx::OnLButtonDown()") { OnButtonDown(point); };
}

void ListCtrlEx::OnRButtonDown(UINT flags, POINT point)
{
    TW_GUARDED("ListCtrlEx::OnRButtonDown()") { OnButtonDown(point); };
}

LRESULT ListCtrlEx::OnCustomDraw(NMLVCUSTOMDRAW* draw)
{
    return TW_GUARDED("ListCtrlEx::OnCustomDraw()")
    {
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return static_cast<LRESULT>(CDRF_NOTIFYITEMDRAW);
        case CDDS_ITEMPREPAINT: return static_cast<LRESULT>(CDRF_NOTIFYSUBITEMDRAW);
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            const CString* tag = m_store.RowTag(static_cast<int>(draw->nmcd.dwItemSpec));
            FILE_INFO_t record;
            if (m_bCompared && tag && !m_SideMap.IsEmpty() && m_SideMap.Lookup(*tag, record)) {
                switch (record.state) {
                case ROW_STATE_SAME: draw->clrText = m_SameColor; break;
                case ROW_STATE_DIFFERENT: draw->clrText = m_DiffColor; break;
                case ROW_STATE_NEW: draw->clrText = m_NewColor; break;
                default: break;
                }
            }
            return static_cast<LRESULT>(m_paintingRows ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT);
        }
        case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
            if (m_paintingRows)
                DrawRowText(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec));
            return static_cast<LRESULT>(CDRF_DODEFAULT);
        default: return static_cast<LRESULT>(CDRF_DODEFAULT);
        }
    };
}

void ListCtrlEx::DrawRowText(HDC dc, int item)
{
    if (m_store.StoreIndex(item) < 0)
        return;
    RECT label{};
    label.top = 0;
    label.left = LVIR_LABEL;
    if (!SendMessage(LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&label)))
        return;
    DrawLabelText(dc, label, m_store.DrawnText(item));
}

void ListCtrlEx::DrawLabelText(HDC dc, const RECT& label, std::wstring_view text)
{
    // How far the control sets a row's text in from the left of its label.
    const int kTextIndent = 5;
    const int shown = static_cast<int>(text.size());
    if (shown == 0)
        return;
    // Each character goes where the font's advance widths put it. Drawn by the
    // control, a font with glyphs of its own for small sizes (Wine's Tahoma) came out
    // narrower than its advance widths say: the column, which is measured from those
    // widths as the control measures a text, ended far right of the text.
    std::vector<INT> ends(shown);
    SIZE extent{};
    if (!::GetTextExtentExPointW(dc, text.data(), shown, 0, nullptr, ends.data(), &extent))
        return;
    std::vector<INT> advances(shown);
    for (int at = 0; at < shown; ++at)
        advances[at] = ends[at] - (at > 0 ? ends[at - 1] : 0);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // The control's text colour for this row (its state colour, or the selection's)
    // is still the device context's.
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    UINT oldAlign = ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    RECT clip = label;
    clip.left += kTextIndent;
    int top = label.top + (label.bottom - label.top - metrics.tmHeight) / 2;
    ::ExtTextOutW(dc, clip.left, top, ETO_CLIPPED, &clip, text.data(), shown, advances.data());
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
}

void ListCtrlEx::OnGetDispInfo(NMLVDISPINFOW* info)
{
    LVITEMW& item = info->item;
    if (m_store.StoreIndex(item.iItem) < 0)
        return;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        // While the control paints, the rows' texts are drawn by DrawRowText.
        if (item.iSubItem == 0 && !m_paintingRows)
            m_store.CopyRowText(item.iItem, item.pszText, item.cchTextMax);
        else
            item.pszText[0] = 0;
    }
    if (item.mask & LVIF_PARAM)
        item.lParam = reinterpret_cast<LPARAM>(m_store.RowTag(item.iItem));
}

BOOL ListCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY)
        return CListCtrl::OnChildNotify(message, wParam, lParam, result);
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case NM_CUSTOMDRAW: *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)); return TRUE;
    case LVN_GETDISPINFOW:
        OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(lParam));
        *result = 0;
        return TRUE;
    case LVN_ODFINDITEMW: {
        // Typing a row's first letters finds it, as in a list that holds its rows.
        const NMLVFINDITEMW* find = reinterpret_cast<const NMLVFINDITEMW*>(lParam);
        *result = -1;
        if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz)
            return TRUE;
        *result = m_store.FindRow(find->iStart, find->lvfi.psz, (find->lvfi.flags & LVFI_PARTIAL) != 0,
                                  (find->lvfi.flags & LVFI_WRAP) != 0);
        return TRUE;
    }
    default: return CListCtrl::OnChildNotify(message, wParam, lParam, result);
    }
}

LRESULT ListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL: {
        UserMessageScope scope(GetCurrentMessage());
        OnHScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    }
    case WM_VSCROLL: {
        UserMessageScope scope(GetCurrentMessage());
        OnVScroll(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    }
    case WM_KEYDOWN: {
        UserMessageScope scope(GetCurrentMessage());
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    case WM_MOUSEWHEEL: {
        UserMessageScope scope(GetCurrentMessage());
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point);
    }
    case LVM_GETITEMW: {
        // An owner-data list view keeps no item data: the row's tag is in the store.
        LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        LVITEMW* item = reinterpret_cast<LVITEMW*>(lParam);
        if (result && item && (item->mask & LVIF_PARAM))
            item->lParam = reinterpret_cast<LPARAM>(m_store.RowTag(item->iItem));
        return result;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // The control paints its rows without their texts; DrawRowText draws them.
        bool outer = m_paintingRows;
        m_paintingRows = true;
        LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        m_paintingRows = outer;
        return result;
    }
    case WM_LBUTTONDOWN: {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        OnLButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    }
    case WM_RBUTTONDOWN: {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        OnRButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    }
    default: return CListCtrl::WindowProc(message, wParam, lParam);
    }
}

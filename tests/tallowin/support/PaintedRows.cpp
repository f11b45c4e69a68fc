/*
 * Turns a list control's state and its own painting into values a test can compare. Row numbers
 * come from messages to the window, and every check on them walks VisibleRows, so all agree on
 * which rows are on screen. The two pixel checks have the control print itself into an off-screen
 * Picture instead of reading the display. The text check draws the expected strings into a second
 * Picture of the same size, then compares where each has ink, not the colours themselves.
 */
#include "PaintedRows.h"

#include "Picture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace twtest {

namespace {

// The list view asks for a row's text with room for 260 characters and shows no more.
const size_t kShownCharacters = 259;

// Compares channel by channel, so one channel more than 48 apart is enough. Against 255, a value
// of 207 still counts as the same and 206 as different, which keeps faint smoothing from counting
// as ink.
bool Differs(COLORREF a, COLORREF b)
{
    const int kSlack = 48;
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kSlack)
            return true;
    }
    return false;
}

RECT LabelRect(HWND list, int item)
{
    RECT label{};
    // The message reads its request from the rectangle it fills: top holds the subitem index, 0
    // for the item itself, and left the part wanted. Both must be set before the call.
    label.top = 0;
    label.left = LVIR_LABEL;
    if (!::SendMessageW(list, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&label)))
        return RECT{};
    return label;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    // Keeps failure messages plain ASCII; each wide character from 128 up becomes a question mark.
    for (wchar_t ch : text)
        narrow += ch < 128 ? static_cast<char>(ch) : '?';
    return narrow;
}

} // namespace

std::vector<int> VisibleRows(const ListCtrlEx& list)
{
    std::vector<int> rows;
    HWND window = list.m_hWnd;
    RECT client{};
    ::GetClientRect(window, &client);
    const int count = static_cast<int>(::SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
    for (int item = static_cast<int>(::SendMessageW(window, LVM_GETTOPINDEX, 0, 0)); item >= 0 && item < count;
         ++item) {
        RECT rect = LabelRect(window, item);
        // Only the top edge is tested, so a last row cut off by the bottom of the client area
        // still counts.
        if (rect.top >= client.bottom)
            break;
        rows.push_back(item);
    }
    return rows;
}

std::vector<std::wstring> DrawnRows(const ListCtrlEx& list)
{
    std::vector<std::wstring> texts;
    for (int item : VisibleRows(list))
        texts.emplace_back(list.Store().DrawnText(item));
    return texts;
}

std::vector<int> RowsPaintedSelected(const ListCtrlEx& list)
{
    std::vector<int> selected;
    HWND window = list.m_hWnd;
    RECT client{};
    ::GetClientRect(window, &client);
    Picture painted(client.right, client.bottom);
    if (!painted.Valid())
        return selected;
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    COLORREF background = static_cast<COLORREF>(::SendMessageW(window, LVM_GETBKCOLOR, 0, 0));
    // CLR_NONE means no background colour and can't equal a painted pixel, so the window colour
    // stands in for it.
    if (background == CLR_NONE)
        background = ::GetSysColor(COLOR_WINDOW);
    for (int item : VisibleRows(list)) {
        // Inside the label, clear of the focus rectangle at its edges and of the text.
        RECT label = LabelRect(window, item);
        if (painted.At(label.left + 2, label.top + 2) != background)
            selected.push_back(item);
    }
    return selected;
}

std::string PaintedRowsDiffer(const ListCtrlEx& list, const std::vector<std::wstring>& expected)
{
    HWND window = list.m_hWnd;
    RECT client{};
    ::GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return "the list has no client area";
    Picture painted(client.right, client.bottom);
    Picture wanted(client.right, client.bottom);
    if (!painted.Valid() || !wanted.Valid())
        return "no bitmap to paint into";
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Dc()), PRF_CLIENT | PRF_ERASEBKGND);

    RECT all{0, 0, client.right, client.bottom};
    ::FillRect(wanted.Dc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = ::SelectObject(wanted.Dc(), reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    ::SetTextColor(wanted.Dc(), RGB(0, 0, 0));

    std::ostringstream out;
    for (int item : VisibleRows(list)) {
        // Expected texts are indexed by row number, not by position on screen, so a scrolled list
        // still needs the texts of the rows above its top one.
        if (item >= static_cast<int>(expected.size())) {
            out << "row " << item << " is painted but not expected\n";
            continue;
        }
        RECT label = LabelRect(window, item);
        std::wstring text = expected[item].substr(0, kShownCharacters);
        ListCtrlEx::DrawLabelText(wanted.Dc(), label, text);
        // Inside the label, clear of the focus rectangle at its edges.
        const int left = std::max<int>(label.left + 2, 0);
        // Clipping to the client area matters because Picture::At gives black outside the bitmap,
        // which would count as ink on the white wanted picture.
        const int right = std::min<int>(label.right - 2, client.right);
        const int top = std::max<int>(label.top + 2, 0);
        const int bottom = std::min<int>(label.bottom - 2, client.bottom);
        if (left >= right || top >= bottom)
            continue;
        // Taken from the row's own corner, so a row painted light on dark can still match the
        // black on white wanted text.
        const COLORREF background = painted.At(left, top);
        int ink = 0;
        // The tolerance grows with the ink: with 300 ink pixels, 2 + 300 / 50 allows 8 mismatches
        // and the ninth reports the row.
        int mismatched = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                bool paintedInk = Differs(painted.At(x, y), background);
                bool wantedInk = Differs(wanted.At(x, y), RGB(255, 255, 255));
                if (paintedInk || wantedInk)
                    ++ink;
                if (paintedInk != wantedInk)
                    ++mismatched;
            }
        }
        // A pixel or two of smoothing may fall either way; another text does not.
        if (mismatched > 2 + ink / 50)
            out << "row " << item << " is not painted as \"" << Narrow(text) << "\" (" << mismatched << " of " << ink
                << " pixels differ)\n";
    }
    ::SelectObject(wanted.Dc(), oldFont);
    return out.str();
}

} // namespace twtest

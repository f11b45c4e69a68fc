/*
 * Builds a toolbar control from a button resource and a picture strip, then keeps its buttons in
 * step with the frame's command handlers. CreateEx has to succeed first, because LoadToolBar
 * refuses to run without a window. LoadToolBar turns the resource's ids into buttons and the strip
 * into an image list that this object owns and the control borrows. OnUpdateCmdUI later reads the
 * buttons back from the control itself, so no second copy of the ids has to be kept in step.
 */
#include "CToolBar.h"

#include "CFrameWnd.h"
#include "ScreenScale.h"

namespace {

// The resource type of toolbars: version, button width and height, count, ids.
const wchar_t* const kToolbarType = MAKEINTRESOURCEW(241);

// The TOOLBAR resource: button width and height and the command ids (0 for a
// separator). Two layouts exist: WORD version 1, width, height, count, WORD ids (the
// platform's resource compiler), and DWORD width, height, count, DWORD ids (windres).
bool ReadToolbarResource(const void* data, DWORD size, SIZE& button, std::vector<UINT>& ids)
{
    const auto* words = static_cast<const WORD*>(data);
    const auto* dwords = static_cast<const DWORD*>(data);
    ids.clear();
    // The exact size tells the layouts apart: five WORD ids need 8 + 2 * 5 = 18 bytes, five DWORD
    // ids 12 + 4 * 5 = 32. The minimum size is tested first so that the count is not read past the
    // end of a short resource.
    if (size >= 8 && words[0] == 1 && size == 8u + 2u * words[3]) {
        button = SIZE{words[1], words[2]};
        ids.assign(words + 4, words + 4 + words[3]);
        return true;
    }
    if (size >= 12 && size == 12u + 4u * dwords[2]) {
        button = SIZE{static_cast<LONG>(dwords[0]), static_cast<LONG>(dwords[1])};
        ids.assign(dwords + 3, dwords + 3 + dwords[2]);
        return true;
    }
    return false;
}

// Enables and checks one toolbar button (TB_ENABLEBUTTON, TB_CHECKBUTTON).
class ToolCmdUI : public CCmdUI {
public:
    // Both setters address the button by m_nID, the command id, not by its index, so OnUpdateCmdUI
    // has to set m_nID before DoUpdate.
    explicit ToolCmdUI(HWND toolbar) : toolbar_(toolbar) {}
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        ::SendMessageW(toolbar_, TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
    }
    void SetCheck(int check) override
    {
        // A toolbar button is either checked or not, so any nonzero check, such as 2 for an
        // indeterminate state, shows as checked.
        m_bCheckChanged = TRUE;
        ::SendMessageW(toolbar_, TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? TRUE : FALSE, 0));
    }

private:
    HWND toolbar_;
};

} // namespace

CToolBar::~CToolBar()
{
    // The window goes before the image list it draws from; the control does not destroy the list
    // itself.
    if (m_hWnd)
        DestroyWindow();
    if (m_imageList)
        ImageList_Destroy(m_imageList);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, RECT borders, UINT id)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    // The bar style shares the low word with the control's own styles, so its bits are taken out
    // before the window style is built. CCS_NORESIZE and CCS_NOPARENTALIGN keep the control from
    // choosing its own size and place.
    DWORD barStyle = style & CBRS_ALL;
    DWORD windowStyle =
        (style & ~CBRS_ALL) | WS_CHILD | (controlStyle & 0xFFFF) | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
    if (barStyle & CBRS_TOOLTIPS)
        windowStyle |= TBSTYLE_TOOLTIPS;
    RECT empty{0, 0, 0, 0};
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, L"", windowStyle, empty, parent, id))
        return FALSE;
    // The control must know the structure size before TB_ADDBUTTONSW is sent, so it is set here at
    // creation.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Commands and tooltip requests go to the frame even after a rebar adopts the bar.
    SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(parent->m_hWnd));
    AttachToFrame(parent, barStyle);
    return TRUE;
}

// The resource, the strip and the new image list are all obtained before the control is touched,
// so a failure in any of them leaves its present buttons and pictures in place.
BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    if (!m_hWnd)
        return FALSE;
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(instance, MAKEINTRESOURCEW(resourceId), kToolbarType);
    if (!found)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    SIZE size{};
    std::vector<UINT> ids;
    if (!data || !ReadToolbarResource(data, ::SizeofResource(instance, found), size, ids))
        return FALSE;

    int images = 0;
    std::vector<TBBUTTON> buttons;
    // Only real buttons use up a picture: ids 100, 101, 0, 102 get images 0 and 1, a gap, then
    // image 2, and images ends at 3. For a separator iBitmap is the width of the gap in pixels.
    for (UINT id : ids) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(id);
        if (id == 0) {
            button.fsStyle = BTNS_SEP;
            button.iBitmap = 6;
        } else {
            button.fsStyle = BTNS_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            button.iBitmap = images++;
        }
        buttons.push_back(button);
    }

    // The pictures are drawn for 96 dots per inch; a larger scale makes them as much
    // larger, as it makes the text beside them.
    HBITMAP strip = static_cast<HBITMAP>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!strip)
        return FALSE;
    const SIZE scaled{ScaledForScreen(size.cx), ScaledForScreen(size.cy)};
    BITMAP drawn{};
    // Button size and strip are scaled together so that the strip still divides into whole images:
    // at 150 percent three 16-pixel images go from 48 to 72 pixels, 24 each. If the copy fails,
    // both keep their unscaled size.
    if (scaled.cx != size.cx && ::GetObjectW(strip, sizeof(drawn), &drawn)) {
        HBITMAP larger = static_cast<HBITMAP>(::CopyImage(strip, IMAGE_BITMAP, ScaledForScreen(drawn.bmWidth),
                                                          ScaledForScreen(drawn.bmHeight), LR_CREATEDIBSECTION));
        if (larger) {
            ::DeleteObject(strip);
            strip = larger;
            size = scaled;
        }
    }
    m_imageSize = size;
    HIMAGELIST list = ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, images, 4);
    if (!list) {
        ::DeleteObject(strip);
        return FALSE;
    }
    // The list takes a copy of the pixels, so the strip can be deleted straight after.
    ImageList_AddMasked(list, strip, RGB(192, 192, 192));
    ::DeleteObject(strip);
    if (m_imageList)
        ImageList_Destroy(m_imageList);
    m_imageList = list;

    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy));
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_imageList));
    // Deleting index 0 until none is left makes a repeated load replace the buttons instead of
    // adding to them.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    if (!buttons.empty() && !SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const { return m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0; }

// The result 0 stands for a separator as well as for a bad index or a missing window.
UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button{};
    if (!m_hWnd || !SendMessage(TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button)))
        return 0;
    return static_cast<UINT>(button.idCommand);
}

int CToolBar::CalcHeight(int width) const
{
    if (!m_hWnd)
        return 0;
    // The button size comes back packed, height in the high word. Buttons 22 pixels high give 26,
    // whatever the width, since the bar is measured as a single row.
    DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    return HIWORD(size) + 4;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        if (!SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)) || (button.fsStyle & BTNS_SEP))
            continue;
        ToolCmdUI ui(m_hWnd);
        ui.m_nID = static_cast<UINT>(button.idCommand);
        ui.m_nIndex = static_cast<UINT>(i);
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

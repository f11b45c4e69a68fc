#include "MainFrm.h"

#include "CDC.h"
#include "CDocTemplate.h"
#include "CMenu.h"
#include "CWinApp.h"
#include "ErrorNotifier.h"
#include "ExceptionGuard.h"
#include "LocalMessageText.h"
#include "PerformCmdLineCompare.h"
#include "StockIds.h"
#include "TallowinMessages.h"
#include "TallowinView.h"
#include "resource.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <new>

namespace {

// The frame whose status bar shows the notifier's texts.
CMainFrame* g_messageFrame = nullptr;

// The order matters: the position here is also the index into m_wndToolBars and the toolBar number
// used in kToolBarIcons.
const UINT kToolBarIds[4] = {IDR_TOOLBAR_FILE, IDR_TOOLBAR_NAVIGATE, IDR_TOOLBAR_TRANSFER, IDR_TOOLBAR_MODES};

// The toolbar pictures that icons replace, in the order they are replaced: toolbar
// (index into the four), button image, icon.
struct ToolBarIcon {
    int toolBar;
    // Zero-based position in the toolbar's image list, not a command id.
    int image;
    UINT icon;
};
const ToolBarIcon kToolBarIcons[] = {
    {0, 1, IDI_OPEN},
    {0, 2, IDI_CUT},
    {0, 0, IDI_SAVE},
    {1, 2, IDI_FIND},
    {1, 0, IDI_NEXT_DIFF},
    {1, 1, IDI_PREV_DIFF},
    {2, 0, IDI_COPY_RIGHT},
    {2, 5, IDI_COPY_LEFT},
    {2, 1, IDI_SWAP},
    {2, 2, IDI_REFRESH},
    {2, 3, IDI_MOVE_UP},
    {2, 4, IDI_MOVE_DOWN},
    {3, 0, IDI_KEY_ONLY},
    {3, 1, IDI_VALUE_ONLY},
    {3, 2, IDI_SAFETY},
    {3, 3, IDI_PATH_EDITOR},
    {1, 3, IDI_DIFFERENCES_ONLY},
};

// The menu items that show a picture beside their text, by command.
struct MenuIcon {
    UINT command;
    UINT icon;
};
// One table serves every popup: setting the picture of a command that the popup lacks fails
// without effect.
const MenuIcon kMenuIcons[] = {
    {ID_OPTION_SWAP, IDI_SWAP},
    {ID_OPTION_REFRESH, IDI_REFRESH},
    {ID_OPTION_LIST_KEY, IDI_KEY_ONLY},
    {ID_OPTION_LIST_VALUE, IDI_VALUE_ONLY},
    {ID_OPTION_EXECUTE_BRISQUET, IDI_BRISQUET},
    {ID_FILE_OPEN, IDI_OPEN},
    {ID_FILE_SAVE, IDI_SAVE},
    {ID_FILE_COMPARE_INFO, IDI_INFO},
    {ID_EDIT_CUT, IDI_CUT},
    {ID_EDIT_COPY_TO_RIGHT, IDI_COPY_RIGHT},
    {ID_EDIT_COPY_TO_LEFT, IDI_COPY_LEFT},
    {ID_SEARCH_NEXT, IDI_NEXT_DIFF},
    {ID_SEARCH_PREV, IDI_FIND},
    {ID_SEARCH_FIND, IDI_COPY_RIGHT},
    {ID_SAFE_MODE_SETTING, IDI_SAFETY},
    {ID_APP_ABOUT, IDI_INFO},
    {ID_OPTION_ADD_NEW, IDI_ADD_NEW},
    {ID_VIEW_DIFFERENCES_ONLY, IDI_DIFFERENCES_ONLY},
};

// Pixels per side, used both to load the icon and to size its bitmap, so the icon is drawn
// unscaled.
const int kMenuImageSize = 13;

// The opacity that a text of the transparency dialog asks for, in per cent.
int OpacityPercent(const CString& text)
{
    static const struct {
        const wchar_t* text;
        int percent;
    } table[] = {
        {L"0%", 100}, {L"10%", 10}, {L"20%", 20}, {L"30%", 30}, {L"40%", 40},   {L"50%", 50},
        {L"60%", 60}, {L"70%", 70}, {L"80%", 80}, {L"90%", 90}, {L"100%", 100},
    };
    // The whole text must match a row: "40%" gives 40, while "45%" or "40" matches none.
    for (const auto& row : table) {
        if (text.CompareNoCase(row.text) == 0)
            return row.percent;
    }
    // An unlisted text leaves the window fully opaque, so it can't vanish by mistake.
    return 100;
}

} // namespace

CMainFrame::~CMainFrame()
{
    // Only the frame that is currently registered withdraws the listener; the destruction of
    // another frame must not silence it.
    if (g_messageFrame == this) {
        ErrorNotifier::SetListener(nullptr);
        g_messageFrame = nullptr;
    }
    // Menus don't delete the bitmaps set on their items, so the frame frees them. An entry is null
    // where an icon could not be loaded or drawn.
    for (auto& image : m_menuImages) {
        if (image.second)
            ::DeleteObject(image.second);
    }
}

int CMainFrame::OnCreate(LPCREATESTRUCTW createStruct)
{
    return TW_GUARDED("CMainFrame::OnCreate()")
    {
        if (CFrameWnd::OnCreate(createStruct) == -1)
            return -1;

        // Any bar that cannot be made ends in -1, which makes Windows abandon the creation of the
        // frame.
        for (int i = 0; i < 4; ++i) {
            CToolBar& toolBar = m_wndToolBars[i];
            if (!toolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                                  RECT{0, 0, 0, 0}, AFX_IDW_TOOLBAR) ||
                !toolBar.LoadToolBar(kToolBarIds[i]))
                return -1;
        }

        if (!m_wndFilterBar.Create(this, IDD_FILTER_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR))
            return -1;

        if (!m_wndReBar.Create(this, RBS_BANDBORDERS,
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP, AFX_IDW_REBAR))
            return -1;
        // The bars must exist before they become bands. Bands are added in array order, with the
        // filter bar last.
        for (CToolBar& toolBar : m_wndToolBars) {
            if (!m_wndReBar.AddBar(&toolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP))
                return -1;
        }
        if (!m_wndReBar.AddBar(&m_wndFilterBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP))
            return -1;

        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4))
            return -1;
        // Registered only once the status bar exists, and the frame before the listener, so that
        // the first text already finds a place to be shown.
        g_messageFrame = this;
        ErrorNotifier::SetListener(&CMainFrame::ShowMessage);

        m_wndReBar.ModifyStyle(0, RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE | RBS_DBLCLKTOGGLE | RBS_REGISTERDROP |
                                      CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_TOP | WS_CHILD | WS_VISIBLE |
                                      WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        m_wndReBar.ModifyStyleEx(WS_EX_MDICHILD, WS_EX_TOOLWINDOW);

        for (CToolBar& toolBar : m_wndToolBars)
            toolBar.SetBarStyle(toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);

        // Needs the image lists that LoadToolBar filled, so it comes after the loop that creates
        // the toolbars.
        for (const ToolBarIcon& replacement : kToolBarIcons)
            SetToolBarIcon(m_wndToolBars[replacement.toolBar], replacement.image, replacement.icon);

        // Two listings dropped anywhere on the window are compared; the view takes the
        // drops on its sides itself.
        ::DragAcceptFiles(m_hWnd, TRUE);

        RecalcLayout();
        return 0;
    };
}

void CMainFrame::SetToolBarIcon(CToolBar& toolBar, int image, UINT icon)
{
    TW_GUARDED("CMainFrame::SetToolBarIcon()")
    {
        HIMAGELIST images = toolBar.GetImageList();
        if (!images)
            return;
        int width = 0;
        int height = 0;
        // The icon is loaded at the list's own picture size, so it fits the slot it replaces.
        ImageList_GetIconSize(images, &width, &height);
        HICON loaded = static_cast<HICON>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(icon), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
        if (!loaded)
            return;
        // The image list keeps its own copy of the picture, so the icon can be destroyed straight
        // after.
        ImageList_ReplaceIcon(images, image, loaded);
        ::DestroyIcon(loaded);
        // The handle is the same as before; setting it again and invalidating makes the toolbar
        // repaint with the changed picture.
        toolBar.SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        toolBar.Invalidate(TRUE);
    };
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTW createStruct, CCreateContext* context)
{
    return TW_GUARDED("CMainFrame::OnCreateClient()")
    {
        if (!m_wndSplitter.CreateStatic(this, 1, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
            return FALSE;
        ViewFactory comparisonView = [] { return static_cast<CView*>(new CTallowinView()); };
        if (!m_wndSplitter.CreateView(0, 0, comparisonView, SIZE{100, 100}, context))
            return FALSE;
        // WM_DROPFILES finds the comparison view through GetActiveView, so the view is made active
        // here.
        SetActiveView(dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0)), FALSE);
        return TRUE;
    };
}

void CMainFrame::ShowMessage(const CString& text)
{
    // The listener is a static function, so the frame comes from the global. A text that arrives
    // when there is no frame, window or status bar is dropped.
    CMainFrame* frame = g_messageFrame;
    if (!frame || !frame->m_hWnd || !frame->m_wndStatusBar.m_hWnd)
        return;
    if (::GetWindowThreadProcessId(frame->m_hWnd, nullptr) == ::GetCurrentThreadId()) {
        frame->m_wndStatusBar.SetPaneText(0, text);
        return;
    }
    // A writer thread must not wait for the window: the frame's thread shows it.
    CString* copy = new (std::nothrow) CString(text);
    // Once posted, the copy belongs to the WM_SHOW_MESSAGE case, which deletes it. If posting
    // fails it is deleted here, and if memory ran out the text is dropped.
    if (copy && !::PostMessageW(frame->m_hWnd, WM_SHOW_MESSAGE, 0, reinterpret_cast<LPARAM>(copy)))
        delete copy;
}

void CMainFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    // The caption is the program's name whatever the document is called.
    if (m_hWnd)
        SetWindowText(L"Tallowin");
}

void CMainFrame::OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu)
{
    TW_GUARDED("CMainFrame::OnInitMenuPopup()")
    {
        CFrameWnd::OnInitMenuPopup(popup, index, systemMenu);
        if (systemMenu)
            return;
        for (const MenuIcon& item : kMenuIcons) {
            // The lookup inserts a null entry for a new command. A failed load leaves it null, so
            // the next popup tries again. Pictures are kept by command, not by icon:
            // ID_FILE_COMPARE_INFO and ID_APP_ABOUT each own a bitmap of IDI_INFO.
            HBITMAP& image = m_menuImages[item.command];
            if (!image) {
                HICON icon =
                    static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(item.icon), IMAGE_ICON,
                                                    kMenuImageSize, kMenuImageSize, LR_DEFAULTCOLOR));
                if (!icon)
                    continue;
                image = GetBmp(icon);
                ::DestroyIcon(icon);
                if (!image)
                    continue;
            }
            ::SetMenuItemBitmaps(popup, item.command, MF_BYCOMMAND, image, nullptr);
        }
    };
}

// Draws the icon onto a menu-coloured square. The caller owns the returned bitmap; null means that
// it could not be made.
HBITMAP CMainFrame::GetBmp(HICON icon)
{
    return TW_GUARDED("CMainFrame::GetBmp()")
    {
        HDC client = ::GetDC(m_hWnd);
        if (!client)
            return static_cast<HBITMAP>(nullptr);
        CDC memory;
        CDC clientDc;
        clientDc.Attach(client);
        HBITMAP drawn = nullptr;
        // The bitmap is made compatible with the window's DC, because a new memory DC holds a
        // monochrome bitmap and would give one without colour.
        if (memory.CreateCompatibleDC(&clientDc))
            drawn = ::CreateCompatibleBitmap(client, kMenuImageSize, kMenuImageSize);
        // Detached so that the CDC destructor does not delete a handle that came from GetDC and
        // must go back through ReleaseDC.
        clientDc.Detach();
        ::ReleaseDC(m_hWnd, client);
        if (!drawn)
            return static_cast<HBITMAP>(nullptr);
        HGDIOBJ previous = memory.SelectObject(drawn);
        // The icon's transparent parts show the menu's own colour.
        memory.FillSolidRect(RECT{0, 0, kMenuImageSize, kMenuImageSize}, ::GetSysColor(COLOR_MENU));
        memory.DrawIconEx(0, 0, icon, kMenuImageSize, kMenuImageSize);
        // The bitmap has to leave the DC before it is copied and deleted; GDI does not delete a
        // bitmap that is still selected.
        memory.SelectObject(previous);
        memory.DeleteDC();
        // Zero width and height keep the original size. The copy is independent, so the drawn
        // bitmap can go.
        HBITMAP copy = static_cast<HBITMAP>(::CopyImage(drawn, IMAGE_BITMAP, 0, 0, 0));
        ::DeleteObject(drawn);
        return copy;
    };
}

void CMainFrame::OnContextMenu(HWND window, POINT point)
{
    TW_GUARDED("CMainFrame::OnContextMenu()")
    {
        CMenu* menu = CMenu::FromHandle(::GetMenu(m_hWnd));
        // Taken by position: the sixth entry of the menu bar, counted from 0. Adding or removing a
        // menu before it changes which one pops up here.
        CMenu* options = menu ? menu->GetSubMenu(5) : nullptr;
        if (!options)
            return;
        // From the keyboard (Shift+F10, the menu key) the point is (-1, -1).
        if (point.x == -1 && point.y == -1)
            ::GetCursorPos(&point);
        CWnd* owner = AfxGetMainWnd();
        options->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, owner ? owner : this);
    };
}

LRESULT CMainFrame::OnHandleTransparancy(WPARAM, LPARAM lParam)
{
    return TW_GUARDED("CMainFrame::OnHandleTransparancy()")
    {
        // Another program can send this message too: only a text that this process
        // handed out is read, and anything else changes nothing.
        CString text;
        // The result tells the sender the outcome: 0 when the text was refused, 1 when the opacity
        // was applied.
        if (!LocalMessageText::Take(lParam, text))
            return static_cast<LRESULT>(0);
        int percent = OpacityPercent(text);
        // The layered style must be set before the attributes, which fail without it. Per cent
        // becomes an alpha of 0 to 255 by whole-number division: "50%" gives 50 * 255 / 100 = 127.
        // Pixels of the key colour RGB(255, 0, 255) are not drawn at all.
        ModifyStyleEx(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, RGB(255, 0, 255), static_cast<BYTE>(percent * 255 / 100),
                                     LWA_COLORKEY | LWA_ALPHA);
        ModifyStyleEx(WS_EX_APPWINDOW, 0);
        return static_cast<LRESULT>(1);
    };
}

LRESULT CMainFrame::OnHandleTopMost(WPARAM, LPARAM lParam)
{
    return TW_GUARDED("CMainFrame::OnHandleTopMost()")
    {
        // Only 1 pins the window on top; any other value unpins it. The zero position and size are
        // ignored because of the two SWP flags.
        SetWindowPos(lParam == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return static_cast<LRESULT>(1);
    };
}

void CMainFrame::OnViewReBar()
{
    TW_GUARDED("CMainFrame::OnViewReBar()")
    {
        // Toggles: the bar is shown if it is hidden now, and hidden if it is visible.
        if (m_wndReBar.m_hWnd)
            ShowControlBar(&m_wndReBar, !m_wndReBar.IsWindowVisible());
    };
}

void CMainFrame::OnUpdateViewReBar(CCmdUI* ui)
{
    ui->Enable(m_wndReBar.m_hWnd != nullptr);
    ui->SetCheck(m_wndReBar.m_hWnd && m_wndReBar.IsWindowVisible());
}

BOOL CMainFrame::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<CMainFrame> commands[] = {
        {ID_VIEW_TOOLBAR, &CMainFrame::OnViewReBar, &CMainFrame::OnUpdateViewReBar},
    };
    // The frame's own table is tried first; what it does not handle goes on to the base class's
    // routing.
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CFrameWnd::OnOwnCmdMsg(id, code, ui);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu item, an accelerator or a bar's button starts a command anew: what the
    // status bar said was about the one before.
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED || (code == 1 && lParam == 0))
        CTallowinView::ShowReady();
    return CFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU:
        // These macros keep the sign, which the keyboard's (-1, -1) and monitors left of or above
        // the main one need; LOWORD would turn -1 into 65535.
        OnContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_HANDLE_TRANSPARANCY: return OnHandleTransparancy(wParam, lParam);
    case WM_HANDLE_TOPMOST: return OnHandleTopMost(wParam, lParam);
    case WM_DROPFILES:
        if (CTallowinView* view = dynamic_cast<CTallowinView*>(GetActiveView()))
            view->LoadDroppedFiles(reinterpret_cast<HDROP>(wParam), nullptr);
        return 0;
    case WM_SHOW_MESSAGE: {
        CString* text = reinterpret_cast<CString*>(lParam);
        if (text && m_wndStatusBar.m_hWnd)
            m_wndStatusBar.SetPaneText(0, *text);
        // Deleted even when the status bar is gone, since ShowMessage gave the copy away on
        // posting. Deleting null does nothing.
        delete text;
        return 0;
    }
    case WM_COMPARE_COMMAND_LINE_FILES:
        PerformCmdLineCompare::CompareOnInterfaceThread(reinterpret_cast<CmdLineCompareRequest*>(lParam));
        return 0;
    default: return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

/*
 * Runs a document's frame window from creation to self-deletion. LoadFrame registers a class and
 * creates the window; during that creation OnCreate receives the context and makes the view, which
 * InitialUpdateFrame later activates, fills and shows. Commands and update requests share one
 * route through OnCmdMsg, whether they start from a menu, a bar or idle time. RecalcLayout divides
 * the client area between the bars in m_bars and the pane, so whatever shows, hides or re-aligns a
 * bar has to lead back to it. The frame must be allocated with new, since PostNcDestroy deletes
 * it.
 */
#include "CFrameWnd.h"

#include "CControlBar.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CStatusBar.h"
#include "CView.h"
#include "CWinApp.h"
#include "StockIds.h"

#include <commctrl.h>

CFrameWnd::~CFrameWnd()
{
    // The frame owns the table in m_hAccelTable, even one stored there by other code, so a table
    // must not be shared between frames.
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    HINSTANCE instance = AfxGetResourceHandle();
    m_nIDHelp = resourceId;
    CString strings = AfxLoadString(resourceId);
    int newline = strings.Find(L'\n');
    // A string "Editor\nDocument" gives the title "Editor"; without a newline the whole string is
    // used, and an empty title falls back to the application's name.
    m_strTitle = newline >= 0 ? strings.Left(newline) : strings;
    if (m_strTitle.IsEmpty())
        m_strTitle = AfxGetAppName();
    // The flag is remembered for OnUpdateFrameTitle and then removed, because its bit is private
    // to this class and must not reach window creation.
    m_addToTitle = (style & FWS_ADDTOTITLE) != 0;
    style &= ~FWS_ADDTOTITLE;

    m_icon = ::LoadIconW(instance, MAKEINTRESOURCEW(resourceId));
    const wchar_t* className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), m_icon);
    if (!className)
        return FALSE;
    HMENU menu = ::LoadMenuW(instance, MAKEINTRESOURCEW(resourceId));
    // A table set before the call is kept; only an empty m_hAccelTable is loaded from the
    // resource.
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsW(instance, MAKEINTRESOURCEW(resourceId));

    // The context travels as the creation parameter and comes out again in OnCreate, so the view
    // already exists when this call returns.
    if (!CreateEx(0, className, m_strTitle, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  parent ? parent->m_hWnd : nullptr, menu, context)) {
        // A window destroyed during a failed creation takes its attached menu with it. IsMenu
        // tells that case from a failure before the menu was attached, where it must be destroyed
        // here. Only locals are used from here on, as the frame may have deleted itself with its
        // window.
        if (menu && !::IsMenu(menu))
            menu = nullptr;
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTW createStruct)
{
    // Returning -1 makes the system destroy the window and fail the creation, which LoadFrame
    // reports as FALSE.
    auto* context = static_cast<CCreateContext*>(createStruct->lpCreateParams);
    if (!OnCreateClient(createStruct, context))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTW createStruct, CCreateContext* context)
{
    // A missing context or view factory is no failure: the frame is then created without a view.
    if (context && context->m_newView)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_newView)
        return nullptr;
    CView* view = context->m_newView();
    if (!view)
        return nullptr;
    // An empty rectangle is enough, since RecalcLayout finds the pane by its child id and gives it
    // its real size.
    RECT start{0, 0, 0, 0};
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, start, this, id, context))
        return nullptr; // the view deleted itself with its window
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    m_pViewActive = view;
    // Focus moves only when the frame is visible; InitialUpdateFrame passes FALSE, so choosing the
    // first view does not touch the focus.
    if (view && notify && view->m_hWnd && ::IsWindowVisible(m_hWnd))
        view->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument() const { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    if (!m_pViewActive) {
        // The cast gives null when the pane is not a view, such as a container window; the
        // document's first view is then taken instead.
        CView* first = dynamic_cast<CView*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
        if (!first && document && document->GetViewCount() > 0)
            first = document->GetView(0);
        SetActiveView(first, FALSE);
    }
    if (document) {
        // The views are filled before the frame is shown, so its first painting already has their
        // data.
        for (int i = 0; i < document->GetViewCount(); ++i)
            document->GetView(i)->OnInitialUpdate();
    }
    m_initialUpdateDone = TRUE;
    if (makeVisible)
        ActivateFrame(-1);
    OnUpdateFrameTitle(TRUE);
    RecalcLayout();
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (showCommand == -1) {
        // The start-up's show command is for the frame's first showing; a frame already
        // on the screen (a new document in it) keeps its size and its maximised state.
        if (::IsWindowVisible(m_hWnd))
            showCommand = ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
        else if (app && app->m_pMainWnd == this)
            showCommand = app->m_nCmdShow;
        else
            showCommand = SW_SHOW;
    }
    ::ShowWindow(m_hWnd, showCommand);
    // Paints at once instead of waiting for the message loop to reach WM_PAINT.
    if (showCommand != SW_HIDE)
        ::UpdateWindow(m_hWnd);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd || !m_addToTitle || !addToTitle)
        return;
    CDocument* document = GetActiveDocument();
    CString caption = m_strTitle;
    // Document "notes.txt" in a frame titled "Editor" gives "notes.txt - Editor"; with no
    // document, or an untitled one, the caption is "Editor" alone.
    if (document && !document->GetTitle().IsEmpty())
        caption = document->GetTitle() + L" - " + m_strTitle;
    SetWindowText(caption);
}

void CFrameWnd::RecalcLayout(BOOL notify)
{
    if (!m_hWnd)
        return;
    RECT area{};
    GetClientRect(&area);
    // Each bar takes its height from what the earlier ones left, so the order of m_bars is the
    // order from the edges inwards. In an 800 by 600 client area, a 28-pixel top bar and a
    // 20-pixel bottom bar leave the pane 552 pixels high, starting at y = 28. Hidden bars take no
    // room.
    for (CControlBar* bar : m_bars) {
        if (!bar->m_hWnd || !bar->IsWindowVisible())
            continue;
        // A bar that a rebar holds as a band is placed by the rebar.
        if (::GetParent(bar->m_hWnd) != m_hWnd)
            continue;
        int width = area.right - area.left;
        int height = bar->CalcHeight(width);
        if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
            bar->MoveWindow(area.left, area.bottom - height, width, height);
            area.bottom -= height;
        } else {
            bar->MoveWindow(area.left, area.top, width, height);
            area.top += height;
        }
    }
    // When the bars need more height than there is, the pane gets height 0 rather than a negative
    // one.
    if (area.bottom < area.top)
        area.bottom = area.top;
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    if (!bar)
        return;
    // Only edges that both the bar and the frame allow count. The bar keeps its present edge if it
    // is among them; otherwise top is preferred to bottom. With neither available, as before
    // EnableDocking, the alignment stays unchanged. The bar must already be in m_bars to be placed
    // by the layout below.
    DWORD edges = bar->GetDockStyle() & m_dwDockEdges;
    DWORD style = bar->GetBarStyle() & ~CBRS_ALIGN_ANY;
    if (!(bar->GetBarStyle() & edges & CBRS_ALIGN_ANY)) {
        if (edges & CBRS_ALIGN_TOP)
            style |= CBRS_ALIGN_TOP;
        else if (edges & CBRS_ALIGN_BOTTOM)
            style |= CBRS_ALIGN_BOTTOM;
        else
            style |= bar->GetBarStyle() & CBRS_ALIGN_ANY;
    } else {
        style |= bar->GetBarStyle() & CBRS_ALIGN_ANY;
    }
    bar->SetBarStyle(style);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->m_hWnd)
        return;
    // SW_SHOWNA shows the bar without activating it. With delay set, the caller must run
    // RecalcLayout itself, for instance once after changing several bars.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    if (!delay)
        RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    // Hidden bars are found too, which lets the View commands bring them back.
    for (CControlBar* bar : m_bars) {
        if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (!m_hWnd || !::IsWindowVisible(m_hWnd))
        return;
    // Iterates over a copy, so a handler that adds or removes bars cannot invalidate the loop's
    // iterators.
    std::vector<CControlBar*> bars = m_bars;
    for (CControlBar* bar : bars) {
        if (bar->m_hWnd && bar->IsWindowVisible())
            bar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, ui))
        return TRUE;
    if (OnOwnCmdMsg(id, code, ui))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, ui);
}

BOOL CFrameWnd::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    // The indicators have no command handler: they are only asked for their state, and one handler
    // serves all three by looking at the id.
    static const CommandEntry<CFrameWnd> commands[] = {
        {ID_VIEW_TOOLBAR, &CFrameWnd::OnViewToolbar, &CFrameWnd::OnUpdateViewToolbar},
        {ID_VIEW_STATUS_BAR, &CFrameWnd::OnViewStatusBar, &CFrameWnd::OnUpdateViewStatusBar},
        {ID_INDICATOR_CAPS, nullptr, &CFrameWnd::OnUpdateKeyIndicator},
        {ID_INDICATOR_NUM, nullptr, &CFrameWnd::OnUpdateKeyIndicator},
        {ID_INDICATOR_SCRL, nullptr, &CFrameWnd::OnUpdateKeyIndicator},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CWnd::OnOwnCmdMsg(id, code, ui);
}

void CFrameWnd::OnViewToolbar()
{
    if (CControlBar* bar = GetControlBar(AFX_IDW_TOOLBAR))
        ShowControlBar(bar, !bar->IsWindowVisible());
}

void CFrameWnd::OnViewStatusBar()
{
    if (CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR))
        ShowControlBar(bar, !bar->IsWindowVisible());
}

void CFrameWnd::OnUpdateViewToolbar(CCmdUI* ui)
{
    CControlBar* bar = GetControlBar(AFX_IDW_TOOLBAR);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsWindowVisible());
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* ui)
{
    CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsWindowVisible());
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui)
{
    // The low bit of GetKeyState is the toggle state (lock on), unlike the high bit, which says
    // that the key is held down.
    int key = ui->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : ui->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    ui->Enable((::GetKeyState(key) & 1) != 0);
}

namespace {

bool IsTextBox(HWND window)
{
    wchar_t kind[8] = {};
    // Seven characters fit beside the terminator, so a longer class name is cut to seven and fails
    // the length test of 4. A null window gives length 0 and is no text box.
    return ::GetClassNameW(window, kind, 8) == 4 && _wcsicmp(kind, L"Edit") == 0;
}

// The keys with which a text box edits its own text: copy, cut, paste, select all,
// delete, undo and redo. The same keys are accelerators of commands that work on other
// things (a list's row); in a text box they are the box's.
bool IsTextEditingKey(const MSG& msg)
{
    // WM_SYSKEYDOWN has to be let through because Alt+Backspace arrives as that message.
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || !IsTextBox(msg.hwnd))
        return false;
    bool control = ::GetKeyState(VK_CONTROL) < 0;
    bool shift = ::GetKeyState(VK_SHIFT) < 0;
    bool alt = ::GetKeyState(VK_MENU) < 0;
    switch (msg.wParam) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Y':
    // Excluding Alt also leaves out AltGr, which Windows reports as Ctrl+Alt.
    case 'Z': return control && !alt;
    // Ctrl+Insert copies and Shift+Insert pastes. Below, Delete counts with or without Shift
    // (Shift+Delete cuts), but Ctrl+Delete stays an accelerator; Backspace counts only with Alt,
    // as undo.
    case VK_INSERT: return (control || shift) && !alt;
    case VK_DELETE: return !control && !alt;
    case VK_BACK: return alt;
    default: return false;
    }
}

} // namespace

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_hAccelTable)
        return FALSE;
    // FALSE here means "not consumed": the key goes on to normal dispatch and reaches the text
    // box.
    if (IsTextEditingKey(*msg))
        return FALSE;
    return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg) != 0;
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu)
{
    if (systemMenu)
        return;
    // On failure the count is -1 and the loop does not run.
    int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        UINT id = ::GetMenuItemID(popup, i);
        // Separators (0) and sub-menus (-1) have no command.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_hMenu = popup;
        ui.DoUpdate(this, m_bAutoMenuEnable);
    }
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    // The document can refuse, for example over unsaved changes, and the frame then stays open.
    if (document && !document->CanCloseFrame(this))
        return;
    DestroyWindow();
}

void CFrameWnd::ShowPrompt(UINT id)
{
    auto* status = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
    if (!status)
        return;
    CString text;
    if (id == 0) {
        text = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    } else {
        text = AfxLoadString(id);
        // Command strings have the form "Save the file\nSave": the status bar shows the first
        // part, the tooltip in OnNotify the second.
        int newline = text.Find(L'\n');
        if (newline >= 0)
            text = text.Left(newline);
    }
    status->SetPaneText(0, text);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOW) {
        // A toolbar button's tooltip: the part after "\n" of its command's string.
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // With this flag idFrom is a window handle, not a command id, so there is no string to
        // look up.
        if (info->uFlags & TTF_IDISHWND)
            return FALSE;
        CString text = AfxLoadString(static_cast<UINT>(header->idFrom));
        int newline = text.Find(L'\n');
        text = newline >= 0 ? text.Mid(newline + 1) : CString();
        // Copied into the structure's own buffer, cut to fit, because the local CString is gone
        // when the tooltip reads the text.
        lstrcpynW(info->szText, text, static_cast<int>(sizeof(info->szText) / sizeof(info->szText[0])));
        info->lpszText = info->szText;
        *result = 0;
        return TRUE;
    }
    if (header->code == TBN_HOTITEMCHANGE) {
        auto* hot = reinterpret_cast<NMTBHOTITEM*>(lParam);
        CControlBar* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(header->hwndFrom));
        // Only bars with CBRS_FLYBY show prompts while the mouse moves over them; leaving the
        // buttons brings back the idle message.
        if (bar && (bar->GetBarStyle() & CBRS_FLYBY))
            ShowPrompt((hot->dwFlags & HICF_LEAVING) ? 0 : static_cast<UINT>(hot->idNew));
        return FALSE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // A minimised frame has no useful client area, so the layout is kept until it is restored.
        if (wParam != SIZE_MINIMIZED)
            RecalcLayout();
        return Default();
    case WM_SETFOCUS:
        if (m_pViewActive && m_pViewActive->m_hWnd)
            m_pViewActive->SetFocus();
        else
            Default();
        return 0;
    case WM_INITMENUPOPUP: OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_MENUSELECT: {
        UINT flags = HIWORD(wParam);
        // This pair of values means that the menu has closed. For a sub-menu the low word of
        // wParam is an index, not a command id, so those entries leave the prompt alone.
        if (flags == 0xFFFF && lParam == 0)
            ShowPrompt(0);
        else if (!(flags & (MF_POPUP | MF_SEPARATOR)))
            ShowPrompt(LOWORD(wParam));
        return 0;
    }
    case WM_CLOSE: OnClose(); return 0;
    // Child windows are destroyed after their parent's WM_DESTROY and views delete themselves with
    // their windows, so the pointer must be dropped now.
    case WM_DESTROY: m_pViewActive = nullptr; return Default();
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Losing the main window ends the message loop. The deletion comes last, since no member
        // may be touched after it.
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    delete this;
}

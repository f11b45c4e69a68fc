// The view itself: construction, initial update, layout, the divider drag, the
// bitmap buttons and their tooltips, the Ctrl+F key and the command table.
#include "TallowinView.h"

#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CWinApp.h"
#include "ExceptionGuard.h"
#include "PooledInstance.h"
#include "Report.h"
#include "SaftyMode.h"
#include "ScreenScale.h"
#include "StockIds.h"
#include "resource.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <objbase.h>
#include <shlwapi.h>

namespace {
// The application's one comparison view (the only view of its only document).
CTallowinView* g_view = nullptr;

// Moves a control of the form unless it is already there. Layout runs at every paint,
// and a drop-down combo box keeps the height of its field whatever it is given: moving
// it again would change it again and ask for another paint, without end.
void Place(CWnd& control, int x, int y, int width, int height, bool keepsOwnHeight = false)
{
    if (!control.m_hWnd)
        return;
    RECT now{};
    control.GetWindowRect(&now);
    ::MapWindowPoints(nullptr, ::GetParent(control.m_hWnd), reinterpret_cast<POINT*>(&now), 2);
    bool same = now.left == x && now.top == y && now.right - now.left == width &&
                (keepsOwnHeight || now.bottom - now.top == height);
    // What a control showed where it was is not taken along: a button laid out first
    // in a view still too narrow for it was never painted there, and moved with its
    // old pixels it stayed blank at its new place until something painted it again.
    if (!same)
        ::SetWindowPos(control.m_hWnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}
} // namespace

// The first view built becomes the one GetView returns; a later one does not displace it.
CTallowinView::CTallowinView() : CFormView(IDD)
{
    if (!g_view)
        g_view = this;
}

// The pool was initialized with this view, so it is destroyed in the body, while the view's
// members still exist. The global pointer is cleared only by the view that holds it, so destroying
// another view leaves GetView's answer as it was.
CTallowinView::~CTallowinView()
{
    PooledInstance::Destroy();
    delete m_pSaftyMode;
    if (g_view == this)
        g_view = nullptr;
}

// Null before the view is constructed and after it is destroyed, so callers have to allow for
// that. The view stays owned by its creator.
CTallowinView* CTallowinView::GetView() { return g_view; }

void CTallowinView::DoDataExchange(CDataExchange* dx)
{
    // Each DDX_Control ties a member to the form's control of that ID. The layout, the buttons and
    // the initial update all work through these members, so a control missing here would have no
    // window for them to use.
    CFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_LEFT_LIST, m_LeftListCtrl);
    DDX_Control(dx, IDC_RIGHT_LIST, m_RightListCtrl);
    DDX_Control(dx, IDC_LEFT_PATH, m_LeftCombo);
    DDX_Control(dx, IDC_RIGHT_PATH, m_RightCombo);
    DDX_Control(dx, IDC_LOAD_LEFT, m_LoadLeftButton);
    DDX_Control(dx, IDC_SAVE_LEFT, m_SaveLeftButton);
    DDX_Control(dx, IDC_LOAD_RIGHT, m_LoadRightButton);
    DDX_Control(dx, IDC_SAVE_RIGHT, m_SaveRightButton);
}

void CTallowinView::OnInitialUpdate()
{
    TW_GUARDED("CTallowinView::OnInitialUpdate()")
    {
        // The base runs first, because the steps below already use the windows of the combo boxes
        // and lists.
        CFormView::OnInitialUpdate();
        if (CFrameWnd* frame = GetParentFrame())
            frame->RecalcLayout();

        ::CoInitialize(nullptr);
        AfxOleInit();

        // SHAutoComplete needs COM initialized on the calling thread, so this follows the two
        // calls above. It works on the edit field inside each combo box; a box without one is
        // skipped.
        for (AdvancedCombo* combo : {&m_LeftCombo, &m_RightCombo}) {
            if (HWND edit = combo->GetEditHandle())
                ::SHAutoComplete(edit, SHACF_FILESYSTEM);
        }

        // A new document runs the initial update again on the same lists: they keep
        // their one column.
        for (ListCtrlEx* list : {&m_LeftListCtrl, &m_RightListCtrl}) {
            if (Header_GetItemCount(list->GetHeaderCtrl()) == 0)
                list->InsertColumn(0, L"", LVCFMT_LEFT, 0);
            // The flags are added to those the list already has, so styles set before a repeated
            // initial update are kept.
            list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
        }

        // 1 stands for left and 2 for right, the same numbers that VertSynchro is given when a
        // difference is revealed.
        m_LeftListCtrl.m_nSide = 1;
        m_RightListCtrl.m_nSide = 2;
        m_LeftCombo.m_pView = this;
        m_RightCombo.m_pView = this;
        // Listings dropped on either side load there.
        ::DragAcceptFiles(m_hWnd, TRUE);

        // GetInstance may give null, and the view then goes on without the pool. The destructor's
        // Destroy is the counterpart of this step.
        if (PooledInstance* pool = PooledInstance::GetInstance())
            pool->Initialize(this);

        // Every start (and every new document) begins with the default safety
        // settings and a fresh backup of the environment.
        delete m_pSaftyMode;
        m_pSaftyMode = new (std::nothrow) SaftyMode();
        // The nothrow allocation has already put null in the member, so OnLoadSafeModeDlg finds
        // null and not the object just deleted. No backup is made in this case.
        if (!m_pSaftyMode) {
            TW_REPORT("Failed to allocate memory", "Failed to allocate memory for Safty mode object");
            return;
        }
        m_pSaftyMode->BackupVariables();
    };
}

// --- layout

namespace {

// The room each list keeps beside the divider for its path box's end and its
// buttons, as far as the window is wide enough for both (at 96 dots per inch).
const int kDividerEdge = 120;

int ClampedDivider(int width, int x)
{
    const int edge = std::min(ScaledForScreen(kDividerEdge), std::max(width, 0) / 2);
    return std::max(edge, std::min(x, width - edge));
}

} // namespace

void CTallowinView::Layout()
{
    RECT client{};
    GetClientRect(&client);
    const int T = client.top;
    const int W = client.right - client.left;
    const int H = client.bottom - client.top;
    const int D = ClampedDivider(W, static_cast<int>(std::lround(m_dDividerShare * W)));
    m_nDividerPos = D;
    // The Load and Save buttons, drawn for 96 dots per inch, grow with the scale as
    // their pictures do.
    const int button = ScaledForScreen(28);
    const int buttonHeight = ScaledForScreen(22);
    const int gap = ScaledForScreen(1);

    Place(m_LeftCombo, 0, T, D - 2 * button - 19 * gap, 5, true);
    Place(m_RightCombo, D + 2, T, W - D - 2 * button - 9 * gap, 5, true);

    // The lists start 24 pixels down (at 96 dots per inch), below the path boxes and
    // the buttons. A larger font makes the path boxes taller than that: the lists
    // then start below them, and end where they would.
    RECT field{};
    m_LeftCombo.GetWindowRect(&field);
    const int top =
        std::max(std::max(ScaledForScreen(24), buttonHeight + 2), static_cast<int>(field.bottom - field.top) + 2);
    if (CWnd* divider = GetDlgItem(-1))
        Place(*divider, D, T + top, 5, H);
    Place(m_LeftListCtrl, 0, T + top, D, H - 20 - (top - 24));
    Place(m_RightListCtrl, D + 2, T + top, W - D - 2, H - 20 - (top - 24));

    RECT combo{};
    m_RightCombo.GetClientRect(&combo);
    const int wR = combo.right - combo.left;

    Place(m_LoadLeftButton, D - 2 * button - 16 * gap, T, button, buttonHeight);
    Place(m_SaveLeftButton, D - button - 15 * gap, T, button, buttonHeight);
    Place(m_LoadRightButton, D + wR + 5 * gap, T, button, buttonHeight);
    Place(m_SaveRightButton, D + wR + button + 6 * gap, T, button, buttonHeight);

    if (m_bFirstLayout) {
        m_bFirstLayout = false;
        DrawBitmapButton();
        SetToolTipsToButton();
    }
}

void CTallowinView::OnDraw(CDC* dc)
{
    TW_GUARDED("CTallowinView::OnDraw()")
    {
        // The flag is off from button down to button up, so the paints during a drag leave the
        // controls where they are.
        if (m_bLayout)
            Layout();
    };
}

void CTallowinView::DrawBitmapButton()
{
    TW_GUARDED("CTallowinView::DrawBitmapButton()")
    {
        m_LoadBitmap.LoadBitmapForScreen(IDB_LOAD_BUTTON);
        m_SaveBitmap.LoadBitmapForScreen(IDB_SAVE_BUTTON);
        struct {
            CButton& button;
            int id;
            HBITMAP bitmap;
        } buttons[] = {
            {m_LoadLeftButton, IDC_LOAD_LEFT, m_LoadBitmap},
            {m_SaveLeftButton, IDC_SAVE_LEFT, m_SaveBitmap},
            {m_LoadRightButton, IDC_LOAD_RIGHT, m_LoadBitmap},
            {m_SaveRightButton, IDC_SAVE_RIGHT, m_SaveBitmap},
        };
        for (auto& entry : buttons) {
            if (!entry.button.m_hWnd)
                entry.button.SubclassDlgItem(entry.id, this);
            entry.button.ModifyStyle(0, BS_BITMAP);
            entry.button.SetBitmap(entry.bitmap);
        }
    };
}

void CTallowinView::SetToolTipsToButton()
{
    TW_GUARDED("CTallowinView::SetToolTipsToButton()")
    {
        // The tooltip window is created once. If that fails, the buttons simply have no tips.
        if (!m_ButtonToolTip.m_hWnd && !m_ButtonToolTip.Create(this))
            return;
        m_ButtonToolTip.AddTool(&m_LoadLeftButton, L"Load file on left side");
        m_ButtonToolTip.AddTool(&m_SaveLeftButton, L"Save All from left side");
        m_ButtonToolTip.AddTool(&m_LoadRightButton, L"Load file on right side");
        m_ButtonToolTip.AddTool(&m_SaveRightButton, L"Save All from right side");
        m_ButtonToolTip.Activate(TRUE);
    };
}

// --- the divider drag

void CTallowinView::OnLButtonDown(UINT flags, POINT point)
{
    TW_GUARDED("CTallowinView::OnLButtonDown()")
    {
        // With the capture, moves and the release reach this view even when the pointer leaves it,
        // so the drag gets its end in OnLButtonUp.
        SetCapture();
        ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_DIVIDER_CURSOR)));
        // Paints no longer lay out the controls until OnLButtonUp sets this again.
        m_bLayout = false;
        Default();
    };
}

void CTallowinView::OnMouseMove(UINT flags, POINT point)
{
    TW_GUARDED("CTallowinView::OnMouseMove()")
    {
        RECT divider{};
        if (CWnd* bar = GetDlgItem(-1))
            bar->GetClientRect(&divider);
        // The top 24 pixels hold the path boxes and buttons, so the sizing cursor and the drag
        // work only below them.
        if (point.y > 24) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
            // This is an exact comparison: with Ctrl or Shift also held the flags hold more than
            // MK_LBUTTON, and the divider does not follow.
            if (flags == MK_LBUTTON) {
                ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_DIVIDER_CURSOR)));
                // Only the position is recorded. The lists, boxes and buttons move to it at the
                // first paint after the release.
                m_nDividerPos = point.x;
                InvalidateRect(&divider);
            }
        }
        Default();
    };
}

void CTallowinView::OnLButtonUp(UINT flags, POINT point)
{
    TW_GUARDED("CTallowinView::OnLButtonUp()")
    {
        ::ReleaseCapture();
        // The divider keeps the share of the width it was dragged to.
        RECT client{};
        GetClientRect(&client);
        if (client.right > 0)
            m_dDividerShare = static_cast<double>(ClampedDivider(client.right, m_nDividerPos)) / client.right;
        Invalidate(TRUE);
        m_bLayout = true;
        Default();
    };
}

BOOL CTallowinView::PreTranslateMessage(MSG* msg)
{
    return TW_GUARDED("CTallowinView::PreTranslateMessage()")
    {
        m_ButtonToolTip.RelayEvent(msg);
        if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && OnListKey(*msg))
            return TRUE;
        if (msg->message == WM_KEYDOWN && msg->wParam == 'F' && ::GetKeyState(VK_CONTROL) < 0) {
            ShowReady();
            OnFind();
            // The key is Find's alone. Translated after the dialog, when Ctrl is already
            // up, it would reach the control with the focus as the letter "f": a list's
            // type-ahead would select the first row starting with it, a path box would
            // type it.
            return TRUE;
        }
        return CFormView::PreTranslateMessage(msg);
    };
}

LRESULT CTallowinView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), point); return 0;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), point); return 0;
    case WM_CONTEXTMENU:
        // The lists' own menu; the rest of the view has the frame's.
        if (reinterpret_cast<HWND>(wParam) == m_LeftListCtrl.m_hWnd ||
            reinterpret_cast<HWND>(wParam) == m_RightListCtrl.m_hWnd) {
            OnListContextMenu(reinterpret_cast<HWND>(wParam), point);
            return 0;
        }
        return CFormView::WindowProc(message, wParam, lParam);
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_NOTIFY: {
        // A list that gets the focus is the side the user is in.
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // Nothing here follows a row's change of state; a find that selects 100,000
        // rows hears of each, so they are let go at once.
        if (header &&
            (header->code == static_cast<UINT>(LVN_ITEMCHANGED) ||
             header->code == static_cast<UINT>(LVN_ITEMCHANGING)) &&
            (header->hwndFrom == m_LeftListCtrl.m_hWnd || header->hwndFrom == m_RightListCtrl.m_hWnd))
            return 0;
        if (header && header->code == static_cast<UINT>(NM_SETFOCUS)) {
            if (header->hwndFrom == m_LeftListCtrl.m_hWnd)
                m_nLastListSide = 0;
            else if (header->hwndFrom == m_RightListCtrl.m_hWnd)
                m_nLastListSide = 1;
        }
        return CFormView::WindowProc(message, wParam, lParam);
    }
    default: return CFormView::WindowProc(message, wParam, lParam);
    }
}

void CTallowinView::ShowReady()
{
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CStatusBar* status = frame ? dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
    if (status && status->m_hWnd)
        status->SetPaneText(0, AfxLoadString(AFX_IDS_IDLEMESSAGE));
}

BOOL CTallowinView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The view's own buttons (Load, Save) start a command as the menu's items do.
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED)
        ShowReady();
    return CFormView::OnCommand(wParam, lParam);
}

INT_PTR CTallowinView::AskSide()
{
    if (m_nLastListSide == 0 || m_nLastListSide == 1)
        m_FileOpenDlg.m_nSide = m_nLastListSide;
    return m_FileOpenDlg.DoModal();
}

// --- commands

BOOL CTallowinView::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    using V = CTallowinView;
    static const CommandEntry<V> commands[] = {
        {ID_TOOL_SAVE, &V::OnSave, &V::OnUpdateSave},
        {ID_TOOL_OPEN, &V::OnOpen, &V::OnUpdateOpen},
        {ID_TOOL_CUT, &V::OnCut, &V::OnUpdateCut},
        {ID_TOOL_DELETE_SELECTED, &V::OnDeleteSelectedItem, &V::OnUpdateDeleteSelectedItem},
        {ID_TOOL_DELETE_ALL, &V::OnDeleteAll, &V::OnUpdateDeleteAll},
        {ID_TOOL_NEXT_DIFF, &V::OnDownArrow, &V::OnUpdateDownArrow},
        {ID_TOOL_PREV_DIFF, &V::OnUpArrow, &V::OnUpdateUpArrow},
        {ID_TOOL_FIND, &V::OnFind, &V::OnUpdateFind},
        {ID_TOOL_COPY_TO_RIGHT, &V::OnRightArrow, &V::OnUpdateRightArrow},
        {ID_TOOL_SWAP_SIDE, &V::OnSwapSide, &V::OnUpdateSwapSide},
        {ID_TOOL_REFRESH, &V::OnRefresh, &V::OnUpdateRefresh},
        {ID_TOOL_MOVE_UP, &V::OnCurvedRightArrow, &V::OnUpdateCurvedRightArrow},
        {ID_TOOL_MOVE_DOWN, &V::OnCurvedLeft, &V::OnUpdateCurvedLeft},
        {ID_TOOL_COPY_TO_LEFT, &V::OnCopyToLeft, nullptr},
        {ID_TOOL_KEY_ONLY, &V::OnListEnvVar, &V::OnUpdateListEnvVar},
        {ID_TOOL_VALUE_ONLY, &V::OnListEnvVarVal, &V::OnUpdateEnvVarValue},
        {ID_TOOL_SAFE_MODE, &V::OnSafeMode, &V::OnUpdateSafeMode},
        {ID_TOOL_PATH_EDITOR, &V::OnPathEditor, &V::OnUpdatePathEdit},
        {ID_FILE_OPEN, &V::OnOpenFileMenu, nullptr},
        {IDC_LOAD_LEFT, &V::OnBnClickedLoadleft, nullptr},
        {IDC_LOAD_RIGHT, &V::OnBnClickedLoadright, nullptr},
        {IDC_SAVE_LEFT, &V::OnBnClickedSaveleft, nullptr},
        {IDC_SAVE_RIGHT, &V::OnBnClickedSaveright, nullptr},
        {IDC_FILTER_SEARCH, &V::OnFilter, nullptr},
        {ID_FILE_COMPARE_INFO, &V::OnCompareInfo, nullptr},
        {ID_FILE_EMPTY_CLIPBOARD, &V::OnEmptyClipboard, nullptr},
        {ID_EDIT_CUT, &V::OnEditCut, nullptr},
        {ID_EDIT_COPY, &V::OnEditCopy, nullptr},
        {ID_EDIT_COPY_TO_RIGHT, &V::OnEditCopyRight, nullptr},
        {ID_EDIT_COPY_TO_LEFT, &V::OnEditCopyToLeft, nullptr},
        {ID_EDIT_DELETE_SELECTED, &V::OnEditDeleteSelItem, nullptr},
        {ID_EDIT_DELETE_ALL, &V::OnEditDeleteAll, nullptr},
        {ID_EDIT_SELECT_ALL, &V::OnSelectAll, nullptr},
        {ID_SEARCH_NEXT, &V::OnSearchNext, nullptr},
        {ID_SEARCH_PREV, &V::OnSearchPrev, nullptr},
        {ID_SEARCH_FIND, &V::OnSearchMain, nullptr},
        {ID_OPTION_SWAP, &V::OnOptionSwap, nullptr},
        {ID_OPTION_REFRESH, &V::OnOptionRefresh, nullptr},
        {ID_OPTION_LIST_KEY, &V::OnOptionListEnvVar, nullptr},
        {ID_OPTION_LIST_VALUE, &V::OnOptionVarVal, nullptr},
        {ID_COLOR_SAME, &V::OnSameRowColor, nullptr},
        {ID_COLOR_DIFFERENT, &V::OnDifferentColor, nullptr},
        {ID_COLOR_NEW, &V::OnNewRowColor, nullptr},
        {ID_STYLE_GRID_LINES, &V::OnGridLines, &V::OnUpdateGridLine},
        {ID_STYLE_TRANSPARENCY, &V::OnTransparencySettigs, nullptr},
        {ID_STYLE_ALWAYS_ON_TOP, &V::OnAlwaysTop, &V::OnUpdateAlwaysOnTop},
        {ID_OPTION_EXECUTE_BRISQUET, &V::OnExecuteBrisquet, nullptr},
        {ID_FILE_SAVE_LEFT_SELECTED, &V::OnSaveLeftSelected, nullptr},
        {ID_FILE_SAVE_RIGHT_SELECTED, &V::OnSaveRightSelected, nullptr},
        {ID_SAFE_MODE_SETTING, &V::OnSaftyModeSetting, nullptr},
        {ID_OPTION_ADD_NEW, &V::OnOptionAddNew, nullptr},
        {ID_EDIT_COMPARE_ENTRIES, &V::OnEditCompareEntries, nullptr},
        {ID_FILE_SAVE_REPORT, &V::OnSaveComparisonReport, nullptr},
        {ID_VIEW_DIFFERENCES_ONLY, &V::OnDifferencesOnly, &V::OnUpdateDifferencesOnly},
        {ID_SEARCH_FIND_AGAIN, &V::OnSearchFindAgain, nullptr},
        {ID_FILE_LOAD_PROCESS_ENV, &V::OnLoadProcessEnvironment, nullptr},
        {ID_FILE_LOAD_USER_ENV, &V::OnLoadUserEnvironment, nullptr},
        {ID_FILE_LOAD_SYSTEM_ENV, &V::OnLoadSystemEnvironment, nullptr},
        {ID_FILE_RESTORE_SNAPSHOT, &V::OnRestoreRegistrySnapshot, nullptr},
        {ID_EDIT_UNDO, &V::OnEditUndo, &V::OnUpdateEditUndo},
        {ID_EDIT_REDO, &V::OnEditRedo, &V::OnUpdateEditRedo},
        {ID_FILE_RESTORE_REGISTRY, &V::OnRestoreRegistry, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CFormView::OnOwnCmdMsg(id, code, ui);
}

// The menu's Open and the toolbar's Open run the same operation.
void CTallowinView::OnOpenFileMenu()
{
    TW_GUARDED("CTallowinView::OnOpenFileMenu()") { OnOpen(); };
}

void CTallowinView::OnBnClickedLoadleft()
{
    TW_GUARDED("CTallowinView::OnBnClickedLoadleft()") { LoadFileOnLeftSide(); };
}

void CTallowinView::OnBnClickedLoadright()
{
    TW_GUARDED("CTallowinView::OnBnClickedLoadright()") { LoadFileOnRightSide(); };
}

// The toolbar's commands run their operations; those of saving, the safety mode and
// the Path editor are in TallowinViewSave.cpp.
void CTallowinView::OnCut()
{
    TW_GUARDED("CTallowinView::OnCut()") { CutSelectedItem(); };
}
void CTallowinView::OnDeleteSelectedItem()
{
    TW_GUARDED("CTallowinView::OnDeleteSelectedItem()") { DeleteSelectedItem(); };
}
void CTallowinView::OnDeleteAll()
{
    TW_GUARDED("CTallowinView::OnDeleteAll()") { DeleteAllItem(); };
}
// The result is not needed: SelectNextDiffItem reports by itself why no row was found.
void CTallowinView::OnDownArrow()
{
    TW_GUARDED("CTallowinView::OnDownArrow()") { SelectNextDiffItem(); };
}
void CTallowinView::OnUpArrow()
{
    TW_GUARDED("CTallowinView::OnUpArrow()") { SelectPrevDiffItem(); };
}
void CTallowinView::OnRightArrow()
{
    TW_GUARDED("CTallowinView::OnRightArrow()") { CopyToRight(); };
}
void CTallowinView::OnSwapSide()
{
    TW_GUARDED("CTallowinView::OnSwapSide()") { SwapFiles(); };
}
void CTallowinView::OnRefresh()
{
    TW_GUARDED("CTallowinView::OnRefresh()") { RefreshFiles(); };
}
// The table binds this to ID_TOOL_MOVE_UP; the name does not tell the direction.
void CTallowinView::OnCurvedRightArrow()
{
    TW_GUARDED("CTallowinView::OnCurvedRightArrow()") { OnMoveToUp(); };
}
// The counterpart, bound to ID_TOOL_MOVE_DOWN.
void CTallowinView::OnCurvedLeft()
{
    TW_GUARDED("CTallowinView::OnCurvedLeft()") { OnMoveToDown(); };
}
void CTallowinView::OnCopyToLeft()
{
    TW_GUARDED("CTallowinView::OnCopyToLeft()") { CopyToLeft(); };
}
// The menu's OnOptionListEnvVar also comes through here. When the values are showing, ListEnvKey
// rebuilds the rows from the record lists.
void CTallowinView::OnListEnvVar()
{
    TW_GUARDED("CTallowinView::OnListEnvVar()") { ListEnvKey(); };
}
void CTallowinView::OnListEnvVarVal()
{
    TW_GUARDED("CTallowinView::OnListEnvVarVal()") { ListEnvKeyVal(); };
}

// Every command of the view is always available; refusals are reported when it runs.
void CTallowinView::OnUpdateSave(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateOpen(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateCut(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateDeleteSelectedItem(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateDeleteAll(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateDownArrow(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateUpArrow(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateFind(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateRightArrow(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateSwapSide(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateRefresh(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateCurvedRightArrow(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateCurvedLeft(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateListEnvVar(CCmdUI* ui) { ui->Enable(TRUE); }
// Paired in the table with OnListEnvVarVal, despite the different ending of the name.
void CTallowinView::OnUpdateEnvVarValue(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdateSafeMode(CCmdUI* ui) { ui->Enable(TRUE); }
void CTallowinView::OnUpdatePathEdit(CCmdUI* ui) { ui->Enable(TRUE); }

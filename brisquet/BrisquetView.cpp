/*
 * Shows queued texts as balloons on a notification-area icon and runs that icon's menu.
 * QueueNotification stores a text and posts a message; WindowProc passes it to OnShowNotification,
 * which takes one text off the queue, so the caller does not wait for the shell. OnInitialUpdate
 * adds the icon that later calls modify or delete, and FillIconData prepares the data for all
 * three. Menu choices come back as commands through OnOwnCmdMsg.
 */
#include "BrisquetView.h"

#include "AboutDlg.h"
#include "BrisquetDoc.h"
#include "CMenu.h"
#include "StockIds.h"
#include "TrayIcon.h"
#include "resource.h"

#include <cwchar>

CBrisquetDoc* CBrisquetView::GetDocument() const { return static_cast<CBrisquetDoc*>(CView::GetDocument()); }

CString CBrisquetView::ShortenForBalloon(const wchar_t* text)
{
    CString whole(text);
    if (whole.GetLength() <= kMaxBalloonText)
        return whole;
    // Three places go to the dots: 300 characters become 252 plus "...", 255 in all. If the 252nd
    // is the first half of a surrogate pair it goes too, leaving 254.
    int keep = kMaxBalloonText - 3;
    if (IS_HIGH_SURROGATE(whole.GetAt(keep - 1)))
        --keep;
    return whole.Left(keep) + L"...";
}

void CBrisquetView::FillIconData(NOTIFYICONDATAW& data, const wchar_t* balloonText) const
{
    // Fields not set below reach the shell as zero.
    data = NOTIFYICONDATAW{};
    data.cbSize = sizeof(NOTIFYICONDATAW);
    data.hWnd = m_hWnd;
    data.uID = kIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    // With LR_SHARED the system owns the icon, so loading it on each call leaves nothing to
    // destroy.
    data.hIcon =
        static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_BRISQUET), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    lstrcpynW(data.szTip, L"watching...", ARRAYSIZE(data.szTip));
    lstrcpynW(data.szInfoTitle, L"Information", ARRAYSIZE(data.szInfoTitle));
    CString shown = ShortenForBalloon(balloonText);
    lstrcpynW(data.szInfo, shown, ARRAYSIZE(data.szInfo));
    data.dwInfoFlags = NIIF_USER;
}

void CBrisquetView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    NOTIFYICONDATAW data;
    FillIconData(data, L"Start to watching...");
    NotifyIcon(NIM_ADD, &data);
}

bool CBrisquetView::QueueNotification(const CString& text)
{
    // Stored before the post so that the message has a text to find; when the post fails, pop_back
    // undoes exactly this push.
    m_pending.push_back(text);
    if (PostMessage(WM_SHOW_NOTIFICATION))
        return true;
    m_pending.pop_back();
    return false;
}

LRESULT CBrisquetView::OnShowNotification(WPARAM, LPARAM)
{
    // A message posted from outside takes a text early, so the message meant for that text can
    // find the queue empty.
    if (m_pending.empty())
        return 0;
    CString text = m_pending.front();
    m_pending.pop_front();
    NOTIFYICONDATAW data;
    FillIconData(data, text);
    NotifyIcon(NIM_MODIFY, &data);
    return 1;
}

LRESULT CBrisquetView::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    if (lParam != WM_CONTEXTMENU && lParam != WM_RBUTTONDOWN)
        return 1;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 1;
    menu.AppendMenu(MF_STRING, ID_APP_ABOUT, L"About..");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, L"Exit");
    // Without the foreground the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(m_hWnd);
    // Without TPM_RETURNCMD the choice is not returned here but sent to this window as a command.
    menu.TrackPopupMenu(TPM_LEFTBUTTON, cursor.x, cursor.y, this);
    return 1;
}

void CBrisquetView::OnTrayExit()
{
    // The shell knows the icon by window and id, so it is deleted while this window still exists,
    // before the close.
    NOTIFYICONDATAW data;
    FillIconData(data, L"");
    NotifyIcon(NIM_DELETE, &data);
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_CLOSE);
}

void CBrisquetView::OnTrayAbout()
{
    CAboutDlg about;
    about.DoModal();
}

BOOL CBrisquetView::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<CBrisquetView> commands[] = {
        {ID_APP_EXIT, &CBrisquetView::OnTrayExit, nullptr},
        {ID_APP_ABOUT, &CBrisquetView::OnTrayAbout, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CView::OnOwnCmdMsg(id, code, ui);
}

LRESULT CBrisquetView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SHOW_NOTIFICATION: return OnShowNotification(wParam, lParam);
    case WM_TRAY_NOTIFY: return OnTrayNotify(wParam, lParam);
    default: return CView::WindowProc(message, wParam, lParam);
    }
}

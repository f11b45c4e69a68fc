// CBrisquetView: draws nothing; owns the notification-area icon (the view's window,
// icon id 1) and shows each text it receives in the icon's balloon.
#pragma once

#include "BrisquetMessages.h"
#include "CView.h"

#include <shellapi.h>

#include <deque>

class CBrisquetDoc;

class CBrisquetView : public CView {
public:
    static const UINT kIconId = 1;
    // The balloon text field holds 255 characters and its terminator.
    static const int kMaxBalloonText = 255;

    CBrisquetDoc* GetDocument() const;

    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

    // Queues text and posts WM_SHOW_NOTIFICATION for it; false (nothing queued) when
    // the post fails.
    bool QueueNotification(const CString& text);
    // Shows the oldest queued text in the balloon; 1, or 0 when none is queued.
    LRESULT OnShowNotification(WPARAM wParam, LPARAM lParam);
    // The icon's menu on a right click; returns 1.
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    // "Exit": removes the icon, then closes the main window.
    void OnTrayExit();
    // "About..": the About box.
    void OnTrayAbout();

    // A text fit for the balloon: unchanged up to 255 characters, else its first 252
    // characters (251 when a surrogate pair would be split) and "...".
    static CString ShortenForBalloon(const wchar_t* text);

protected:
    // The icon data: this window, icon 1, callback, icon 130, tip, title, the balloon
    // text and the user icon in the balloon.
    void FillIconData(NOTIFYICONDATAW& data, const wchar_t* balloonText) const;

private:
    // Texts received and not shown yet, oldest first.
    std::deque<CString> m_pending;
};

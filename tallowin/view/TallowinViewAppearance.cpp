// The view's option commands: the text colours of the row states, grid lines, the main
// window's opacity and topmost state (applied by the frame), bringing up the
// notifier, and the counts of the last comparison.
#include "TallowinView.h"

#include "CColorDialog.h"
#include "CFileDialog.h"
#include "CWinApp.h"
#include "ErrorNotifier.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "ModulePath.h"
#include "Report.h"
#include "TallowinMessages.h"

#include <shellapi.h>

namespace {

// Asks the shell to open path, shown normally; true when it did. A failure is ours to
// tell the user about, so the shell shows no error box of its own.
bool ShellOpen(const CString& path)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

} // namespace

// --- row colours

void CTallowinView::ChooseRowColor(COLORREF ListCtrlEx::*colour)
{
    CColorDialog dialog;
    if (dialog.DoModal() != IDOK)
        return;
    m_LeftListCtrl.*colour = dialog.GetColor();
    m_RightListCtrl.*colour = dialog.GetColor();
    // With a list empty the colour shows at the next drawing.
    if (!m_LeftListCtrl.Store().Rows().empty() && !m_RightListCtrl.Store().Rows().empty()) {
        m_LeftListCtrl.Invalidate(TRUE);
        m_RightListCtrl.Invalidate(TRUE);
    }
}

void CTallowinView::OnSameRowColor()
{
    TW_GUARDED("CTallowinView::OnSameRowColor()") { ChooseRowColor(&ListCtrlEx::m_SameColor); };
}

void CTallowinView::OnDifferentColor()
{
    TW_GUARDED("CTallowinView::OnDifferentColor()") { ChooseRowColor(&ListCtrlEx::m_DiffColor); };
}

void CTallowinView::OnNewRowColor()
{
    TW_GUARDED("CTallowinView::OnNewRowColor()") { ChooseRowColor(&ListCtrlEx::m_NewColor); };
}

// --- styles

void CTallowinView::OnGridLines()
{
    TW_GUARDED("CTallowinView::OnGridLines()")
    {
        m_bGridLines = !m_bGridLines;
        DWORD styles = LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT;
        if (m_bGridLines)
            styles |= LVS_EX_GRIDLINES;
        m_LeftListCtrl.SetExtendedStyle(styles);
        m_RightListCtrl.SetExtendedStyle(styles);
    };
}

void CTallowinView::OnUpdateGridLine(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_bGridLines ? 1 : 0);
}

void CTallowinView::OnTransparencySettigs()
{
    TW_GUARDED("CTallowinView::OnTransparencySettigs()") { m_TransparencyDlg.DoModal(); };
}

void CTallowinView::OnAlwaysTop()
{
    TW_GUARDED("CTallowinView::OnAlwaysTop()")
    {
        m_bAlwaysOnTop = !m_bAlwaysOnTop;
        if (HWND main = MainWindow())
            ::SendMessageW(main, WM_HANDLE_TOPMOST, 0, m_bAlwaysOnTop ? 1 : 0);
    };
}

void CTallowinView::OnUpdateAlwaysOnTop(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_bAlwaysOnTop ? 1 : 0);
}

// --- the notifier

void CTallowinView::OnExecuteBrisquet()
{
    TW_GUARDED("CTallowinView::OnExecuteBrisquet()")
    {
        if (::FindWindowW(nullptr, L"Brisquet")) {
            ErrorNotifier::NotifyError(L"Hey iam here...");
            return;
        }
        CString program = GetModulePath();
        int slash = program.ReverseFind(L'\\');
        if (slash < 0)
            return;
        // The shell finds Brisquet.exe from the bare name, as the Run box does.
        if (ShellOpen(program.Left(slash) + L"\\Brisquet"))
            return;

        if (AfxMessageBox(L"Do you want browse application?", MB_ICONQUESTION | MB_YESNO) != IDYES)
            return;
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr);
        if (dialog.DoModal() != IDOK)
            return;
        CString chosen = dialog.GetPathName();
        CString name = chosen.Mid(chosen.ReverseFind(L'\\') + 1);
        if (name != L"Brisquet.exe") {
            AfxMessageBox(L"Sorry. Selected application is not Brisquet");
            TW_LOG("Sorry. Selected application is not Brisquet - %s, Line num - %d");
            return;
        }
        ShellOpen(chosen);
    };
}

// --- Compare Info

void CTallowinView::OnCompareInfo()
{
    TW_GUARDED("CTallowinView::OnCompareInfo()") { ShowCompareInfo(); };
}

void CTallowinView::ShowCompareInfo()
{
    TW_GUARDED("CTallowinView::ShowCompareInfo()") { m_CompareInfo.DoModal(); };
}

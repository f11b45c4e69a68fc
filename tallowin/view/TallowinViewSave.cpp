// Saving a side, its selected row, the safety settings, the Path editor and the
// new-variable dialog, as the view's commands. The saves themselves are SaveSide's,
// working on this view's members.
#include "TallowinView.h"

#include "ExceptionGuard.h"
#include "Report.h"
#include "SaftyMode.h"
#include "SaveSide.h"

// A SaveSide is made for this one call, bound to the view and to the side named by the list ID.
// Both sides use the same save dialog and the same safety settings.
bool CTallowinView::PrepareLeftItemForSave()
{
    return SaveSide(*this, ID_LEFT_LIST_CTRL).SaveWholeSide(m_SaveVariableDlg, m_pSaftyMode);
}

bool CTallowinView::PrepareRightItemForSave()
{
    return SaveSide(*this, ID_RIGHT_LIST_CTRL).SaveWholeSide(m_SaveVariableDlg, m_pSaftyMode);
}

// The caller chooses the side by passing one of the two list IDs, as OnSaveLeftSelected and
// OnSaveRightSelected do.
bool CTallowinView::UpdateRegForSelItem(const wchar_t* side) { return SaveSide(*this, side).UpdateRegForSelItem(); }

// No side is named here; SaveSide::SaveSelected has just the view to go by.
bool CTallowinView::SaveSelected() { return SaveSide::SaveSelected(*this); }

void CTallowinView::OnBnClickedSaveleft()
{
    TW_GUARDED("CTallowinView::OnBnClickedSaveleft()") { PrepareLeftItemForSave(); };
}

void CTallowinView::OnBnClickedSaveright()
{
    TW_GUARDED("CTallowinView::OnBnClickedSaveright()") { PrepareRightItemForSave(); };
}

void CTallowinView::OnSave()
{
    TW_GUARDED("CTallowinView::OnSave()") { SaveSelected(); };
}

void CTallowinView::OnSaveLeftSelected()
{
    TW_GUARDED("CTallowinView::OnSaveLeftSelected()") { UpdateRegForSelItem(ID_LEFT_LIST_CTRL); };
}

void CTallowinView::OnSaveRightSelected()
{
    TW_GUARDED("CTallowinView::OnSaveRightSelected()") { UpdateRegForSelItem(ID_RIGHT_LIST_CTRL); };
}

// The dialog itself keeps the previous settings on Cancel.
void CTallowinView::OnLoadSafeModeDlg()
{
    TW_GUARDED("CTallowinView::OnLoadSafeModeDlg()")
    {
        // The settings object is held through a pointer that may be null, so it is tested before
        // the dialog is run.
        if (!m_pSaftyMode) {
            TW_REPORT("Unexpected error. Failed to show safty mode dialog",
                      "Unexpected error. Failed to show safty mode dialog. %s, Line num - %d");
            return;
        }
        m_pSaftyMode->DoModal();
    };
}

void CTallowinView::OnSafeMode()
{
    TW_GUARDED("CTallowinView::OnSafeMode()") { OnLoadSafeModeDlg(); };
}

void CTallowinView::OnSaftyModeSetting()
{
    TW_GUARDED("CTallowinView::OnSaftyModeSetting()") { OnLoadSafeModeDlg(); };
}

bool CTallowinView::LoadPathEditor()
{
    return TW_GUARDED("CTallowinView::LoadPathEditor()")
    {
        // Handed over before every DoModal, so the editor works with the pointer the view holds at
        // that moment.
        m_PathEditorDlg.m_pSaftyMode = m_pSaftyMode;
        // Only -1, a dialog that could not be shown, is a failure. Closing the editor with Cancel
        // still returns true.
        if (m_PathEditorDlg.DoModal() == -1) {
            TW_REPORT("Failed to load path editor dialog.", "Failed to load path editor dialog. %s, Line num - %d");
            return false;
        }
        return true;
    };
}

void CTallowinView::OnPathEditor()
{
    TW_GUARDED("CTallowinView::OnPathEditor()") { LoadPathEditor(); };
}

void CTallowinView::OnOptionAddNew()
{
    TW_GUARDED("CTallowinView::OnOptionAddNew()")
    {
        // The new-variable dialog gets the settings in the same way, before it opens. Its result
        // is not looked at, so OK and Cancel end alike here.
        m_AddNewEnvDlg.m_pSaftyMode = m_pSaftyMode;
        m_AddNewEnvDlg.DoModal();
    };
}

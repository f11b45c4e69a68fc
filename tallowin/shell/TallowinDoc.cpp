/*
 * Asks the current view to settle unsaved edits; without a view, closing goes ahead.
 */
#include "TallowinDoc.h"

#include "ExceptionGuard.h"
#include "TallowinView.h"

BOOL CTallowinDoc::SaveModified()
{
    return TW_GUARDED("CTallowinDoc::SaveModified()")
    {
        CTallowinView* view = CTallowinView::GetView();
        return !view || view->OfferToSaveAllEdits() ? TRUE : FALSE;
    };
}

// Writing one side of the comparison view back: the whole side into its listing or
// into the System environment key (after the Save Confirmation and, when the safety
// settings ask for it, the registry warning), a snapshot file of the shown texts in
// the key-only and value-only modes, or the selected row alone into the System key.
// The view's save commands call these with its own members; nothing here writes the
// User key.
#pragma once

#include "CString.h"
#include "CStringArray.h"
#include "EnvironmentStore.h"
#include "ListingFile.h"
#include "SideId.h"

class CTallowinView;
class CButton;
class ListCtrlEx;
class SaftyMode;
class SaveVariable;

class SaveSide {
public:
    SaveSide(CTallowinView& view, SideId side);
    // side: the view's ID_LEFT_LIST_CTRL or ID_RIGHT_LIST_CTRL; any other token selects
    // no side and every operation does nothing.
    SaveSide(CTallowinView& view, const wchar_t* side);

    // The whole-side save of the side's Save button. confirmation is the view's Save
    // Confirmation; safety its safety settings (the defaults when null).
    bool SaveWholeSide(SaveVariable& confirmation, SaftyMode* safety);
    // The selected row's variable into the System key.
    bool UpdateRegForSelItem();
    // Asks for a side (the view's Select Side), then saves that side's selected row.
    static bool SaveSelected(CTallowinView& view);

private:
    void Select(SideId side);
    bool IsSide() const { return m_pList != nullptr; }
    bool SaveWholeSideGuarded(SaveVariable& confirmation, SaftyMode* safety);
    // The rows' texts in display order, filler rows left out.
    void CollectRows(CStringArray& rows) const;
    bool WriteSnapshot(const CStringArray& rows);
    bool SaveToRegistry(SaveVariable& confirmation, SaftyMode* safety, const CStringArray& rows,
                        EnvironmentScope scope);
    // The values of the key the side does not hold, for "Also remove variables this
    // side does not hold"; false (reported) when the key cannot be read.
    bool ValuesToRemove(EnvironmentScope scope, const CStringArray& rows, CStringArray& removals) const;
    // Says how many values the save removes, and which; true on Yes.
    static bool ConfirmRemovals(EnvironmentScope scope, const CStringArray& removals);
    // "Update file" into the side's own file, after asking when the save would change
    // more than the rows show or overwrite a change made since the read.
    bool SaveToFile(SaveVariable& confirmation, const CStringArray& rows);
    bool ConfirmFileUpdate();
    void ReportCancelled();

    CTallowinView& m_view;
    SideId m_side = SideId::Left;
    ListCtrlEx* m_pList = nullptr;
    CString* m_pPath = nullptr;
    LISTING_INFO_t* m_pListing = nullptr;
    CButton* m_pSaveButton = nullptr;
};

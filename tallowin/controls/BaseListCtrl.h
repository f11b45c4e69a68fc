// A list whose cells are edited in place: a double-click on a cell opens an EditEx
// over it, which writes its text back into the cell when it loses the focus. The
// list of the Path editor.
#pragma once

#include "CListCtrl.h"
#include "CString.h"

#include <functional>

class EditEx;

class BaseListCtrl : public CListCtrl {
public:
    BaseListCtrl() = default;
    ~BaseListCtrl() override;

    // Commits and drops an open editor, remembers the cell and opens a new editor over
    // rect (client coordinates of the list), with the cell's text selected.
    void EditSubItem(int item, int subItem, const RECT& rect);

    // The cell being edited, and the editor (null when none).
    int GetEditedItem() const { return m_nEditItem; }
    int GetEditedSubItem() const { return m_nEditSubItem; }
    EditEx* GetEditor() const { return m_pEditor; }

    // Writes text into the cell being edited (none: nothing), then tells the owner set
    // below that the cell's text has changed.
    void CommitEdit(const CString& text);
    void SetEditCommitted(std::function<void(int item, int subItem)> committed) { m_committed = std::move(committed); }

    // LVM_GETSUBITEMRECT; for column 0 the item's own rectangle, which also holds in
    // list and icon styles.
    BOOL GetSubItemRect(int item, int subItem, int area, RECT& rect) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDblClk(UINT flags, POINT point);

private:
    void DropEditor();

    int m_nEditItem = -1;
    int m_nEditSubItem = -1;
    EditEx* m_pEditor = nullptr;
    RECT m_rcEdit{};
    std::function<void(int item, int subItem)> m_committed;
};

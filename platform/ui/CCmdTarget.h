// Command routing. A command (menu item, accelerator, toolbar button, or a control's
// notification) is offered along a route of targets; each target looks its id up in
// its own small table next to the class. The frame's route is: active view, its
// document, the frame, the application.
#pragma once

#include <windows.h>

#include <cstddef>

// Codes of OnCmdMsg besides a control's own notification code (BN_CLICKED is 0, so a
// button click is an ordinary command).
enum : int {
    CN_COMMAND = 0,
    CN_UPDATE_COMMAND_UI = -1,
};

class CCmdUI;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // The routing entry point:
    //   CN_COMMAND, ui null       run the command's handler;
    //   CN_COMMAND, ui set        only say whether some handler exists (nothing runs);
    //   CN_UPDATE_COMMAND_UI, ui  run the command's update handler;
    //   a control notification    run the handler for (id, code).
    // TRUE when a target took it.
    virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui);

    // This class's own table only, no routing. A class with handlers overrides it with
    // its table (see DispatchCommand) and falls back to its base class's version.
    virtual BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) { return FALSE; }
};

// One row of a class's command table. A row with code CN_COMMAND is a command (menu,
// accelerator, toolbar, button click) and may carry an update handler; a row with a
// control notification code (EN_CHANGE, CBN_SELCHANGE, ...) runs on that code only.
template <class T> struct CommandEntry {
    UINT id;
    void (T::*onCommand)();
    void (T::*onUpdate)(CCmdUI*);
    int code = CN_COMMAND;
};

// Looks id up in table and runs the row's handler as OnCmdMsg describes.
template <class T, std::size_t N>
BOOL DispatchCommand(T* target, const CommandEntry<T> (&table)[N], UINT id, int code, CCmdUI* ui)
{
    for (const CommandEntry<T>& entry : table) {
        if (entry.id != id)
            continue;
        if (code == CN_UPDATE_COMMAND_UI) {
            if (entry.code == CN_COMMAND && entry.onUpdate && ui) {
                (target->*entry.onUpdate)(ui);
                return TRUE;
            }
            continue;
        }
        if (entry.code != code || !entry.onCommand)
            continue;
        if (!ui)
            (target->*entry.onCommand)();
        return TRUE;
    }
    return FALSE;
}

// The state of one command's user-interface item as an update handler sets it. This
// base class drives a menu item; toolbars and status bars derive their own.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked (2 indeterminate where the item has it).
    virtual void SetCheck(int check = 1);
    // The item's text (a menu item's; other items keep theirs).
    virtual void SetText(const wchar_t* text);

    // Asks the route starting at target: the update handler if one exists; otherwise
    // the item is enabled when some target handles the command, and disabled when
    // none does and disableIfNoHandler is set.
    void DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;       // position of the item in its menu or bar
    HMENU m_hMenu = nullptr; // the menu holding the item (menu items only)
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bCheckChanged = FALSE;
};

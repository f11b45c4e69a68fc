// Every item of the main menu and every toolbar button reaches its operation: with
// both lists empty each command shows what it does (a refusal on the notifier, the
// dialog it opens, the state it changes). Toolbar buttons are clicked as the user
// clicks them.
#include "CommandsFixture.h"

#include "StockIds.h"
#include "resource.h"

#include <set>

using namespace cmdtest;

namespace {

// The ways in which a command can show that it ran. ExpectEffect checks each value in its second
// switch and prepares some of them in its first, so a new value needs a case in the second and, if
// something must be in place beforehand, in the first too.
enum class Effect { Note, Dialog, Colour, GridLines, TopMost, EmptiesClipboard };

// Filled by position, so a dialog entry has to pass nullptr for the note to reach the dialog's id.
// The effects that use neither member leave both at their defaults.
struct CommandCase {
    UINT id;
    Effect effect;
    const wchar_t* note = nullptr; // Effect::Note
    UINT dialog = 0;               // Effect::Dialog
};

// The notes are compared as whole texts, so spelling, spaces and the closing full stop count:
// "Empty list control" and "Empty list control." are two different expectations.
const CommandCase kMenuCommands[] = {
    {ID_STYLE_ALWAYS_ON_TOP, Effect::TopMost},
    {ID_FILE_COMPARE_INFO, Effect::Dialog, nullptr, IDD_COMPARE_INFO},
    {ID_FILE_EMPTY_CLIPBOARD, Effect::EmptiesClipboard},
    {ID_EDIT_CUT, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_EDIT_COPY, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_EDIT_COPY_TO_RIGHT, Effect::Note, L"No data found in list control"},
    {ID_EDIT_COPY_TO_LEFT, Effect::Note, L"No data found in list control"},
    {ID_EDIT_DELETE_SELECTED, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_EDIT_DELETE_ALL, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_EDIT_SELECT_ALL, Effect::Note, L"Empty list controll."},
    {ID_SEARCH_NEXT, Effect::Note, L"Empty list control."},
    {ID_SEARCH_PREV, Effect::Note, L"Empty list control."},
    {ID_SEARCH_FIND, Effect::Dialog, nullptr, IDD_FIND_ENV_VARIABLE},
    {ID_OPTION_SWAP, Effect::Note, L"No data for swaping."},
    {ID_OPTION_REFRESH, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_OPTION_LIST_KEY, Effect::Note, L"Empty list control"},
    {ID_OPTION_LIST_VALUE, Effect::Note, L"Empty list control"},
    {ID_COLOR_SAME, Effect::Colour},
    {ID_COLOR_DIFFERENT, Effect::Colour},
    {ID_COLOR_NEW, Effect::Colour},
    {ID_STYLE_GRID_LINES, Effect::GridLines},
    {ID_STYLE_TRANSPARENCY, Effect::Dialog, nullptr, IDD_TRANSPARENCY},
    {ID_OPTION_EXECUTE_BRISQUET, Effect::Note, L"Hey iam here..."},
    {ID_FILE_RESTORE_REGISTRY, Effect::Note, L"Open a registry snapshot first: File > Restore Registry Snapshot..."},
};

// The toolbar buttons have ids of their own, apart from those of the menu items, so a menu command
// that works says nothing about its button.
const CommandCase kToolbarCommands[] = {
    {ID_TOOL_CUT, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_TOOL_DELETE_SELECTED, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_TOOL_DELETE_ALL, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_TOOL_NEXT_DIFF, Effect::Note, L"Empty list control."},
    {ID_TOOL_PREV_DIFF, Effect::Note, L"Empty list control."},
    {ID_TOOL_FIND, Effect::Dialog, nullptr, IDD_FIND_ENV_VARIABLE},
    {ID_TOOL_COPY_TO_RIGHT, Effect::Note, L"No data found in list control"},
    {ID_TOOL_SWAP_SIDE, Effect::Note, L"No data for swaping."},
    {ID_TOOL_REFRESH, Effect::Dialog, nullptr, IDD_SELECT_SIDE},
    {ID_TOOL_MOVE_UP, Effect::Note, L" Need data in both list control. Otherwise operation can not be perform."},
    {ID_TOOL_MOVE_DOWN, Effect::Note, L" Need data in both list control. Otherwise operation can not be perform."},
    {ID_TOOL_COPY_TO_LEFT, Effect::Note, L"No data found in list control"},
    {ID_TOOL_KEY_ONLY, Effect::Note, L"Empty list control"},
    {ID_TOOL_VALUE_ONLY, Effect::Note, L"Empty list control"},
};

class MenuTest : public CommandsTest {
protected:
    // Runs send (which issues the command) and checks the command's effect.
    template <class Send> void ExpectEffect(const CommandCase& c, Send send)
    {
        SCOPED_TRACE(testing::Message() << "command " << c.id);
        ClearNotes();
        // Counted before the command is sent, so that exactly one more dialog can be demanded
        // whatever was opened before.
        size_t dialogs = host.DialogsOpened().size();
        // Only the grid-line bit is kept. The check afterwards asks for a different value, not for
        // a particular one, so it holds whether the lines were on or off at the start.
        const DWORD gridLines = Left().GetExtendedStyle() & LVS_EX_GRIDLINES;
        FrameMessages sent(frame->m_hWnd);
        // Everything here has to be ready before send() runs: a modal dialog returns only once it
        // is closed, so its answer cannot be supplied afterwards.
        switch (c.effect) {
        case Effect::Dialog:
            // Closes the dialog as soon as it is handed over, so the command takes its cancelled
            // path and send() can return.
            host.OnDialog(c.dialog, [](CDialog& dialog) { ::SendMessageW(dialog.m_hWnd, WM_CLOSE, 0, 0); });
            break;
        // FALSE is what ChooseColor gives for a cancelled dialog. The step being used up is the
        // proof that the dialog was asked for.
        case Effect::Colour: host.OnColorDialog([](CHOOSECOLORW&) { return FALSE; }); break;
        // Puts text on the clipboard first; on a clipboard that was empty already, a command that
        // did nothing would pass.
        case Effect::EmptiesClipboard: PutOnClipboard(L"full"); break;
        default: break;
        }
        send();
        switch (c.effect) {
        case Effect::Note: EXPECT_EQ(std::vector<std::wstring>{c.note}, Notes()); break;
        case Effect::Dialog:
            ASSERT_EQ(dialogs + 1, host.DialogsOpened().size());
            EXPECT_EQ(c.dialog, host.DialogsOpened().back());
            break;
        case Effect::Colour: EXPECT_TRUE(host.AllStepsUsed()) << "no colour dialog was shown"; break;
        case Effect::GridLines: EXPECT_NE(gridLines, Left().GetExtendedStyle() & LVS_EX_GRIDLINES); break;
        case Effect::TopMost:
            // Wine keeps the maximised frame out of the topmost band: the request is
            // what shows.
            ASSERT_EQ(1u, sent.Received().size());
            EXPECT_EQ(WM_HANDLE_TOPMOST, sent.Received()[0].message);
            break;
        case Effect::EmptiesClipboard: EXPECT_EQ(L"<none>", ClipboardText()); break;
        }
    }

    // Looks through the frame's toolbars 0 to 3 and clicks the button on the first that has it.
    // Going through mouse messages tests the button itself, its place and its enabled state, where
    // sending the command would pass these by.
    void ClickToolbarButton(UINT id)
    {
        for (int bar = 0; bar < 4; ++bar) {
            HWND toolBar = frame->GetToolBar(bar).m_hWnd;
            int index = static_cast<int>(::SendMessageW(toolBar, TB_COMMANDTOINDEX, id, 0));
            // TB_COMMANDTOINDEX answers -1 when the toolbar has no button with this id.
            if (index < 0)
                continue;
            RECT rect{};
            ASSERT_TRUE(::SendMessageW(toolBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)));
            // The middle of the button, in the toolbar's client coordinates, which both
            // TB_GETITEMRECT and the mouse messages use. A button from 24 to 48 across and 0 to 22
            // down is clicked at (36, 11).
            LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            ::SendMessageW(toolBar, WM_MOUSEMOVE, 0, point);
            ::SendMessageW(toolBar, WM_LBUTTONDOWN, MK_LBUTTON, point);
            ::SendMessageW(toolBar, WM_LBUTTONUP, 0, point);
            // Lets messages still waiting after the click be handled before the caller checks the
            // effect.
            PumpPending();
            return;
        }
        ADD_FAILURE() << "no toolbar has button " << id;
    }

    // Goes down into submenus and gathers the ids of the items that carry a command. GetMenuItemID
    // gives 0 for a separator and -1 for an item that opens a submenu, and neither is a command.
    // The set keeps an id once however many menus show it.
    static void CollectCommands(HMENU menu, std::set<UINT>& ids)
    {
        for (int i = 0, n = ::GetMenuItemCount(menu); i < n; ++i) {
            if (HMENU sub = ::GetSubMenu(menu, i))
                CollectCommands(sub, ids);
            else if (UINT id = ::GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1))
                ids.insert(id);
        }
    }
};

TEST_F(MenuTest, EveryMenuCommandOfTheViewDoesItsWork)
{
    // All the commands run one after the other in the same frame. That works because ExpectEffect
    // clears the notes and measures each change against the state just before the command.
    for (const CommandCase& c : kMenuCommands)
        ExpectEffect(c, [&] { Command(c.id); });
}

TEST_F(MenuTest, EveryToolbarButtonOfTheViewDoesItsWorkWhenClicked)
{
    for (const CommandCase& c : kToolbarCommands)
        ExpectEffect(c, [&] { ClickToolbarButton(c.id); });
}

TEST_F(MenuTest, EveryMenuItemAndToolbarButtonHasAHandler)
{
    std::set<UINT> ids;
    CollectCommands(::GetMenu(frame->m_hWnd), ids);
    for (int bar = 0; bar < 4; ++bar) {
        HWND toolBar = frame->GetToolBar(bar).m_hWnd;
        for (int i = 0, n = static_cast<int>(::SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0)); i < n; ++i) {
            TBBUTTON button{};
            ::SendMessageW(toolBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
            // Separators are buttons to the toolbar as well, but they send no command.
            if (!(button.fsStyle & TBSTYLE_SEP))
                ids.insert(static_cast<UINT>(button.idCommand));
        }
    }
    // Guards the loop below, which would pass without checking anything if no menu or toolbar had
    // been found.
    EXPECT_GE(ids.size(), 50u);
    // The document's own Save and Save As store nothing: the sides are saved by the
    // view's own commands.
    const std::set<UINT> documentCommands = {ID_FILE_SAVE, ID_FILE_SAVE_AS};
    for (UINT id : ids) {
        if (documentCommands.count(id))
            continue;
        CCmdUI probe;
        probe.m_nID = id;
        // The frame passes the id along MFC's command route, the active view and its document
        // included, and gets FALSE back when no target on the way takes it.
        EXPECT_TRUE(frame->OnCmdMsg(id, CN_COMMAND, &probe)) << "command " << id << " reaches no handler";
    }
}

TEST_F(MenuTest, TheAcceleratorsOfCutAndCopyAskForTheSide)
{
    struct Key {
        BYTE modifier;
        UINT key;
    };
    // Two key pairs for each command: Ctrl+X and Shift+Delete cut, Ctrl+C and Ctrl+Insert copy.
    const Key keys[] = {{VK_CONTROL, 'X'}, {VK_SHIFT, VK_DELETE}, {VK_CONTROL, 'C'}, {VK_CONTROL, VK_INSERT}};
    for (const Key& key : keys) {
        // One answer is queued for each key press. It cancels, so no key goes on to cut or copy,
        // and the test rests only on the dialog having been opened.
        host.OnDialog(IDD_SELECT_SIDE, [](CDialog& dialog) { ScriptedModalHost::Press(dialog, IDCANCEL); });
        size_t opened = host.DialogsOpened().size();
        PressKey(Left().m_hWnd, key.modifier, key.key);
        EXPECT_EQ(opened + 1, host.DialogsOpened().size()) << "key " << key.key;
    }
}

} // namespace

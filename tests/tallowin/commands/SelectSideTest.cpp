// Select Side opens on the side the user is in: the side of the list that last had
// the focus or was clicked, for every command that asks for a side.
#include "CommandsFixture.h"

#include "StockIds.h"
#include "resource.h"

#include <string>
#include <vector>

using namespace cmdtest;

namespace {

class SelectSideTest : public CommandsTest {
protected:
    void LoadPair()
    {
        LoadLeft("A=1\r\nB=1\r\nC=1\r\n");
        LoadRight("A=1\r\nB=2\r\nC=1\r\n");
        ClearReports();
    }
    // Runs command; Select Side is cancelled at once. The side it offered, 0 left and
    // 1 right, -1 for neither, -2 when it did not open.
    int OfferedSide(UINT command)
    {
        int offered = -2;
        host.OnDialog(IDD_SELECT_SIDE, [&offered](CDialog& dialog) {
            const bool left = ::IsDlgButtonChecked(dialog.m_hWnd, IDC_LEFT_SIDE_RADIO) == BST_CHECKED;
            const bool right = ::IsDlgButtonChecked(dialog.m_hWnd, IDC_RIGHT_SIDE_RADIO) == BST_CHECKED;
            offered = left == right ? -1 : (left ? 0 : 1);
            ScriptedModalHost::Press(dialog, IDCANCEL);
        });
        Command(command);
        return offered;
    }
};

const UINT kAskingCommands[] = {
    ID_TOOL_OPEN,
    ID_FILE_OPEN,
    ID_TOOL_CUT,
    ID_EDIT_CUT,
    ID_TOOL_DELETE_SELECTED,
    ID_EDIT_DELETE_SELECTED,
    ID_TOOL_DELETE_ALL,
    ID_EDIT_DELETE_ALL,
    ID_EDIT_COPY,
    ID_TOOL_REFRESH,
    ID_OPTION_REFRESH,
    ID_TOOL_SAVE,
    ID_FILE_LOAD_PROCESS_ENV,
    ID_FILE_LOAD_USER_ENV,
    ID_FILE_LOAD_SYSTEM_ENV,
};

TEST_F(SelectSideTest, EveryCommandThatAsksOffersTheSideOfTheListLastClicked)
{
    LoadPair();
    for (UINT command : kAskingCommands) {
        SCOPED_TRACE(command);
        ClickRow(Right(), 1);
        EXPECT_EQ(1, OfferedSide(command));
        ClickRow(Left(), 2);
        EXPECT_EQ(0, OfferedSide(command));
    }
}

TEST_F(SelectSideTest, TheFocusChoosesTheSideAsAClickDoes)
{
    LoadPair();
    // The keys move the focus between the controls; a list that gets it is the side.
    ::SetFocus(Right().m_hWnd);
    PumpPending();
    EXPECT_EQ(1, OfferedSide(ID_EDIT_COPY));
    ::SetFocus(Left().m_hWnd);
    PumpPending();
    EXPECT_EQ(0, OfferedSide(ID_EDIT_COPY));
    // A path box with the focus leaves the side of the list last in.
    ::SetFocus(Right().m_hWnd);
    ::SetFocus(view->m_LeftCombo.GetEditHandle());
    PumpPending();
    EXPECT_EQ(1, OfferedSide(ID_TOOL_DELETE_SELECTED));
}

// Ctrl+C in the right list copies the right row, the side offered accepted as it is.
TEST_F(SelectSideTest, CtrlCInTheRightListCopiesTheRightRow)
{
    LoadPair();
    PutOnClipboard(L"before");
    ClickRow(Right(), 1);
    host.OnDialog(IDD_SELECT_SIDE, [](CDialog& dialog) { ScriptedModalHost::Press(dialog, IDOK); });
    PressKey(Right().m_hWnd, VK_CONTROL, 'C');
    EXPECT_EQ(L"B=2", ClipboardText());
}

} // namespace

// Enter in a path box loads the file named there into the box's side, and the key
// goes on to its usual processing.
#include "CommandsFixture.h"

#include "resource.h"

using namespace cmdtest;

namespace {

using Texts = std::vector<std::wstring>;

class PathBoxTest : public CommandsTest {
protected:
    // Types text into the box's edit and presses Enter there.
    void EnterPath(AdvancedCombo& box, const std::wstring& text)
    {
        HWND edit = box.GetEditHandle();
        ASSERT_NE(nullptr, edit);
        ::SetWindowTextW(edit, text.c_str());
        PressKey(edit, 0, VK_RETURN);
    }
};

TEST_F(PathBoxTest, EnterLoadsEachSideFromItsBox)
{
    std::wstring left = files_->Write(L"enter-left.txt", "A=1\r\nB=2\r\n");
    std::wstring right = files_->Write(L"enter-right.txt", "A=1\r\nB=3\r\n");
    EnterPath(view->PathBoxOf(SideId::Left), left);
    EXPECT_EQ((Texts{L"A=1", L"B=2"}), Rows(Left()));
    EXPECT_TRUE(Rows(Right()).empty());
    EnterPath(view->PathBoxOf(SideId::Right), right);
    EXPECT_EQ((Texts{L"A=1", L"B=3"}), Rows(Right()));
    EXPECT_EQ(ROW_STATE_DIFFERENT, RowState(Left(), 1));
}

TEST_F(PathBoxTest, EnterInAnEmptyLeftBoxLoadsNothing)
{
    EnterPath(view->PathBoxOf(SideId::Left), L"");
    EXPECT_TRUE(Rows(Left()).empty());
    EXPECT_TRUE(Notes().empty());
}

TEST_F(PathBoxTest, ALoadByEnterKeepsTheDisplayMode)
{
    LoadLeft("A=1\r\n");
    std::wstring right = LoadRight("A=2\r\n");
    Command(ID_TOOL_KEY_ONLY);
    EnterPath(view->PathBoxOf(SideId::Right), right);
    EXPECT_TRUE(view->m_bKeyOnly);
    EXPECT_EQ((Texts{L"A=2"}), Rows(Right())) << "the comparison lays out whole lines";
}

} // namespace

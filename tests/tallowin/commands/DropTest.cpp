// Listings dropped from a file manager: WM_DROPFILES with a drop built here as the
// shell builds it (a DROPFILES block in global memory), sent to the window under the
// drop point that takes dropped files.
#include "CommandsFixture.h"

#include "resource.h"

#include <shlobj.h>

#include <functional>

using namespace cmdtest;

namespace {

// The file that logs a refused drop. Failures to open a listing are logged by the load code
// instead.
const wchar_t kFile[] = L"TallowinViewDrop.cpp";
using Texts = std::vector<std::wstring>;

// A drop of paths at point (client coordinates of the window it is sent to).
HDROP MakeDrop(const Texts& paths, POINT point)
{
    // One character for the empty name that ends the list, then each path with its own terminator:
    // "ab" and "c" need 1 + 3 + 2 = 6.
    size_t chars = 1;
    for (const std::wstring& path : paths)
        chars += path.size() + 1;
    // GHND zeroes the block, so the terminators counted above are already in place and only the
    // letters are copied.
    HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    DROPFILES* drop = static_cast<DROPFILES*>(::GlobalLock(block));
    // The names start right behind the header; pFiles is their offset in bytes from the start of
    // the block.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = point;
    // FALSE says that the point is in client coordinates, which is why DropOn converts it for the
    // target window.
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    wchar_t* names = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        std::copy(path.begin(), path.end(), names);
        names += path.size() + 1;
    }
    ::GlobalUnlock(block);
    // An HDROP is the handle of such a block. The window that handles WM_DROPFILES takes it over
    // and frees it, so the tests don't.
    return static_cast<HDROP>(block);
}

// The nearest window from window up that takes dropped files: where the system sends
// a drop made over window.
HWND DropTarget(HWND window)
{
    // Gives null when no window up the chain has the style, which DropOn turns into a failure.
    while (window && !(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        window = ::GetParent(window);
    return window;
}

// The files and the folder exist on disk before each test, and their paths are members because the
// parameterized cases ask for them at run time.
class DropTest : public CommandsTest {
protected:
    void SetUp() override
    {
        // Has to come first: files_ is a null pointer until the base class has set up.
        CommandsTest::SetUp();
        // The two listings share A with different values and each has one name of its own, so
        // comparing them gives a different row, a row only on the left and a row only on the
        // right.
        left_ = files_->Write(L"dropped left.txt", "A=1\r\nL=2\r\n");
        right_ = files_->Write(L"dropped right.txt", "A=3\r\nR=4\r\n");
        third_ = files_->Write(L"third.txt", "T=1\r\n");
        folder_ = files_->Path(L"a folder");
        ::CreateDirectoryW(folder_.c_str(), nullptr);
    }
    // Drops paths over the middle of window, as the user lets go of them there.
    void DropOn(HWND window, const Texts& paths)
    {
        // The window under the mouse and the window that gets the message usually differ: a drop
        // over a list goes to the view, which can tell the side only from the point.
        HWND target = DropTarget(window);
        ASSERT_NE(nullptr, target) << "nothing under the window takes dropped files";
        RECT rect{};
        ::GetWindowRect(window, &rect);
        // The middle is worked out in screen coordinates and then converted to those of the
        // target, not of the window dropped on.
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ::ScreenToClient(target, &point);
        ::SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths, point)), 0);
        PumpPending();
    }
    HWND StatusBar() { return frame->GetStatusBar().m_hWnd; }

    std::wstring left_, right_, third_, folder_;
};

// --- one listing on a side

struct SideCase {
    const char* name;
    // A function and not a handle, because the cases are built when the tests are registered,
    // before any window exists.
    std::function<HWND(CTallowinView&)> window;
    bool left;
};
// GoogleTest finds this by its name and uses it in failure messages; without it the parameter
// would be printed as raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class DropOnASide : public DropTest, public testing::WithParamInterface<SideCase> {};

TEST_P(DropOnASide, LoadsTheListingThereAsLoadDoes)
{
    const bool left = GetParam().left;
    DropOn(GetParam().window(*view), {left ? left_ : right_});
    ExpectReported({}, {}, kFile);
    AdvancedCombo& combo = left ? view->PathBoxOf(SideId::Left) : view->PathBoxOf(SideId::Right);
    ListCtrlEx& list = left ? Left() : Right();
    ListCtrlEx& other = left ? Right() : Left();
    EXPECT_EQ(left ? left_ : right_, combo.GetWindowText().str());
    // The search covers the whole drop-down list, so this holds wherever the load put the path.
    EXPECT_NE(CB_ERR, combo.FindStringExact(-1, (left ? left_ : right_).c_str())) << "the path is in the box's history";
    EXPECT_EQ(left ? (Texts{L"A=1", L"L=2"}) : (Texts{L"A=3", L"R=4"}), Rows(list));
    EXPECT_TRUE(Rows(other).empty());

    // The other listing onto the other side compares the two.
    DropOn(left ? view->ListOf(SideId::Right).m_hWnd : view->ListOf(SideId::Left).m_hWnd, {left ? right_ : left_});
    ExpectReported({}, {}, kFile);
    // The rows are the same whichever side was filled first: A stands on both sides, R=4 only on
    // the right and L=2 only on the left, each opposite a blank.
    EXPECT_EQ((Texts{L"A=1", L" ", L"L=2"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=3", L"R=4", L" "}), Rows(Right()));
    EXPECT_EQ(ROW_STATE_DIFFERENT, RowState(Left(), 0));
    EXPECT_EQ(ROW_STATE_NEW, RowState(Right(), 1));
}

INSTANTIATE_TEST_SUITE_P(
    DropTest, DropOnASide,
    testing::Values(SideCase{"LeftList", [](CTallowinView& v) { return v.ListOf(SideId::Left).m_hWnd; }, true},
                    SideCase{"LeftPathBox", [](CTallowinView& v) { return v.PathBoxOf(SideId::Left).m_hWnd; }, true},
                    SideCase{"LeftPathBoxField",
                             [](CTallowinView& v) { return v.PathBoxOf(SideId::Left).GetEditHandle(); }, true},
                    SideCase{"LeftLoadButton", [](CTallowinView& v) { return v.m_LoadLeftButton.m_hWnd; }, true},
                    SideCase{"RightList", [](CTallowinView& v) { return v.ListOf(SideId::Right).m_hWnd; }, false},
                    SideCase{"RightPathBox", [](CTallowinView& v) { return v.PathBoxOf(SideId::Right).m_hWnd; }, false},
                    SideCase{"RightSaveButton", [](CTallowinView& v) { return v.m_SaveRightButton.m_hWnd; }, false}),
    [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(DropTest, AListingThatCannotBeOpenedIsReportedAsLoadReportsIt)
{
    const std::wstring missing = files_->Path(L"missing.txt");
    DropOn(Left().m_hWnd, {missing});
    // The log line comes from the load code, which shows that a dropped path goes through the same
    // load as the button. The path stays in the box although the file could not be opened.
    ExpectReported({L"Failed to open file"}, {L"Failed to open file : File name - %s, Line num - %d"},
                   L"TallowinViewLoad.cpp");
    EXPECT_EQ(missing, view->PathBoxOf(SideId::Left).GetWindowText().str());
}

TEST_F(DropTest, ADropOnALoadedSideReplacesItsListing)
{
    DropOn(Left().m_hWnd, {left_});
    DropOn(Right().m_hWnd, {right_});
    DropOn(Left().m_hWnd, {third_});
    // No name is shared any more, so the one row on the left and the two on the right each face a
    // blank, three in all. A=1 and L=2 are gone.
    EXPECT_EQ((Texts{L"T=1", L" ", L" "}), Rows(Left()));
    EXPECT_EQ((Texts{L" ", L"A=3", L"R=4"}), Rows(Right()));
    ExpectReported({}, {}, kFile);
}

// --- two listings at once

struct PairCase {
    const char* name;
    // Takes the base fixture because DropTwo is declared only further down; the cases cast to it.
    std::function<HWND(DropTest&)> window;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// The using-declarations make protected members public, so that the lambdas of the cases, which
// stand outside the class, can reach them.
class DropTwo : public DropTest, public testing::WithParamInterface<PairCase> {
public:
    using DropTest::frame;
    using DropTest::StatusBar;
    using DropTest::view;
};

TEST_P(DropTwo, LoadLeftThenRightAsTheCommandLineDoes)
{
    // The right listing is named first on purpose. The order in the drop decides the sides, not
    // the place: even a drop on the right list loads its first file on the left.
    DropOn(GetParam().window(*this), {right_, left_});
    ExpectReported({}, {}, kFile);
    EXPECT_EQ(right_, view->PathBoxOf(SideId::Left).GetWindowText().str());
    EXPECT_EQ(left_, view->PathBoxOf(SideId::Right).GetWindowText().str());
    EXPECT_EQ((Texts{L"A=3", L" ", L"R=4"}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L"L=2", L" "}), Rows(Right()));
    EXPECT_EQ(ROW_STATE_NEW, RowState(Right(), 1));
}

INSTANTIATE_TEST_SUITE_P(
    DropTest, DropTwo,
    testing::Values(PairCase{"OnTheStatusBar", [](DropTest& t) { return static_cast<DropTwo&>(t).StatusBar(); }},
                    PairCase{"OnTheToolBar",
                             [](DropTest& t) { return static_cast<DropTwo&>(t).frame->GetToolBar(1).m_hWnd; }},
                    PairCase{"OnTheRightList",
                             [](DropTest& t) { return static_cast<DropTwo&>(t).view->ListOf(SideId::Right).m_hWnd; }}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// --- anything else

struct RefusedCase {
    const char* name;
    bool onTheList; // else on the status bar
    // Called inside the test, since SetUp fills in the paths only then.
    std::function<Texts(DropTest&)> paths;
    const wchar_t* message;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Opens the paths of the fixture to the lambdas below.
class DropRefused : public DropTest, public testing::WithParamInterface<RefusedCase> {
public:
    using DropTest::folder_;
    using DropTest::left_;
    using DropTest::right_;
    using DropTest::third_;
};

const wchar_t kCount[] = L"Drop one listing on a side, or two listings to compare them";
const wchar_t kFolder[] = L"Can not load a folder. Drop a listing file";

TEST_P(DropRefused, NothingIsLoadedAndTheReasonIsReported)
{
    // A comparison is on show, and stays.
    DropOn(Left().m_hWnd, {left_});
    DropOn(Right().m_hWnd, {right_});
    // Taken after both loads, so the checks at the end compare with a real comparison and not with
    // empty lists.
    const Texts leftRows = Rows(Left());
    const Texts rightRows = Rows(Right());
    ClearReports();
    DropOn(GetParam().onTheList ? Left().m_hWnd : StatusBar(), GetParam().paths(*this));
    std::wstring message = GetParam().message;
    // The text shown and the log line share their wording, so the log format is built from the
    // message.
    ExpectReported({message}, {message + L" %s, Line num - %d"}, kFile);
    EXPECT_EQ(leftRows, Rows(Left()));
    EXPECT_EQ(rightRows, Rows(Right()));
    // The path boxes must be untouched too: a drop is refused before any path is put in a box.
    EXPECT_EQ(left_, view->PathBoxOf(SideId::Left).GetWindowText().str());
    EXPECT_EQ(right_, view->PathBoxOf(SideId::Right).GetWindowText().str());
}

// The cast is valid because the cases run only in tests of DropRefused, so the fixture passed in
// is always one.
DropRefused& Of(DropTest& test) { return static_cast<DropRefused&>(test); }

INSTANTIATE_TEST_SUITE_P(DropTest, DropRefused,
                         testing::Values(RefusedCase{"ThreeFilesOnASide", true,
                                                     [](DropTest& t) {
                                                         // Each of the three could be loaded by itself; only
                                                         // their number is refused.
                                                         return Texts{Of(t).left_, Of(t).right_, Of(t).third_};
                                                     },
                                                     kCount},
                                         RefusedCase{"ThreeFilesOnTheWindow", false,
                                                     [](DropTest& t) {
                                                         return Texts{Of(t).left_, Of(t).right_, Of(t).third_};
                                                     },
                                                     kCount},
                                         RefusedCase{"OneFileOutsideBothSides", false,
                                                     [](DropTest& t) { return Texts{Of(t).third_}; }, kCount},
                                         RefusedCase{"AFolderOnASide", true,
                                                     [](DropTest& t) { return Texts{Of(t).folder_}; }, kFolder},
                                         RefusedCase{"AFileAndAFolder", false,
                                                     [](DropTest& t) {
                                                         // Two paths would be a valid number, so what is
                                                         // refused here is the folder, and the listing beside
                                                         // it is not loaded either.
                                                         return Texts{Of(t).third_, Of(t).folder_};
                                                     },
                                                     kFolder}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// --- what another program can post as a drop

struct ForgedCase {
    const char* name;
    // A block of this process that is no drop, or null for a number that is no block.
    std::function<HGLOBAL()> block;
};
void PrintTo(const ForgedCase& c, std::ostream* os) { *os << c.name; }

class ForgedDrop : public DropTest, public testing::WithParamInterface<ForgedCase> {};

// Makes a block of size bytes holding fill. If a DROPFILES fits, its header is cleared and given
// the offset and the width, and the bytes behind it keep the fill. With 64 bytes, a 20-byte header
// and the fill 'A', 44 bytes of letters follow without a terminator, so reading names until a null
// would run past the block.
HGLOBAL Block(SIZE_T size, DWORD files, BOOL wide, BYTE fill)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    BYTE* bytes = static_cast<BYTE*>(::GlobalLock(block));
    std::fill(bytes, bytes + size, fill);
    // A block of 8 bytes has no room for the header, so writing one here would overrun it.
    if (size >= sizeof(DROPFILES)) {
        DROPFILES* drop = reinterpret_cast<DROPFILES*>(bytes);
        *drop = DROPFILES{};
        drop->pFiles = files;
        drop->fWide = wide;
    }
    ::GlobalUnlock(block);
    return block;
}

// A handle that is no proper drop must be ignored without a message or a log line, and must remain
// the property of whoever made it.
TEST_P(ForgedDrop, IsNeitherReadNorFreed)
{
    HGLOBAL block = GetParam().block();
    WPARAM handle = block ? reinterpret_cast<WPARAM>(block) : static_cast<WPARAM>(0x5A5A0);
    // Both windows that take drops are tried with the same handle, so the block also has to
    // survive the first to serve for the second.
    for (HWND target : {view->m_hWnd, frame->m_hWnd}) {
        ::SendMessageW(target, WM_DROPFILES, handle, 0);
        PumpPending();
    }
    ExpectReported({}, {}, kFile);
    EXPECT_TRUE(Rows(Left()).empty());
    EXPECT_TRUE(Rows(Right()).empty());
    if (block) {
        // GlobalSize gives 0 for a handle that is no longer valid. The test still owns the block
        // and frees it afterwards.
        EXPECT_NE(0u, ::GlobalSize(block)) << "the block was freed";
        ::GlobalFree(block);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DropTest, ForgedDrop,
    testing::Values(ForgedCase{"NoBlock", [] { return HGLOBAL(nullptr); }},
                    ForgedCase{"SmallerThanADrop", [] { return Block(8, 0, TRUE, 0); }},
                    ForgedCase{"NamesPastTheBlock", [] { return Block(64, 4096, TRUE, 0); }},
                    ForgedCase{"NamesWithoutEnd", [] { return Block(64, sizeof(DROPFILES), TRUE, 'A'); }},
                    ForgedCase{"NarrowNamesWithoutEnd", [] { return Block(64, sizeof(DROPFILES), FALSE, 'A'); }}),
    [](const testing::TestParamInfo<ForgedCase>& info) { return std::string(info.param.name); });

TEST_F(DropTest, TheSidesAndTheWindowTakeDroppedFilesAndNothingElseDoes)
{
    // The view (both sides) and the frame (the rest) take them; their children leave
    // the drop to them, so each side is one target.
    EXPECT_EQ(view->m_hWnd, DropTarget(Left().m_hWnd));
    // The edit field lies inside the combo box, so the search has to climb past the combo to reach
    // the view.
    EXPECT_EQ(view->m_hWnd, DropTarget(view->PathBoxOf(SideId::Right).GetEditHandle()));
    EXPECT_EQ(frame->m_hWnd, DropTarget(StatusBar()));
    // A drop on a bar has no side, which is why a single file there is refused while two are
    // loaded.
    EXPECT_EQ(frame->m_hWnd, DropTarget(frame->GetToolBar(0).m_hWnd));
}

} // namespace

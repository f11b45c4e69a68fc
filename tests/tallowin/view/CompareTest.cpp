// The comparison: classification, the row rebuild that aligns the two lists, the
// name tags, and the colours the lists draw their rows in.
#include "ViewFixture.h"

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

const int kNone = -1;
const int kSame = ROW_STATE_SAME;
const int kDiff = ROW_STATE_DIFFERENT;
const int kNew = ROW_STATE_NEW;

std::vector<int> States(const ListCtrlEx& list)
{
    std::vector<int> states;
    for (int row = 0; row < list.Store().RowCount(); ++row)
        states.push_back(RowState(list, row));
    return states;
}

// Runs the custom draw of one row the way the list view asks for it, through the
// form, which hands the notification back to the list; the text colour the list
// chose, or `unchanged` when it left it alone, and whether it asked for the item and
// sub-item stages at all.
struct DrawResult {
    bool askedForItems = false;
    COLORREF text = 0;
};

DrawResult CustomDraw(ListCtrlEx& list, HWND form, int row, COLORREF unchanged)
{
    DrawResult result;
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = list.m_hWnd;
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    auto send = [&](DWORD stage) {
        draw.nmcd.dwDrawStage = stage;
        return ::SendMessageW(form, WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
    };
    LRESULT pre = send(CDDS_PREPAINT);
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    LRESULT item = send(CDDS_ITEMPREPAINT);
    result.askedForItems = pre == CDRF_NOTIFYITEMDRAW && item == CDRF_NOTIFYSUBITEMDRAW;
    draw.clrText = unchanged;
    draw.clrTextBk = RGB(1, 2, 3);
    EXPECT_EQ(CDRF_DODEFAULT, send(CDDS_ITEMPREPAINT | CDDS_SUBITEM));
    EXPECT_EQ(RGB(1, 2, 3), draw.clrTextBk) << "the background is never changed";
    result.text = draw.clrText;
    return result;
}

} // namespace

TEST_F(ViewTest, WorkedExampleRowByRow)
{
    LoadLeftBytes("A=1\r\nB=2\r\nC=3\r\n");
    LoadRightBytes("A=1\r\nC=4\r\nD=5\r\nE=6\r\n");

    EXPECT_EQ((Texts{L"A=1", L"B=2", L"C=3", L" ", L" "}), Rows(Left()));
    EXPECT_EQ((Texts{L"A=1", L" ", L"C=4", L"D=5", L"E=6"}), Rows(Right()));
    EXPECT_EQ(Rows(Left()), ShownRows(Left()));
    EXPECT_EQ(Rows(Right()), ShownRows(Right()));
    EXPECT_EQ((Texts{L"A", L"B", L"C", L"-", L"-"}), Tags(Left()));
    EXPECT_EQ((Texts{L"A", L"-", L"C", L"D", L"E"}), Tags(Right()));
    EXPECT_EQ((std::vector<int>{kSame, kNew, kDiff, kNone, kNone}), States(Left()));
    EXPECT_EQ((std::vector<int>{kSame, kNone, kDiff, kNew, kNew}), States(Right()));
    EXPECT_EQ(1, View().m_CompareInfo.GetSameCount());
    EXPECT_EQ(1, View().m_CompareInfo.GetDifferentCount());
    EXPECT_EQ(3, View().m_CompareInfo.GetNewCount());
    EXPECT_TRUE(Left().m_bCompared);
    EXPECT_TRUE(Right().m_bCompared);

    // The text colours of the rows, as custom draw sets them.
    const COLORREF unchanged = RGB(9, 9, 9);
    const COLORREF black = RGB(0, 0, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const std::vector<COLORREF> leftColours{black, blue, red, unchanged, unchanged};
    const std::vector<COLORREF> rightColours{black, unchanged, red, blue, blue};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        DrawResult left = CustomDraw(Left(), View().m_hWnd, row, unchanged);
        EXPECT_TRUE(left.askedForItems);
        EXPECT_EQ(leftColours[row], left.text);
        EXPECT_EQ(rightColours[row], CustomDraw(Right(), View().m_hWnd, row, unchanged).text);
    }

    // A colour chosen for a state shows at the next paint.
    Left().m_DiffColor = RGB(0, 128, 0);
    EXPECT_EQ(RGB(0, 128, 0), CustomDraw(Left(), View().m_hWnd, 2, unchanged).text);
}

TEST_F(ViewTest, RowsAreUncolouredBeforeTheComparisonAndAfterAReload)
{
    const COLORREF unchanged = RGB(9, 9, 9);
    LoadLeftBytes("A=1\r\n");
    DrawResult before = CustomDraw(Left(), View().m_hWnd, 0, unchanged);
    EXPECT_TRUE(before.askedForItems) << "the list draws its rows' texts itself";
    EXPECT_EQ(unchanged, before.text);

    LoadRightBytes("A=2\r\n");
    EXPECT_EQ(RGB(255, 0, 0), CustomDraw(Left(), View().m_hWnd, 0, unchanged).text);

    // Reloading one side while the other is empty: it is read, not compared.
    std::wstring leftAgain = files_->Write(L"again.txt", "A=1\r\n");
    Right().Store().DeleteAllRows();
    LoadLeft(leftAgain);
    EXPECT_FALSE(Left().m_bCompared);
    EXPECT_EQ(unchanged, CustomDraw(Left(), View().m_hWnd, 0, unchanged).text);
}

// The painted pixels themselves: the list paints its row in the state's colour.
TEST_F(ViewTest, PaintedRowsShowTheStateColours)
{
    LoadLeftBytes("SAMEVARIABLE=1111111111\r\nDIFFERENTVARIABLE=2222222222\r\nLEFTONLYVARIABLE=3333333333\r\n");
    LoadRightBytes("SAMEVARIABLE=1111111111\r\nDIFFERENTVARIABLE=0000000000\r\n");
    RECT client{};
    ::GetClientRect(Left().m_hWnd, &client);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::SendMessageW(Left().m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    auto rowHas = [&](int row, COLORREF colour) {
        RECT rect{};
        rect.left = LVIR_LABEL;
        ::SendMessageW(Left().m_hWnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right && x < client.right; ++x)
                if (::GetPixel(memory, x, y) == colour)
                    return true;
        return false;
    };
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    EXPECT_FALSE(rowHas(0, red));
    EXPECT_FALSE(rowHas(0, blue));
    EXPECT_TRUE(rowHas(1, red));
    EXPECT_FALSE(rowHas(1, blue));
    EXPECT_TRUE(rowHas(2, blue));
    EXPECT_FALSE(rowHas(2, red));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

// Windows reads "Path" and "PATH" as one variable: one row, each side drawn with its
// own spelling, in the colour of what the values are.
TEST_F(ViewTest, NamesInAnotherLetterCaseAreOneVariable)
{
    LoadLeftBytes("Path=C:\\a\r\nTEMP=1\r\ncaf\xc3\xa9=2\r\nOnly=3\r\n");
    LoadRightBytes("PATH=C:\\a\r\ntemp=9\r\nCAF\xc3\x89=2\r\n");
    const Texts left{L"Path=C:\\a", L"TEMP=1", L"caf\u00e9=2", L"Only=3"};
    const Texts right{L"PATH=C:\\a", L"temp=9", L"CAF\u00c9=2", L" "};
    EXPECT_EQ(left, Rows(Left()));
    EXPECT_EQ(right, Rows(Right()));
    EXPECT_EQ(left, ShownRows(Left()));
    EXPECT_EQ(right, ShownRows(Right()));
    EXPECT_EQ(2, View().m_CompareInfo.GetSameCount());
    EXPECT_EQ(1, View().m_CompareInfo.GetDifferentCount());
    EXPECT_EQ(1, View().m_CompareInfo.GetNewCount());

    const COLORREF unchanged = RGB(9, 9, 9);
    const COLORREF black = RGB(0, 0, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const std::vector<COLORREF> leftColours{black, red, black, blue};
    const std::vector<COLORREF> rightColours{black, red, black, unchanged};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(leftColours[row], CustomDraw(Left(), View().m_hWnd, row, unchanged).text);
        EXPECT_EQ(rightColours[row], CustomDraw(Right(), View().m_hWnd, row, unchanged).text);
    }

    // Differences only hides the pairs that are the same, spelt alike or not.
    ASSERT_TRUE(View().ShowDifferencesOnly(true));
    EXPECT_EQ((Texts{L"TEMP=1", L"Only=3"}), ShownRows(Left()));
    EXPECT_EQ((Texts{L"temp=9", L" "}), ShownRows(Right()));
    // So does the names display, where the rows show the names alone.
    ASSERT_TRUE(View().ShowDifferencesOnly(false));
    ASSERT_TRUE(View().ListEnvKey());
    ASSERT_TRUE(View().ShowDifferencesOnly(true));
    EXPECT_EQ((Texts{L"TEMP", L"Only"}), ShownRows(Left()));
}

TEST_F(ViewTest, AlignmentCases)
{
    struct Case {
        const char* name;
        std::string left, right;
        Texts leftRows, rightRows;
        int same, different, added;
    };
    const Case cases[] = {
        {"identical files follow the left order, lines without = go",
         "B=2\r\nnote\r\nA=1\r\n",
         "B=2\r\nA=1\r\n",
         {L"B=2", L"A=1"},
         {L"B=2", L"A=1"},
         2,
         0,
         0},
        // the left drives; pass B puts C at its index 1 in both lists
        {"equal record counts: the left drives",
         "A=1\r\nB=2\r\n",
         "B=2\r\nC=3\r\n",
         {L"A=1", L" ", L"B=2"},
         {L" ", L"C=3", L"B=2"},
         1,
         0,
         2},
        {"repeated name on the longer side shows its first line twice",
         "X=1\r\nX=2\r\n",
         "X=1\r\n",
         {L"X=1", L"X=1"},
         {L"X=1", L"X=1"},
         1,
         0,
         0},
        {"names differing only in case are one variable",
         "Path=a\r\n",
         "PATH=a\r\n",
         {L"Path=a"},
         {L"PATH=a"},
         1,
         0,
         0},
        {"one variable in two spellings with other values",
         "Path=a\r\n",
         "PATH=b\r\n",
         {L"Path=a"},
         {L"PATH=b"},
         0,
         1,
         0},
        {"values differing only in case differ", "A=x\r\n", "A=X\r\n", {L"A=x"}, {L"A=X"}, 0, 1, 0},
        {"a side without any = line is all fillers",
         "just text\r\nmore\r\n",
         "A=1\r\nB=2\r\n",
         {L" ", L" "},
         {L"A=1", L"B=2"},
         0,
         0,
         2},
        {"neither side has a variable: both lists end empty", "one\r\n", "two\r\n", {}, {}, 0, 0, 0},
        {"one-sided variables on both sides keep their file positions",
         "A=1\r\nL1=x\r\nB=2\r\nC=3\r\n",
         "R1=y\r\nA=1\r\nB=2\r\nR2=z\r\nC=3\r\nR3=w\r\n",
         // right drives (6 records); pass B puts L1 at row 1 of both lists
         {L" ", L"L1=x", L"A=1", L"B=2", L" ", L"C=3", L" "},
         {L"R1=y", L" ", L"A=1", L"B=2", L"R2=z", L"C=3", L"R3=w"},
         3,
         0,
         4},
        {"a variable new on the shorter side lands at its index in its file",
         "A=1\r\nB=2\r\nC=3\r\nD=4\r\n",
         "A=1\r\nZ=9\r\n",
         {L"A=1", L" ", L"B=2", L"C=3", L"D=4"},
         {L"A=1", L"Z=9", L" ", L" ", L" "},
         1,
         0,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLeftBytes(c.left);
        LoadRightBytes(c.right);
        EXPECT_EQ(c.leftRows, Rows(Left()));
        EXPECT_EQ(c.rightRows, Rows(Right()));
        EXPECT_EQ(c.leftRows, ShownRows(Left()));
        EXPECT_EQ(c.rightRows, ShownRows(Right()));
        EXPECT_EQ(c.same, View().m_CompareInfo.GetSameCount());
        EXPECT_EQ(c.different, View().m_CompareInfo.GetDifferentCount());
        EXPECT_EQ(c.added, View().m_CompareInfo.GetNewCount());
        // Fresh sides for the next case.
        Left().Store().DeleteAllRows();
        Right().Store().DeleteAllRows();
    }
}

// The rebuild as the rows would come out of inserting one row at a time, against the
// merge the view does, on generated pairs with one-sided names on both sides and
// records whose name has left the map.
TEST_F(ViewTest, RebuildMatchesRowByRowInsertion)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::string left, right;
        unsigned state = seed * 7919u;
        auto next = [&] { return state = state * 1664525u + 1013904223u, (state >> 8) % 100; };
        for (int i = 0; i < 60; ++i) {
            std::string name = "V" + std::to_string(next() % 50);
            std::string value = std::to_string(next() % 3);
            unsigned where = next();
            if (where < 40)
                left += name + "=" + value + "\r\n";
            else if (where < 80)
                right += name + "=" + value + "\r\n";
            else {
                left += name + "=" + value + "\r\n";
                right += name + "=" + std::to_string(next() % 3) + "\r\n";
            }
        }
        LoadLeftBytes(left);
        LoadRightBytes(right);
        // Drop a few names from the maps, as a later delete does, then rebuild.
        for (const char* gone : {"V3", "V17", "V40"}) {
            CString name(gone);
            Left().m_SideMap.RemoveKey(name);
            Right().m_SideMap.RemoveKey(name);
        }

        // The reference: sequential inserts into plain vectors.
        bool leftDrives = View().RecordsOf(SideId::Left).GetCount() >= View().RecordsOf(SideId::Right).GetCount();
        ListCtrlEx& dList = leftDrives ? Left() : Right();
        ListCtrlEx& oList = leftDrives ? Right() : Left();
        RECORD_LIST_t& dRecords = leftDrives ? View().RecordsOf(SideId::Left) : View().RecordsOf(SideId::Right);
        RECORD_LIST_t& oRecords = leftDrives ? View().RecordsOf(SideId::Right) : View().RecordsOf(SideId::Left);
        Texts d, o;
        auto insert = [](Texts& rows, size_t at, const std::wstring& text) {
            rows.insert(rows.begin() + std::min(at, rows.size()), text);
        };
        size_t i = 0;
        for (POSITION at = dRecords.GetHeadPosition(); at; ++i) {
            FILE_INFO_t r, p;
            if (!dList.m_SideMap.Lookup(dRecords.GetNext(at).name, r))
                continue;
            insert(d, i, r.line.str());
            if (r.state == ROW_STATE_NEW)
                insert(o, i, L" ");
            else if (oList.m_SideMap.Lookup(r.name, p))
                insert(o, i, p.line.str());
        }
        size_t j = 0;
        for (POSITION at = oRecords.GetHeadPosition(); at; ++j) {
            FILE_INFO_t r;
            if (oList.m_SideMap.Lookup(oRecords.GetNext(at).name, r) && r.state == ROW_STATE_NEW) {
                insert(o, j, r.line.str());
                insert(d, j, L" ");
            }
        }

        ASSERT_TRUE(View().CompareFilesBasedOnLeftAsSourse());
        EXPECT_EQ(d, Rows(dList));
        EXPECT_EQ(o, Rows(oList));
    }
}

// The lists' row stores: the item calls a view operation makes work on the store, and
// the list view shows and hands out exactly what the store holds.
#include "ViewFixture.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <thread>

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

class ListOverItsStore : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // A fatal failure inside the loading helper would only leave that helper; the wrapper ends
        // the set-up too, before list_ is taken.
        ASSERT_NO_FATAL_FAILURE(LoadLeftBytes("A=1\r\nB=2\r\nC=3\r\nD=4\r\n"));
        list_ = &Left();
    }
    ListCtrlEx& List() { return *list_; }
    void Select(int row)
    {
        // Row -1 addresses every row, so the old selection and focus go before one row gets both.
        List().SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    int Focused() { return List().GetNextItem(-1, LVNI_FOCUSED); }
    ListCtrlEx* list_ = nullptr;
};

} // namespace

TEST_F(ListOverItsStore, InsertAndDeleteKeepTheSelectedRow)
{
    Select(2); // C=3
    EXPECT_EQ(1, List().Store().InsertRow(1, L"X=9"));
    EXPECT_EQ((Texts{L"A=1", L"X=9", L"B=2", L"C=3", L"D=4"}), ShownRows(List()));
    EXPECT_EQ(std::vector<int>{3}, SelectedRows(List()));
    EXPECT_EQ(3, Focused());

    EXPECT_EQ(5, List().Store().InsertRow(99, L"END=1")) << "past the end appends";
    EXPECT_EQ(L"END=1", ShownRows(List()).back());

    EXPECT_TRUE(List().Store().DeleteRow(0));
    EXPECT_EQ((Texts{L"X=9", L"B=2", L"C=3", L"D=4", L"END=1"}), ShownRows(List()));
    EXPECT_EQ(std::vector<int>{2}, SelectedRows(List()));

    EXPECT_TRUE(List().Store().DeleteRow(2));
    EXPECT_TRUE(SelectedRows(List()).empty()) << "the selected row itself went";
    EXPECT_FALSE(List().Store().DeleteRow(4));
    EXPECT_FALSE(List().Store().DeleteRow(-1));
    EXPECT_EQ(4, List().Store().RowCount());
}

TEST_F(ListOverItsStore, TagsBelongToTheirRows)
{
    EXPECT_EQ((Texts{L"A", L"B", L"C", L"D"}), Tags(List()));
    // The tag travels with its row.
    List().Store().InsertRow(0, L"garbage");
    EXPECT_EQ((Texts{L"-", L"A", L"B", L"C", L"D"}), Tags(List()));
    EXPECT_EQ(L"B", List().Store().RowTag(2)->str());

    const CString renamed(L"Renamed");
    EXPECT_TRUE(List().Store().SetRowTag(2, &renamed));
    EXPECT_EQ(L"Renamed", List().Store().RowTag(2)->str());
    EXPECT_TRUE(List().Store().SetRowTag(2, List().Store().RowTag(2))) << "the same tag again stays";
    EXPECT_EQ(L"Renamed", List().Store().RowTag(2)->str());
    const CString* tag = List().Store().RowTag(2);

    // The list view hands out the tag as the row's item data as well.
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = 2;
    ::SendMessageW(List().m_hWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(reinterpret_cast<LPARAM>(tag), item.lParam);

    EXPECT_EQ(nullptr, List().Store().RowTag(99));
    EXPECT_FALSE(List().Store().SetRowTag(99, nullptr));
}

TEST_F(ListOverItsStore, TextsAreTheStoresAndRepaintWhenChanged)
{
    EXPECT_TRUE(List().Store().SetRowText(1, L"B=changed"));
    EXPECT_EQ(L"B=changed", List().Store().RowText(1).str());
    EXPECT_EQ(L"B=changed", ShownRows(List())[1]);
    EXPECT_EQ(L"", List().Store().RowText(50).str());

    wchar_t small[4];
    EXPECT_EQ(3, List().Store().CopyRowText(1, small, 4));
    EXPECT_EQ(std::wstring(L"B=c"), small);

    List().Store().DeleteAllRows();
    EXPECT_EQ(0, List().Store().RowCount());
    EXPECT_TRUE(ShownRows(List()).empty());
}

// The column is sized from the store as the control would size it from its own rows.
TEST_F(ListOverItsStore, ColumnWidthMatchesTheControlsOwnSizing)
{
    const Texts texts = {L"SHORT=1", L"ProgramFiles(x86)=C:\\Program Files (x86)", L"iiiiiiiiiiiiiiiiiiiiiiiiiiii=1",
                         L"WWWWWWWWWW=WWWWW", L""};
    HWND plain = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0, 400, 300,
                                   View().m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, plain);
    ::SendMessageW(plain, WM_SETFONT, ::SendMessageW(List().m_hWnd, WM_GETFONT, 0, 0), FALSE);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 0;
    ::SendMessageW(plain, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    List().Store().DeleteAllRows();
    for (size_t i = 0; i < texts.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(texts[i].c_str());
        ::SendMessageW(plain, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        List().Store().InsertRow(static_cast<int>(i), texts[i].c_str());
    }
    ::SendMessageW(plain, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
    ASSERT_TRUE(List().FitColumnToRows());
    EXPECT_EQ(::SendMessageW(plain, LVM_GETCOLUMNWIDTH, 0, 0), List().GetColumnWidth(0));
    ::DestroyWindow(plain);
}

TEST_F(ListOverItsStore, TypingFindsARowByItsFirstLetters)
{
    LVFINDINFOW find{};
    find.flags = LVFI_PARTIAL | LVFI_STRING | LVFI_WRAP;
    find.psz = L"c";
    EXPECT_EQ(2,
              ::SendMessageW(List().m_hWnd, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    find.psz = L"D=4";
    find.flags = LVFI_STRING;
    EXPECT_EQ(3,
              ::SendMessageW(List().m_hWnd, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    find.psz = L"none";
    EXPECT_EQ(-1,
              ::SendMessageW(List().m_hWnd, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

TEST_F(ListOverItsStore, RowHeightIsThatOfTheFirstRow)
{
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    ASSERT_TRUE(::SendMessageW(List().m_hWnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_GT(rect.bottom - rect.top, 0);
    EXPECT_EQ(rect.bottom - rect.top, List().m_nItemHeight);
    EXPECT_EQ(List().m_nItemHeight, List().GetItemHeight());
    List().Store().DeleteAllRows();
    EXPECT_EQ(0, List().GetItemHeight());
}

// Blocks given back are handed out again in address order, whatever the order they
// came back in, so a listing loaded a second time lies in memory as the first did
// and is walked as fast.
TEST(SmallBlockHeap, BlocksGivenBackComeAgainInAddressOrder)
{
    const size_t kBlocks = 20000; // pages and pages of one size
    std::vector<char*> blocks(kBlocks);
    for (char*& block : blocks)
        block = new char[40];
    // The fixed seed gives the same shuffle on every run.
    std::mt19937 random(7);
    std::shuffle(blocks.begin(), blocks.end(), random);
    for (char* block : blocks)
        delete[] block;
    for (char*& block : blocks)
        block = new char[40];
    // Counts neighbours whose addresses descend. A shuffled order would give about half of the
    // 20000, while the limit below is 40.
    size_t backwards = 0;
    for (size_t i = 1; i < kBlocks; ++i)
        if (blocks[i] < blocks[i - 1])
            ++backwards;
    // A step back only where one run of the system's memory ends and the next begins.
    EXPECT_LT(backwards, kBlocks / 500);
    for (char* block : blocks)
        delete[] block;
}

// The small-block heap that the lists' strings come from: blocks of every size, taken
// and given back by several threads at once, never overlap.
TEST(SmallBlockHeap, ThreadsGetBlocksOfTheirOwn)
{
    auto work = [](unsigned seed, bool* ok) {
        std::vector<std::pair<unsigned char*, size_t>> held;
        for (int i = 0; i < 40000; ++i) {
            // Each thread steps its own generator, so no lock orders the threads; unsigned
            // overflow simply wraps.
            seed = seed * 1103515245u + 12345u;
            // Sizes run from 1 to 2000.
            size_t size = 1 + (seed >> 8) % 2000;
            // The lowest bit of the seed flips on every turn, so at first two blocks are taken for
            // each one given back. Once 201 are held, every turn gives back the newest before
            // taking another, and the count stays there.
            if (held.size() > 200 || (seed & 1)) {
                if (!held.empty()) {
                    auto [block, length] = held.back();
                    held.pop_back();
                    // Every byte depends on the block's length and its own offset, cut to eight
                    // bits: a block of 300 starts with 44, 45, 46. A write from an overlapping
                    // block would therefore usually show.
                    for (size_t b = 0; b < length; ++b)
                        if (block[b] != static_cast<unsigned char>(length + b))
                            *ok = false;
                    delete[] block;
                }
            }
            auto* block = new unsigned char[size];
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 8) << "8-byte alignment";
            for (size_t b = 0; b < size; ++b)
                block[b] = static_cast<unsigned char>(size + b);
            held.emplace_back(block, size);
        }
        // The blocks still held were filled at various times during the run, so they are checked
        // as well before they go back.
        for (auto [block, length] : held) {
            for (size_t b = 0; b < length; ++b)
                if (block[b] != static_cast<unsigned char>(length + b))
                    *ok = false;
            delete[] block;
        }
    };
    // Each thread writes only its own flag, and the flags are read after all threads have been
    // joined, so they need no lock.
    bool ok[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t)
        threads.emplace_back(work, 17u + t, &ok[t]);
    for (std::thread& thread : threads)
        thread.join();
    for (bool each : ok)
        EXPECT_TRUE(each);
}

// A start's two listings read ahead and compared while the program waits: the load
// takes the sides read and laid out meanwhile and shows, notes and reports exactly
// what its own read and comparison of the same files give; a file written since, gone
// since, or another path than the one read ahead is the load's own to read, and the
// load then compares as it always does.
#include "ViewFixture.h"

#include "ListingPreload.h"
#include "PaintedRows.h"

#include <windows.h>

#include <filesystem>

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

// What the lists show before the start's listings are loaded.
enum class Before { Nothing, AnotherPair, DifferencesOnly };

class ReadAhead : public ViewTest {
protected:
    // Both sides emptied, as at the start; or another pair shown (a later start's
    // listings sent to the running program); or nothing, with only the differences
    // to be shown.
    void Empty(Before before = Before::Nothing)
    {
        View().ShowDifferencesOnly(before == Before::DifferencesOnly);
        std::wstring empty = files_->Write(L"ra_empty.txt", "");
        if (before == Before::AnotherPair) {
            LoadLeft(files_->Write(L"ra_before_left.txt", "A=0\r\nZ=1\r\n"));
            LoadRight(files_->Write(L"ra_before_right.txt", "Z=1\r\nY=2\r\nA=0\r\n"));
        } else {
            LoadLeft(empty);
            LoadRight(empty);
        }
        notifier_->Clear();
    }

    // What the load leaves for the user to see and for a later save to go by.
    Texts Seen(bool loaded)
    {
        PumpPending();
        Texts seen{loaded ? L"loaded" : L"not loaded"};
        for (SideId side : {SideId::Left, SideId::Right}) {
            ListCtrlEx& list = View().ListOf(side);
            seen.push_back(side == SideId::Left ? L"-- left" : L"-- right");
            for (int row = 0; row < list.Store().RowCount(); ++row)
                seen.push_back(list.Store().RowText(row).str() + L" | " + Tags(list)[row] + L" | " +
                               std::to_wstring(RowState(list, row)));
            seen.push_back(L"shown " + std::to_wstring(ShownRows(list).size()));
            for (const std::wstring& drawn : twtest::DrawnRows(list))
                seen.push_back(L"drawn " + drawn);
            seen.push_back(L"width " + std::to_wstring(list.GetColumnWidth(0)));
            POSITION at = View().RecordsOf(side).GetHeadPosition();
            while (at) {
                const FILE_INFO_t& record = View().RecordsOf(side).GetNext(at);
                seen.push_back(L"record " + record.name.str() + L" / " + record.value.str() + L" / " +
                               record.line.str() + L" / " + std::to_wstring(record.state));
            }
            seen.push_back(L"names " + std::to_wstring(list.m_SideMap.GetCount()));
            seen.push_back(L"path " + View().PathOf(side).str());
        }
        for (const LISTING_INFO_t* listing : {&View().m_LeftListing, &View().m_RightListing}) {
            seen.push_back(L"listing " + std::to_wstring(static_cast<int>(listing->encoding)) + L" " +
                           std::to_wstring(static_cast<int>(listing->form)) + L" " +
                           std::to_wstring(static_cast<int>(listing->layout.lineEnd)) + L" " +
                           std::to_wstring(listing->layout.lastLineEnded) + L" " +
                           std::to_wstring(listing->layout.tail.size()) + L" " +
                           std::to_wstring(listing->unshownLines) + L" " + listing->firstUnshown.str() + L" " +
                           std::to_wstring(listing->stamped));
        }
        seen.push_back(L"counts " + std::to_wstring(View().m_CompareInfo.GetSameCount()) + L" " +
                       std::to_wstring(View().m_CompareInfo.GetDifferentCount()) + L" " +
                       std::to_wstring(View().m_CompareInfo.GetNewCount()));
        for (const std::wstring& text : notifier_->Texts())
            seen.push_back(L"notice " + text);
        return seen;
    }
};

std::string Utf16(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

} // namespace

TEST_F(ReadAhead, TheLoadShowsWhatItsOwnReadAndComparisonShow)
{
    struct Case {
        const char* what;
        std::string left, right;
        bool leftThere = true, rightThere = true;
    };
    const Case cases[] = {
        {"a pair, the right side the longer", "A=1\r\nB=2\r\nC=3\r\n", "A=1\r\nC=4\r\nD=5\r\nE=6\r\n"},
        {"a pair, the left side the longer", "A=1\r\nB=2\r\nC=3\r\nD=4\r\n", "X=9\r\nC=3\r\nA=2\r\n"},
        {"names spelt otherwise, repeated, empty", "Path=1\r\n=x\r\nB=2\r\nb=3\r\n", "PATH=1\r\n=x\r\nb=2\r\n=y\r\n"},
        {"lines a save would not write back as they were",
         std::string("A=1\r\nno name\r\nA=2\r\n\r\nB=x\0y\r\nC=3\nD=4\r\n", 34), "A=1\nB=2\nC=4"},
        {"UTF-16 with its mark, UTF-8", Utf16(L"A=\u00e9\u0101\r\nB=2\r\n"),
         "\xEF\xBB\xBF"
         "A=\xC3\xA9\r\nB=3\r\n"},
        {"an end-of-file mark with bytes after it",
         "A=1\r\nB=2\r\n\x1A"
         "after",
         "B=2\r\nA=1\r\n"},
        {"lines without a name only", "no name\r\n", "A=1\r\nnone\r\n"},
        {"the left listing empty", "", "A=1\r\nB=2\r\n"},
        {"the right listing empty", "A=1\r\nB=2\r\n", ""},
        {"no left listing", "", "A=1\r\n", false, true},
        {"no right listing", "A=1\r\n", "", true, false},
    };
    for (Before before : {Before::Nothing, Before::AnotherPair, Before::DifferencesOnly}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(before == Before::Nothing       ? "empty lists before"
                         : before == Before::AnotherPair ? "another pair shown before"
                                                         : "differences only");
            std::wstring left = c.leftThere ? files_->Write(L"ra_left.txt", c.left) : files_->Path(L"ra_no_left.txt");
            std::wstring right =
                c.rightThere ? files_->Write(L"ra_right.txt", c.right) : files_->Path(L"ra_no_right.txt");
            Empty(before);
            Texts own = Seen(View().CompareCommandLineFiles(left.c_str(), right.c_str()));
            Empty(before);
            // Taken while the worker may still read or compare.
            auto preload = std::make_unique<ListingPreload>(CString(left.c_str()), CString(right.c_str()));
            EXPECT_EQ(own, Seen(View().CompareCommandLineFiles(left.c_str(), right.c_str(), std::move(preload))));
        }
    }
    View().ShowDifferencesOnly(false);
}

TEST_F(ReadAhead, TheListingsAreComparedAsTheLoadComparesThemWhileTheyAreReadAhead)
{
    struct Case {
        const char* what;
        std::string left, right;
        // Both sides have rows: the load compares them.
        bool compared;
    };
    const Case cases[] = {
        {"a pair, the right side the longer", "A=1\r\nB=2\r\nC=3\r\n", "A=1\r\nC=4\r\nD=5\r\nE=6\r\n", true},
        {"a pair, the left side the longer", "A=1\r\nB=2\r\nC=3\r\nD=4\r\n", "X=9\r\nC=3\r\nA=2\r\n", true},
        {"names spelt otherwise, repeated, empty, none", "Path=1\r\n=x\r\nB=2\r\nnone\r\nb=3\r\n",
         "PATH=1\r\n=x\r\nb=2\r\n=y\r\n", true},
        {"the left listing empty", "", "A=1\r\n", false},
        {"the right listing empty", "A=1\r\n", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring left = files_->Write(L"ra_left.txt", c.left);
        std::wstring right = files_->Write(L"ra_right.txt", c.right);
        Empty();
        View().CompareCommandLineFiles(left.c_str(), right.c_str());
        const Texts ownRows[2] = {Rows(Left()), Rows(Right())};
        const Texts ownTags[2] = {Tags(Left()), Tags(Right())};
        const Texts ownCounts = {std::to_wstring(View().m_CompareInfo.GetSameCount()),
                                 std::to_wstring(View().m_CompareInfo.GetDifferentCount()),
                                 std::to_wstring(View().m_CompareInfo.GetNewCount())};

        ListingPreload preload(CString(left.c_str()), CString(right.c_str()));
        preload.Wait();
        PreloadedSide* sides[2] = {preload.Take(SideId::Left, CString(left.c_str())),
                                   preload.Take(SideId::Right, CString(right.c_str()))};
        ASSERT_TRUE(sides[0] && sides[1]);
        EXPECT_FALSE(sides[0]->tagged) << "the left side's rows get their tags from the comparison";
        for (int row = 0; row < sides[0]->rows.RowCount(); ++row)
            EXPECT_EQ(nullptr, sides[0]->rows.RowTag(row)) << row;
        RECORD_LIST_t records[2];
        SIDE_MAP_t maps[2];
        for (SideId side : {SideId::Left, SideId::Right})
            EXPECT_TRUE(preload.HandOver(side, records[IndexOf(side)], maps[IndexOf(side)]));
        PreloadedComparison* compared = preload.TakeComparison();
        if (!c.compared) {
            EXPECT_EQ(nullptr, compared);
            continue;
        }
        ASSERT_NE(nullptr, compared);
        EXPECT_EQ(ownCounts, (Texts{std::to_wstring(compared->counts.same), std::to_wstring(compared->counts.different),
                                    std::to_wstring(compared->counts.added)}));
        for (SideId side : {SideId::Left, SideId::Right}) {
            RowStore laid;
            laid.ReplaceRows(std::move(compared->rows[IndexOf(side)]));
            Texts rows, tags;
            for (int row = 0; row < laid.RowCount(); ++row) {
                rows.push_back(laid.RowText(row).str());
                tags.push_back(laid.RowTag(row) ? laid.RowTag(row)->str() : L"-");
            }
            EXPECT_EQ(ownRows[IndexOf(side)], rows);
            EXPECT_EQ(ownTags[IndexOf(side)], tags);
        }
    }
}

TEST_F(ReadAhead, AFileWrittenOrGoneSinceOrAnotherPathIsReadAndComparedByTheLoad)
{
    const std::string kLeft = "A=1\r\nB=2\r\n";
    const std::string kRight = "A=1\r\nB=3\r\n";
    struct Case {
        const char* what;
        SideId side;
        // Done to the side's file after the read ahead and its comparison; the path
        // the load is then asked for.
        std::wstring (*after)(twtest::ScratchFolder& files, const std::wstring& path);
        Texts leftRows, rightRows;
        Texts notices;
    };
    auto moreLines = [](twtest::ScratchFolder& files, const std::wstring& path) {
        files.Write(std::filesystem::path(path).filename().wstring(), "A=1\r\nB=9\r\nC=9\r\n");
        return path;
    };
    auto sameSizeLater = [](twtest::ScratchFolder& files, const std::wstring& path) {
        files.Write(std::filesystem::path(path).filename().wstring(), "A=1\r\nB=9\r\n");
        HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        FILETIME written{};
        ::GetFileTime(file, nullptr, nullptr, &written);
        ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
        later.QuadPart += 10000000ull * 60;
        written = FILETIME{later.LowPart, later.HighPart};
        ::SetFileTime(file, nullptr, nullptr, &written);
        ::CloseHandle(file);
        return path;
    };
    auto otherPath = [](twtest::ScratchFolder& files, const std::wstring&) {
        return files.Write(L"ra_other.txt", "A=1\r\nB=7\r\n");
    };
    auto gone = [](twtest::ScratchFolder&, const std::wstring& path) {
        ::DeleteFileW(path.c_str());
        return path;
    };
    const Case cases[] = {
        {"the left written with more lines",
         SideId::Left,
         moreLines,
         {L"A=1", L"B=9", L"C=9"},
         {L"A=1", L"B=3", L" "},
         {}},
        {"the left written as long as it was, later",
         SideId::Left,
         sameSizeLater,
         {L"A=1", L"B=9"},
         {L"A=1", L"B=3"},
         {}},
        {"another left path", SideId::Left, otherPath, {L"A=1", L"B=7"}, {L"A=1", L"B=3"}, {}},
        {"the left gone", SideId::Left, gone, {}, {L"A=1", L"B=3"}, {L"Failed to open file"}},
        {"the right written with more lines",
         SideId::Right,
         moreLines,
         {L"A=1", L"B=2", L" "},
         {L"A=1", L"B=9", L"C=9"},
         {}},
        {"the right written as long as it was, later",
         SideId::Right,
         sameSizeLater,
         {L"A=1", L"B=2"},
         {L"A=1", L"B=9"},
         {}},
        {"another right path", SideId::Right, otherPath, {L"A=1", L"B=2"}, {L"A=1", L"B=7"}, {}},
        {"the right gone", SideId::Right, gone, {L"A=1", L"B=2"}, {}, {L"Failed to open file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Empty();
        std::wstring paths[2] = {files_->Write(L"ra_left.txt", kLeft), files_->Write(L"ra_right.txt", kRight)};
        auto preload = std::make_unique<ListingPreload>(CString(paths[0].c_str()), CString(paths[1].c_str()));
        preload->Wait();
        paths[IndexOf(c.side)] = c.after(*files_, paths[IndexOf(c.side)]);
        bool loaded = View().CompareCommandLineFiles(paths[0].c_str(), paths[1].c_str(), std::move(preload));
        EXPECT_TRUE(loaded) << "a side that cannot be read is no failed load";
        Texts seen = Seen(loaded);
        EXPECT_EQ(c.leftRows, Rows(Left()));
        EXPECT_EQ(c.leftRows, twtest::DrawnRows(Left()));
        EXPECT_EQ(c.rightRows, Rows(Right()));
        EXPECT_EQ(c.rightRows, twtest::DrawnRows(Right()));
        EXPECT_EQ(c.notices, notifier_->Texts());
        // The files as they are now, read and compared by the load alone.
        Empty();
        EXPECT_EQ(Seen(View().CompareCommandLineFiles(paths[0].c_str(), paths[1].c_str())), seen);
    }
}

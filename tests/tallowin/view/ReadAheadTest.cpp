// A start's two listings read ahead while the program waits: the load takes the sides
// read meanwhile and shows, notes and reports exactly what its own read of the same
// files gives; a file written since, gone since, or another path than the one read
// ahead is the load's own to read.
#include "ViewFixture.h"

#include "ListingPreload.h"
#include "PaintedRows.h"

#include <windows.h>

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

class ReadAhead : public ViewTest {
protected:
    // Both sides emptied, as at the start.
    void Empty()
    {
        std::wstring empty = files_->Write(L"ra_empty.txt", "");
        LoadLeft(empty);
        LoadRight(empty);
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

TEST_F(ReadAhead, TheLoadShowsWhatItsOwnReadShows)
{
    struct Case {
        const char* what;
        std::string left, right;
        bool leftThere = true, rightThere = true;
    };
    const Case cases[] = {
        {"a pair", "A=1\r\nB=2\r\nC=3\r\n", "A=1\r\nC=4\r\nD=5\r\nE=6\r\n"},
        {"lines a save would not write back as they were",
         std::string("A=1\r\nno name\r\nA=2\r\n\r\nB=x\0y\r\nC=3\nD=4\r\n", 34), "A=1\nB=2\nC=4"},
        {"UTF-16 with its mark, UTF-8", Utf16(L"A=\u00e9\u0101\r\nB=2\r\n"),
         "\xEF\xBB\xBF"
         "A=\xC3\xA9\r\nB=3\r\n"},
        {"an end-of-file mark with bytes after it",
         "A=1\r\nB=2\r\n\x1A"
         "after",
         "B=2\r\nA=1\r\n"},
        {"the left listing empty", "", "A=1\r\nB=2\r\n"},
        {"the right listing empty", "A=1\r\nB=2\r\n", ""},
        {"no left listing", "", "A=1\r\n", false, true},
        {"no right listing", "A=1\r\n", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring left = c.leftThere ? files_->Write(L"ra_left.txt", c.left) : files_->Path(L"ra_no_left.txt");
        std::wstring right = c.rightThere ? files_->Write(L"ra_right.txt", c.right) : files_->Path(L"ra_no_right.txt");
        Empty();
        Texts own = Seen(View().CompareCommandLineFiles(left.c_str(), right.c_str()));
        Empty();
        auto preload = std::make_unique<ListingPreload>(CString(left.c_str()), CString(right.c_str()));
        EXPECT_EQ(own, Seen(View().CompareCommandLineFiles(left.c_str(), right.c_str(), std::move(preload))));
    }
}

TEST_F(ReadAhead, AFileWrittenOrGoneSinceOrAnotherPathIsReadByTheLoad)
{
    const std::string kLeft = "A=1\r\nB=2\r\n";
    const std::string kRight = "A=1\r\nB=3\r\n";
    struct Case {
        const char* what;
        // Done after the read ahead; the path the load is then asked for.
        std::wstring (*after)(twtest::ScratchFolder& files, const std::wstring& left);
        Texts leftRows, rightRows;
        Texts notices;
    };
    const Case cases[] = {
        {"written with more lines",
         [](twtest::ScratchFolder& files, const std::wstring& left) {
             files.Write(L"ra_left.txt", "A=1\r\nB=9\r\nC=9\r\n");
             return left;
         },
         {L"A=1", L"B=9", L"C=9"},
         {L"A=1", L"B=3", L" "},
         {}},
        {"written as long as it was, later",
         [](twtest::ScratchFolder& files, const std::wstring& left) {
             files.Write(L"ra_left.txt", "A=1\r\nB=9\r\n");
             HANDLE file = ::CreateFileW(left.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             FILETIME written{};
             ::GetFileTime(file, nullptr, nullptr, &written);
             ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
             later.QuadPart += 10000000ull * 60;
             written = FILETIME{later.LowPart, later.HighPart};
             ::SetFileTime(file, nullptr, nullptr, &written);
             ::CloseHandle(file);
             return left;
         },
         {L"A=1", L"B=9"},
         {L"A=1", L"B=3"},
         {}},
        {"another path",
         [](twtest::ScratchFolder& files, const std::wstring&) {
             return files.Write(L"ra_other.txt", "A=1\r\nB=7\r\n");
         },
         {L"A=1", L"B=7"},
         {L"A=1", L"B=3"},
         {}},
        {"gone",
         [](twtest::ScratchFolder&, const std::wstring& left) {
             ::DeleteFileW(left.c_str());
             return left;
         },
         {},
         {L"A=1", L"B=3"},
         {L"Failed to open file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Empty();
        std::wstring left = files_->Write(L"ra_left.txt", kLeft);
        std::wstring right = files_->Write(L"ra_right.txt", kRight);
        auto preload = std::make_unique<ListingPreload>(CString(left.c_str()), CString(right.c_str()));
        preload->Wait();
        std::wstring asked = c.after(*files_, left);
        bool loaded = View().CompareCommandLineFiles(asked.c_str(), right.c_str(), std::move(preload));
        PumpPending();
        EXPECT_TRUE(loaded) << "a side that cannot be read is no failed load";
        EXPECT_EQ(c.leftRows, Rows(Left()));
        EXPECT_EQ(c.leftRows, twtest::DrawnRows(Left()));
        EXPECT_EQ(c.notices, notifier_->Texts());
        EXPECT_EQ(c.rightRows, Rows(Right())) << "the right side as read ahead, with the left as it is now";
    }
}

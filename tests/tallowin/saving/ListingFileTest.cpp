// Listings as Windows writes them, read into a side and written back by "Update file":
// the encodings of the command interpreter's `set` (8-bit and `cmd /U`), marked and
// unmarked UTF-16 and UTF-8, what the side does not show and the save asks about, a
// file changed since it was read, a row the file's encoding cannot hold, and device
// names typed as a path.
#include "SaveSide.h"

#include "ListingFile.h"
#include "SaftyMode.h"
#include "SaveVariable.h"
#include "TallowinView.h"
#include "resource.h"

#include "SavingFixture.h"

#include "FullDisk.h"
#include "ListRows.h"
#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>

using namespace savingtest;
using twtest::ReadBytes;
using twtest::WriteBytes;
using Texts = std::vector<std::wstring>;

namespace {

const wchar_t kWideValue[] = L"caf\u00e9 \u0414\u043e\u043c \U0001F600";

std::string Utf16Bytes(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

std::wstring FromUtf16Bytes(const std::string& bytes)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

std::string Utf8Bytes(const std::wstring& text)
{
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

// The listing the command interpreter's `set` writes into file (`cmd /U` when unicode),
// with the test's environment and one more variable.
std::string RunSet(const std::wstring& file, bool unicode, const std::wstring& extra)
{
    std::wstring command = std::wstring(L"cmd.exe ") + (unicode ? L"/U " : L"") + L"/C set > \"" + file + L"\"";
    std::wstring block;
    wchar_t* own = ::GetEnvironmentStringsW();
    for (const wchar_t* p = own; *p; p += wcslen(p) + 1)
        block += std::wstring(p) + L'\0';
    ::FreeEnvironmentStringsW(own);
    block += extra + L'\0';
    block += L'\0';
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE,
                                 CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, &block[0], nullptr, &startup,
                                 &process));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process.hProcess, 60000));
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ReadBytes(file);
}

const char* EncodingName(ListingEncoding encoding)
{
    switch (encoding) {
    case ListingEncoding::EightBit: return "8-bit";
    case ListingEncoding::Utf8: return "UTF-8";
    case ListingEncoding::Utf8Mark: return "UTF-8 with mark";
    case ListingEncoding::Utf16: return "UTF-16";
    case ListingEncoding::Utf16Mark: return "UTF-16 with mark";
    }
    return "?";
}

std::wstring QuestionAbout(int lines, const std::wstring& first)
{
    return L"The file has " + std::to_wstring(lines) + L" line(s) that updating it removes or changes, the first: " +
           first + L". Do you want to continue?";
}

const wchar_t kChangedQuestion[] =
    L"The file has been changed since it was loaded. Updating the file overwrites that change. Do you want to "
    L"continue?";

// A share of a network server as Wine serves it: a folder under the prefix's
// dosdevices\unc, which the file system takes as \\server\share. Empty when the test
// does not run in a prefix it can find.
std::wstring NetworkShare(const std::wstring& server, const std::wstring& share)
{
    wchar_t prefix[4096] = {};
    DWORD length = ::GetEnvironmentVariableW(L"WINEPREFIX", prefix, 4096);
    if (length == 0 || length >= 4096)
        return std::wstring();
    std::wstring folder = L"Z:" + std::wstring(prefix, length);
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    for (const std::wstring& part : {std::wstring(L"dosdevices"), std::wstring(L"unc"), server, share}) {
        folder += L"\\" + part;
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    return L"\\\\" + server + L"\\" + share;
}

class ListingFiles : public SavingViewTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        folder_ = FreshFolder(L"listings_encoded");
        OpenView();
    }
    void TearDown() override
    {
        CloseView();
        twtest::RemoveFilesStartingWith(probe::OwnFolder(), L"KeyVar");
        SavingTest::TearDown();
    }

    ListCtrlEx& List(bool left) { return left ? view_->ListOf(SideId::Left) : view_->ListOf(SideId::Right); }
    const LISTING_INFO_t& Listing(bool left) { return left ? view_->m_LeftListing : view_->m_RightListing; }
    Texts RowsOf(bool left)
    {
        Texts rows;
        for (const ListCtrlEx::Row& row : List(left).Store().Rows())
            rows.push_back(row.text.str());
        return rows;
    }
    // Types path into the side's path box and clicks its Load button.
    void LoadPath(bool left, const std::wstring& path)
    {
        (left ? view_->PathBoxOf(SideId::Left) : view_->PathBoxOf(SideId::Right)).SetWindowText(path.c_str());
        Click(left ? IDC_LOAD_LEFT : IDC_LOAD_RIGHT);
    }
    // "Update file" through the side's Save button; answers are given to the questions
    // asked before the file is written, in turn.
    void UpdateFile(bool left, std::vector<int> answers = {})
    {
        host_.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& d) {
            ScriptedModalHost::Press(d, IDC_SAVE_UPDATE_FILE);
            ScriptedModalHost::Press(d, IDOK);
        });
        for (int answer : answers)
            host_.OnMessageBox(answer);
        size_t before = host_.MessageBoxes().size();
        notifier_->Clear();
        Click(left ? IDC_SAVE_LEFT : IDC_SAVE_RIGHT);
        EXPECT_TRUE(host_.AllStepsUsed()) << "every question expected was asked";
        asked_.assign(host_.MessageBoxes().begin() + static_cast<std::ptrdiff_t>(before), host_.MessageBoxes().end());
    }

    std::vector<ScriptedModalHost::MessageBoxSeen> asked_;
};

// `set` in both of the command interpreter's encodings, and the same listing in each
// encoding another Windows program writes: each is read as the characters it holds,
// both sides agree, and saving a side puts back the very bytes it was read from.
TEST_F(ListingFiles, EachEncodingIsReadAsItsCharactersAndSavedByteForByte)
{
    const std::wstring variable = std::wstring(L"TW_LISTING_WIDE=") + kWideValue;
    std::string unicode = RunSet(folder_ + L"\\set_u.txt", true, variable);
    std::string eightBit = RunSet(folder_ + L"\\set_a.txt", false, L"TW_LISTING_PLAIN=plain");
    ASSERT_GT(unicode.size(), 100u);
    ASSERT_EQ(0, static_cast<unsigned char>(unicode[1])) << "cmd /U writes UTF-16 without a mark";
    std::wstring unicodeText = FromUtf16Bytes(unicode);
    ASSERT_NE(std::wstring::npos, unicodeText.find(variable + L"\r\n"));

    struct Case {
        const char* name;
        std::string bytes;
        ListingEncoding encoding;
        std::wstring row; // a row the side must show
    } cases[] = {
        {"cmd /c set", eightBit, ListingEncoding::EightBit, L"TW_LISTING_PLAIN=plain"},
        {"cmd /U /c set", unicode, ListingEncoding::Utf16, variable},
        {"UTF-16 with a mark", "\xFF\xFE" + unicode, ListingEncoding::Utf16Mark, variable},
        {"UTF-8 without a mark", Utf8Bytes(unicodeText), ListingEncoding::Utf8, variable},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + Utf8Bytes(unicodeText), ListingEncoding::Utf8Mark, variable},
    };
    for (bool left : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (left ? ", left" : ", right"));
            // The other side holds the same environment as cmd /U wrote it.
            Load(!left, unicode);
            std::wstring path = Load(left, c.bytes);
            EXPECT_EQ(EncodingName(c.encoding), std::string(EncodingName(Listing(left).encoding)));
            Texts rows = RowsOf(left);
            EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), c.row));
            if (c.encoding != ListingEncoding::EightBit) {
                EXPECT_EQ(RowsOf(!left), rows) << "both sides read the same environment";
                for (int row = 0; row < List(left).Store().RowCount(); ++row)
                    EXPECT_EQ(ROW_STATE_SAME, twtest::RowState(List(left), row)) << rows[static_cast<size_t>(row)];
            }
            EXPECT_EQ(0, Listing(left).unshownLines) << Listing(left).firstUnshown.str();
            UpdateFile(left);
            EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
            EXPECT_TRUE(asked_.empty()) << asked_.front().text.str();
            EXPECT_TRUE(ReadBytes(path) == c.bytes) << "the file is no longer the same";
        }
    }
}

// Where the encodings part: 8-bit text keeps being read byte for byte, whatever looks
// like a mark or like UTF-8 for a while, and every kind is saved as it was read.
TEST_F(ListingFiles, EightBitTextIsToldFromUtf8AndUtf16ByTheWholeFile)
{
    std::string ascii;
    for (int i = 0; ascii.size() < 70000; ++i)
        ascii += "NAME" + std::to_string(i) + "=some plain value\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        ListingEncoding encoding;
        std::wstring lastRow;
    } cases[] = {
        {"plain letters only", "A=1\r\nB=2\r\n", ListingEncoding::EightBit, L"B=2"},
        {"8-bit letters", "CAF\xC9=\xE9t\xE9\r\n", ListingEncoding::EightBit, L"CAF\u00C9=\u00E9t\u00E9"},
        {"a UTF-8 mark before 8-bit text stays in the first name", "\xEF\xBB\xBFP=\xE9\r\n", ListingEncoding::EightBit,
         L"\u00EF\u00BB\u00BFP=\u00E9"},
        {"UTF-8 whose first letter above 127 comes late", ascii + "X=\xC3\xA9\xE2\x82\xAC\r\n", ListingEncoding::Utf8,
         L"X=\u00E9\u20AC"},
        {"UTF-8 for a while, then a byte that is not", "X=\xC3\xA9\r\n" + ascii + "Y=\xE9\r\n",
         ListingEncoding::EightBit, L"Y=\u00E9"},
        {"UTF-8 cut in the middle of a letter", "X=\xC3\xA9\r\nY=\xE2\x82", ListingEncoding::EightBit,
         L"Y=\u00E2\u0082"},
        {"a UTF-8 mark, then text that is not UTF-8 far on", "\xEF\xBB\xBF" + ascii + "Y=\xE9\r\n",
         ListingEncoding::EightBit, L"Y=\u00E9"},
        {"long UTF-16 without a mark", Utf16Bytes(std::wstring(ascii.begin(), ascii.end()) + L"Z=\u0416\r\n"),
         ListingEncoding::Utf16, L"Z=\u0416"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring path = Load(true, c.bytes);
        EXPECT_EQ(EncodingName(c.encoding), std::string(EncodingName(Listing(true).encoding)));
        Texts rows = RowsOf(true);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(c.lastRow, rows.back());
        UpdateFile(true);
        EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
        EXPECT_TRUE(ReadBytes(path) == c.bytes) << "the file is no longer the same";
    }
}

// A file whose lines end in several ways: the save gives them all the first line's
// end, so it asks first.
TEST_F(ListingFiles, LfCrLfAndALoneCrEachEndALine)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"8-bit", "A=1\rB=2\nC=3\r\nD=4\r"},
        {"UTF-16 with a mark", "\xFF\xFE" + Utf16Bytes(L"A=1\rB=2\nC=3\r\nD=4\r")},
        {"UTF-8 with a mark", "\xEF\xBB\xBF"
                              "A=1\rB=2\nC=3\r\nD=4\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(true, c.bytes);
        EXPECT_EQ((Texts{L"A=1", L"B=2", L"C=3", L"D=4"}), RowsOf(true));
        EXPECT_EQ(2, Listing(true).unshownLines);
        EXPECT_EQ(L"line 2, \"B=2\", ends in LF where the first line ends in CR", Listing(true).firstUnshown.str());
    }
}

// Lines the side does not show as the file has them: "Update file" says how many and
// which comes first, and writes only when told Yes (No is the default button).
TEST_F(ListingFiles, UpdateFileAsksBeforeItRemovesOrChangesUnshownLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        int lines;
        std::wstring first;
        std::string written; // after Yes
    } cases[] = {
        {"a line without =", "A=1\r\ngarbage\r\nB=2\r\n", 1, L"line 2, \"garbage\", has no \"=\"", "A=1\r\nB=2\r\n"},
        {"a blank line", "A=1\r\n\r\nB=2\r\n", 1, L"line 2 is blank", "A=1\r\nB=2\r\n"},
        {"a repeated name with another value", "DUP=first\r\nX=1\r\nDUP=second\r\n", 1,
         L"line 3, \"DUP=second\", repeats a name with another value", "DUP=first\r\nX=1\r\nDUP=first\r\n"},
        {"a NUL inside a line", std::string("A=1\r\nB=x\0y\r\n", 12), 1, L"line 2, \"B=x\", holds a NUL character",
         "A=1\r\nB=x\r\n"},
        {"a NUL inside a line of UTF-16 without a mark",
         Utf16Bytes(L"A=1\r\nB=x") + std::string(2, '\0') + Utf16Bytes(L"y\r\n"), 1,
         L"line 2, \"B=x\", holds a NUL character", Utf16Bytes(L"A=1\r\nB=x\r\n")},
        // Laid out beside another side, a name shows once: its repeated line is left out.
        {"a repeated line", "DUP=1\r\nX=2\r\nDUP=1\r\n", 1, L"line 3, \"DUP=1\", repeats an earlier line",
         "DUP=1\r\nX=2\r\nDUP=1\r\n"},
        {"line ends of two kinds", "A=1\nB=2\r\nC=3\n", 1,
         L"line 2, \"B=2\", ends in CR LF where the first line ends in LF", "A=1\nB=2\nC=3\n"},
        {"several, the first one named", "A=1\r\nnot one\r\n\r\nA=2\r\n", 3, L"line 2, \"not one\", has no \"=\"",
         "A=1\r\nA=1\r\n"},
        {"a long line is named by its start", "A=1\r\n" + std::string(100, 'x') + "\r\n", 1,
         L"line 2, \"" + std::wstring(60, L'x') + L"...\", has no \"=\"", "A=1\r\n"},
    };
    for (bool left : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (left ? ", left" : ", right"));
            std::wstring path = Load(left, c.bytes);
            UpdateFile(left, {IDNO});
            ASSERT_EQ(1u, asked_.size());
            EXPECT_EQ(QuestionAbout(c.lines, c.first), asked_[0].text.str());
            EXPECT_EQ(static_cast<UINT>(MB_YESNO), asked_[0].type & MB_TYPEMASK);
            EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), asked_[0].type & MB_DEFMASK) << "No is the default";
            EXPECT_TRUE(ReadBytes(path) == c.bytes) << "No leaves the file as it was";
            EXPECT_EQ(Texts{left ? L"Cancelled...." : L"Cancelled..."}, Notified());

            UpdateFile(left, {IDYES});
            EXPECT_EQ(1u, asked_.size());
            EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
            EXPECT_TRUE(ReadBytes(path) == c.written) << ReadBytes(path);

            // The file holds what the side shows now: nothing more to ask.
            UpdateFile(left);
            EXPECT_TRUE(asked_.empty());
            EXPECT_TRUE(ReadBytes(path) == c.written);
        }
    }
}

// A side nobody edited goes back into its file as the very bytes it was read from:
// its line end, a last line without one, an end-of-file mark (Ctrl-Z) and what
// follows it, in each encoding, on either side, with the other side loaded or not.
TEST_F(ListingFiles, AnUneditedSideIsSavedAsTheSameBytes)
{
    const std::string cases[] = {
        "=C:=C:\\x\r\nA= spaced \r\n",
        "A=1\nB=2\n",
        "A=1\rB=2\r",
        "A=1\r\nB=2",
        "A=1\nB=2",
        "A=1",
        "A=1\r\n\x1A",
        "A=1\r\nB=2\x1A",
        "A=1\r\n\x1A"
        "B=2\r\n\x1A\x1A tail",
        "\xEF\xBB\xBF"
        "A=\xC3\xA9\nB=2",
        "\xFF\xFE" + Utf16Bytes(L"A=1\nB=\u0416"),
        "\xFF\xFE" + Utf16Bytes(L"A=1\r\n\x1A"
                                L"B=2"),
        // UTF-16 ending in half a character
        "\xFF\xFE" + Utf16Bytes(L"A=1\r\n") + "B",
    };
    for (bool left : {true, false}) {
        for (bool otherSide : {false, true}) {
            // A view of its own, the other side empty or holding a listing.
            CloseView();
            OpenView();
            if (otherSide)
                Load(!left, "A=1\r\nB=other\r\n");
            for (const std::string& bytes : cases) {
                SCOPED_TRACE(testing::Message()
                             << bytes << (left ? ", left" : ", right") << (otherSide ? ", other side loaded" : ""));
                std::wstring path = Load(left, bytes);
                EXPECT_EQ(0, Listing(left).unshownLines) << Listing(left).firstUnshown.str();
                UpdateFile(left);
                EXPECT_TRUE(asked_.empty()) << asked_.front().text.str();
                EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
                EXPECT_TRUE(ReadBytes(path) == bytes) << "the file is no longer the same: " << ReadBytes(path);
            }
        }
    }
}

// A disk that fills up during "Update file" or a snapshot: the save reports its
// failure, the listing is as it was, and the view goes on with its rows.
TEST_F(ListingFiles, AFullDiskFailsTheSaveAndTheViewGoesOn)
{
    const std::string bytes = "A=1\r\nB=2\r\n";
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        Load(!left, bytes);
        std::wstring path = Load(left, bytes);
        {
            twtest::FullDisk disk(3);
            UpdateFile(left);
        }
        EXPECT_EQ(0, TakeProcessEnds());
        Texts notified = Notified();
        ASSERT_EQ(2u, notified.size());
        EXPECT_EQ(L"Failed to write the specified file: ", notified[0].substr(0, 36));
        EXPECT_EQ(L"File updation failed", notified[1]);
        EXPECT_TRUE(ReadBytes(path) == bytes);
        EXPECT_EQ((Texts{L"A=1", L"B=2"}), RowsOf(left));

        // With room again the same save goes through.
        UpdateFile(left);
        EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
        EXPECT_TRUE(ReadBytes(path) == bytes);

        // A snapshot on the full disk leaves no file behind (the next load ends the mode).
        Command(ID_TOOL_KEY_ONLY);
        notifier_->Clear();
        {
            twtest::FullDisk disk(3);
            Click(left ? IDC_SAVE_LEFT : IDC_SAVE_RIGHT);
        }
        EXPECT_EQ(0, TakeProcessEnds());
        EXPECT_EQ(Texts{L"Failed to create file."}, Notified());
        EXPECT_TRUE(FilesIn(probe::OwnFolder(), L"KeyVar").empty());
    }
}

// Paths as the file system takes them: a network share, the "\\?\" form, a folder
// deeper than the classic limit of 260 characters. Each loads through the Load button
// with its backslashes as typed, is saved back byte for byte, read again by Refresh
// and taken to the other side by Swap.
TEST_F(ListingFiles, AnyPathTheFileSystemTakesLoadsSavesAndRefreshes)
{
    const std::wstring share = NetworkShare(L"twserver", L"listings");
    ASSERT_FALSE(share.empty()) << "no Wine prefix to serve a share from";
    std::vector<std::wstring> deepFolders;
    std::wstring deep = folder_;
    while (deep.size() < 320) {
        deep += L"\\" + std::wstring(60, L'd');
        deepFolders.push_back(L"\\\\?\\" + deep);
        ASSERT_TRUE(CreateDirectoryW(deepFolders.back().c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    }
    struct Case {
        const char* name;
        std::wstring path;
    } cases[] = {
        {"a network path", share + L"\\env.txt"},
        {"a \\\\?\\ path", L"\\\\?\\" + folder_ + L"\\plain.txt"},
        {"a folder over 300 characters", deep + L"\\env.txt"},
    };
    const std::string bytes = "A=1\r\nB=2\r\n";
    for (bool left : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (left ? ", left" : ", right"));
            ASSERT_TRUE(WriteBytes(c.path, bytes));
            Load(!left, "A=1\r\n");
            LoadPath(left, c.path);
            EXPECT_EQ((Texts{L"A=1", L"B=2"}), RowsOf(left));
            EXPECT_EQ(c.path, (left ? view_->PathOf(SideId::Left) : view_->PathOf(SideId::Right)).str())
                << "kept as typed";

            UpdateFile(left);
            EXPECT_EQ(0, TakeProcessEnds());
            EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
            EXPECT_TRUE(ReadBytes(c.path) == bytes);

            ASSERT_TRUE(WriteBytes(c.path, "A=1\r\nB=3\r\n"));
            host_.OnDialog(IDD_SELECT_SIDE, [left](CDialog& d) {
                ScriptedModalHost::Press(d, left ? IDC_LEFT_SIDE_RADIO : IDC_RIGHT_SIDE_RADIO);
                ScriptedModalHost::Press(d, IDOK);
            });
            Command(ID_TOOL_REFRESH);
            EXPECT_TRUE(host_.AllStepsUsed());
            EXPECT_EQ((Texts{L"A=1", L"B=3"}), RowsOf(left)) << "Refresh reads the file again";

            Command(ID_TOOL_SWAP_SIDE);
            EXPECT_EQ((Texts{L"A=1", L"B=3"}), RowsOf(!left)) << "Swap reads it into the other side";
            EXPECT_EQ(c.path, (left ? view_->PathOf(SideId::Right) : view_->PathOf(SideId::Left)).str());
        }
    }
    // The deep folders go, from the deepest up: the folder's own clean-up takes files only.
    DeleteFileW((deepFolders.back() + L"\\env.txt").c_str());
    for (auto folder = deepFolders.rbegin(); folder != deepFolders.rend(); ++folder)
        EXPECT_TRUE(RemoveDirectoryW(folder->c_str())) << GetLastError();
}

// Another program wrote the file after it was loaded: "Update file" asks before it
// overwrites that change, whether the size or only the time tells it.
TEST_F(ListingFiles, UpdateFileAsksBeforeItOverwritesAChangeOnDisk)
{
    auto setWriteTime = [](const std::wstring& path, LONGLONG seconds) {
        HANDLE file =
            CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        FILETIME written{};
        ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
        ULARGE_INTEGER time{{written.dwLowDateTime, written.dwHighDateTime}};
        time.QuadPart += static_cast<ULONGLONG>(seconds) * 10000000ULL;
        written.dwLowDateTime = time.LowPart;
        written.dwHighDateTime = time.HighPart;
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
        CloseHandle(file);
    };
    struct Case {
        const char* name;
        std::string theirs;
        bool sameSize;
    } cases[] = {
        {"another size", "A=1\r\nTHEIRS=new\r\n", false},
        {"the same size, a later time", "A=2\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring path = Load(true, "A=1\r\n");
        ASSERT_TRUE(WriteBytes(path, c.theirs));
        setWriteTime(path, 10);

        UpdateFile(true, {IDNO});
        ASSERT_EQ(1u, asked_.size());
        EXPECT_EQ(std::wstring(kChangedQuestion), asked_[0].text.str());
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2), asked_[0].type & (MB_TYPEMASK | MB_DEFMASK));
        EXPECT_EQ(c.theirs, ReadBytes(path)) << "their change stays";
        EXPECT_EQ(Texts{L"Cancelled...."}, Notified());

        UpdateFile(true, {IDYES});
        EXPECT_EQ(1u, asked_.size());
        EXPECT_EQ("A=1\r\n", ReadBytes(path));
        EXPECT_EQ(Texts{L"File updated successfully"}, Notified());

        // The file saved is the side's own again.
        UpdateFile(true);
        EXPECT_TRUE(asked_.empty());
    }

    // Both questions, in turn: No to the second still leaves the file alone.
    std::wstring path = Load(true, "A=1\r\ngarbage\r\n");
    ASSERT_TRUE(WriteBytes(path, "THEIRS=1\r\n"));
    setWriteTime(path, 10);
    UpdateFile(true, {IDYES, IDNO});
    ASSERT_EQ(2u, asked_.size());
    EXPECT_EQ(QuestionAbout(1, L"line 2, \"garbage\", has no \"=\""), asked_[0].text.str());
    EXPECT_EQ(std::wstring(kChangedQuestion), asked_[1].text.str());
    EXPECT_EQ("THEIRS=1\r\n", ReadBytes(path));
}

// A variable copied from a UTF-16 side into an 8-bit one cannot be written there: the
// save names it and leaves the file alone, where a UTF-8 side takes it.
TEST_F(ListingFiles, ARowTheFilesEncodingCannotHoldIsRefusedByName)
{
    const std::wstring wide = std::wstring(L"TW_LISTING_WIDE=") + kWideValue;
    std::string unicode = RunSet(folder_ + L"\\set_u.txt", true, wide);
    std::wstring unicodeText = FromUtf16Bytes(unicode);
    std::wstring plainText = unicodeText;
    plainText.replace(plainText.find(wide), wide.size(), L"TW_LISTING_WIDE=plain");
    std::string eightBit(plainText.begin(), plainText.end());
    ASSERT_TRUE(std::none_of(plainText.begin(), plainText.end(), [](wchar_t ch) { return ch > 0xFF; }));

    struct Case {
        const char* name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"8-bit", eightBit, true},
        {"UTF-8", Utf8Bytes(plainText) + "\xC3\xA9=1\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy of the case before, not saved, is let go.
        if (view_->m_bLeftEdited)
            host_.OnMessageBox(IDNO);
        Load(false, unicode);
        std::wstring path = Load(true, c.bytes);
        int row = -1;
        for (int i = 0; i < view_->ListOf(SideId::Right).Store().RowCount(); ++i) {
            if (view_->ListOf(SideId::Right).Store().Rows()[i].text.str() == wide)
                row = i;
        }
        ASSERT_NE(-1, row);
        view_->ListOf(SideId::Right).SetItemState(-1, 0, LVIS_SELECTED);
        view_->ListOf(SideId::Right).SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        Command(ID_EDIT_COPY_TO_LEFT);
        ASSERT_EQ(wide, view_->ListOf(SideId::Left).Store().Rows()[row].text.str());

        Texts files = FilesIn(folder_);
        UpdateFile(true);
        if (c.refused) {
            EXPECT_EQ((Texts{L"Variable TW_LISTING_WIDE can not be written in the file's encoding. File is not "
                             L"updated.",
                             L"File updation failed"}),
                      Notified());
            EXPECT_TRUE(ReadBytes(path) == c.bytes) << "the file is left as it was";
            EXPECT_EQ(1u, LogStartingWith(L"Variable TW_LISTING_WIDE can not be written in the file's encoding. File "
                                          L"is not updated. - .\\SaveVariable.cpp, Line num - ")
                              .size());
        } else {
            EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
            std::string written = ReadBytes(path);
            EXPECT_NE(std::string::npos, written.find(Utf8Bytes(wide) + "\r\n"));
        }
        EXPECT_EQ(files, FilesIn(folder_)) << "nothing is left beside the listings";
    }
}

// A snapshot of the shown texts is written in the side's encoding, with its mark; a
// text the encoding cannot hold is refused and no snapshot is left.
TEST_F(ListingFiles, SnapshotFilesUseTheSidesEncoding)
{
    auto snapshots = [] { return FilesIn(probe::OwnFolder(), L"KeyVar"); };
    struct Case {
        const char* name;
        std::string bytes;
        UINT mode;
        std::string snapshot;
    } cases[] = {
        {"UTF-16 with a mark, names", "\xFF\xFE" + Utf16Bytes(L"A=1\r\n\u0416=2\r\n"), ID_TOOL_KEY_ONLY,
         "\xFF\xFE" + Utf16Bytes(L"A\r\n\u0416\r\n")},
        {"UTF-8 without a mark, values", "A=\xC3\xA9\r\nB=2\r\n", ID_TOOL_VALUE_ONLY,
         "\xC3\xA9\r\n"
         "2\r\n"},
        {"8-bit, values", "A=\xE9\r\nB=2\r\n", ID_TOOL_VALUE_ONLY,
         "\xE9\r\n"
         "2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::wstring& file : snapshots())
            twtest::RemoveFile(probe::OwnFolder() + L"\\" + file);
        Load(true, c.bytes);
        Load(false, "B=2\r\n");
        Command(c.mode);
        notifier_->Clear();
        Click(IDC_SAVE_LEFT);
        EXPECT_EQ(Texts{L"File updated successfully"}, Notified());
        Texts written = snapshots();
        ASSERT_EQ(1u, written.size());
        EXPECT_TRUE(ReadBytes(probe::OwnFolder() + L"\\" + written[0]) == c.snapshot);
    }

    for (const std::wstring& file : snapshots())
        twtest::RemoveFile(probe::OwnFolder() + L"\\" + file);
    Load(true, "A=1\r\nB=2\r\n");
    Load(false, "\xFF\xFE" + Utf16Bytes(L"B=\u0416\r\n"));
    view_->ListOf(SideId::Right).SetItemState(-1, 0, LVIS_SELECTED);
    view_->ListOf(SideId::Right).SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Command(ID_EDIT_COPY_TO_LEFT);
    Command(ID_TOOL_VALUE_ONLY);
    notifier_->Clear();
    Click(IDC_SAVE_LEFT);
    EXPECT_EQ(Texts{L"\"\u0416\" can not be written in the file's encoding. Snapshot file is not written."},
              Notified());
    EXPECT_TRUE(snapshots().empty());
}

// A device name typed as a path is no listing: refused as a file that cannot be
// opened, the side emptied, the program running on.
TEST_F(ListingFiles, DeviceNamesAreRefusedLikeAFileThatCannotBeOpened)
{
    const std::wstring paths[] = {
        L"NUL",
        L"AUX",
        L"COM1",
        L"CON",
        L"lpt1",
        L"nul.txt",
        L"Com1.log",
        L"NUL:",
        L"C:\\x\\nul.txt",
        folder_ + L"\\aux.txt",
        folder_ + L"\\con .txt",
        L"\\\\.\\NUL",
    };
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(testing::Message() << std::string(path.begin(), path.end()));
        Load(true, "A=1\r\n");
        LoadPath(true, path);
        EXPECT_EQ(Texts{L"Failed to open file"}, Notified());
        EXPECT_EQ(0, view_->ListOf(SideId::Left).Store().RowCount());
        EXPECT_EQ(0, TakeProcessEnds()) << "no exception report";
        EXPECT_EQ(1u,
                  LogStartingWith(L"Failed to open file : File name - .\\TallowinViewLoad.cpp, Line num - ").size());
    }
    // Names that only start like a device are files.
    for (const wchar_t* name : {L"NULL.txt", L"COM10", L"auxiliary", L"CONFIG"}) {
        std::wstring path = folder_ + L"\\" + name;
        ASSERT_TRUE(WriteBytes(path, "A=1\r\n"));
        notifier_->Clear();
        LoadPath(true, path);
        EXPECT_TRUE(Notified().empty());
        EXPECT_EQ(1, view_->ListOf(SideId::Left).Store().RowCount());
        twtest::RemoveFile(path);
    }
}

} // namespace

// Reading listings into a side: the Load buttons, Open with the Select Side dialog,
// the Enter key, and what a failure leaves behind.
#include "ViewFixture.h"

#include "ScriptedModalHost.h"
#include "StockIds.h"
#include "resource.h"

#include <algorithm>

using namespace viewtest;
using Texts = std::vector<std::wstring>;

namespace {

// One listing and what the left side must hold after reading it. A line without "=" still gives a
// row, with "-" as its tag, but no record; a repeated name gives one record per line but one map
// key.
struct ReadCase {
    const char* name;
    // Built from a plain literal, so a case's bytes end at the first zero byte; a listing holding
    // one needs another constructor.
    std::string bytes;
    Texts rows;
    Texts tags;
    int records;
    Texts mapKeys; // sorted
};

// Copies the keys out of the map and sorts them, so that a case can state them as a fixed list
// whatever order the map walks in.
Texts SortedKeys(const SIDE_MAP_t& map)
{
    Texts keys;
    CString key;
    FILE_INFO_t record;
    // GetNextAssoc moves the position on and sets it to null after the last pair, which is why the
    // loop has no step of its own. An empty map starts at null and gives an empty list.
    for (POSITION at = map.GetStartPosition(); at;) {
        map.GetNextAssoc(at, key, record);
        keys.push_back(key.str());
    }
    // The order is by character code: "PATH" comes before "Path" because 'A' (0x41) is less than
    // 'a' (0x61). Expected keys must be written in that order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Returns a marker for a missing name, so that it differs from a name with an empty value, such as
// the one "A=" gives.
std::wstring ValueOf(const SIDE_MAP_t& map, const wchar_t* name)
{
    FILE_INFO_t record;
    return map.Lookup(name, record) ? record.value.str() : L"(absent)";
}

} // namespace

TEST_F(ViewTest, OneSideShowsItsFileAsRead)
{
    const ReadCase cases[] = {
        {"plain lines with CR LF", "A=1\r\nB=2\r\n", {L"A=1", L"B=2"}, {L"A", L"B"}, 2, {L"A", L"B"}},
        {"no final line end", "A=1\nB=2", {L"A=1", L"B=2"}, {L"A", L"B"}, 2, {L"A", L"B"}},
        {"byte 0x1A ends the input",
         "A=1\r\nB=2\x1A"
         "C=3\r\n",
         {L"A=1", L"B=2"},
         {L"A", L"B"},
         2,
         {L"A", L"B"}},
        {"a UTF-8 byte-order mark is not part of the first name",
         "\xEF\xBB\xBFPath=x\r\n",
         {L"Path=x"},
         {L"Path"},
         1,
         {L"Path"}},
        {"lines without = and an empty line",
         "A=1\r\ngarbage\r\n\r\nB=2\r\n",
         {L"A=1", L"garbage", L"", L"B=2"},
         {L"A", L"-", L"-", L"B"},
         2,
         {L"A", L"B"}},
        {"repeated name: every line a record, the first in the map",
         "X=1\r\nX=2\r\n",
         {L"X=1", L"X=2"},
         {L"X", L"X"},
         2,
         {L"X"}},
        // One variable to Windows: the first spelling keeps the map's entry.
        {"names differing in case", "Path=a\r\nPATH=b\r\n", {L"Path=a", L"PATH=b"}, {L"Path", L"PATH"}, 2, {L"Path"}},
        {"empty name, empty value, = in the value",
         "=x\r\nA=\r\nB=C=D\r\n",
         {L"=x", L"A=", L"B=C=D"},
         {L"", L"A", L"B"},
         3,
         {L"", L"A", L"B"}},
        {"8-bit characters", "CAF\xC9=\xE9t\xE9\r\n", {L"CAF\u00C9=\u00E9t\u00E9"}, {L"CAF\u00C9"}, 1, {L"CAF\u00C9"}},
        {"empty file", "", {}, {}, 0, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLeftBytes(c.bytes);
        EXPECT_EQ(c.rows, Rows(Left()));
        EXPECT_EQ(c.rows, ShownRows(Left()));
        EXPECT_EQ(c.tags, Tags(Left()));
        EXPECT_EQ(c.records, View().RecordsOf(SideId::Left).GetCount());
        EXPECT_EQ(c.mapKeys, SortedKeys(Left().m_SideMap));
        EXPECT_FALSE(Left().m_bCompared);
    }
    EXPECT_TRUE(notifier_->Texts().empty());
}

TEST_F(ViewTest, RepeatedNameKeepsTheFirstValueAndEveryRecord)
{
    LoadLeftBytes("X=1\r\nY=0\r\nX=2\r\n");
    EXPECT_EQ(L"1", ValueOf(Left().m_SideMap, L"X"));
    Texts lines;
    for (POSITION at = View().RecordsOf(SideId::Left).GetHeadPosition(); at;)
        lines.push_back(View().RecordsOf(SideId::Left).GetNext(at).line.str());
    EXPECT_EQ((Texts{L"X=1", L"Y=0", L"X=2"}), lines);
}

TEST_F(ViewTest, LongLineAndBinaryFileAreReadWhole)
{
    std::string longValue(1 << 20, 'v');
    LoadLeftBytes("A=" + longValue + "\r\nB=2\r\n");
    ASSERT_EQ(2, Left().Store().RowCount());
    EXPECT_EQ(longValue.size() + 2, Left().Store().Rows()[0].text.str().size());
    EXPECT_EQ(ShownRows(Left())[0], Rows(Left())[0]) << "the list view hands out the whole row";

    // Every byte value but the text end, in a fixed shuffle.
    std::string binary;
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        char byte = static_cast<char>((seed >> 16) & 0xFF);
        binary += byte == '\x1A' ? 'z' : byte;
    }
    binary += "\x1A"
              "AFTER=1\n";
    Texts expected;
    std::wstring line;
    for (size_t i = 0; i < binary.size() && binary[i] != '\x1A'; ++i) {
        // LF, CR LF and a lone CR each end a line.
        if (binary[i] == '\n' || binary[i] == '\r') {
            if (binary[i] == '\r' && i + 1 < binary.size() && binary[i + 1] == '\n')
                ++i;
            expected.push_back(line);
            line.clear();
        } else {
            line += static_cast<wchar_t>(static_cast<unsigned char>(binary[i]));
        }
    }
    if (!line.empty())
        expected.push_back(line);
    LoadRightBytes(binary);
    EXPECT_EQ(L"(absent)", ValueOf(Right().m_SideMap, L"AFTER"));
    // Both sides have rows now, so the comparison rebuilt them: only lines with "="
    // are left, as records of the side.
    EXPECT_EQ(Right().Store().RowCount(), Left().Store().RowCount());
    Texts withEquals;
    std::copy_if(expected.begin(), expected.end(), std::back_inserter(withEquals),
                 [](const std::wstring& l) { return l.find(L'=') != std::wstring::npos; });
    EXPECT_EQ(static_cast<INT_PTR>(withEquals.size()), View().RecordsOf(SideId::Right).GetCount());
}

// What a failed read leaves: the side is emptied, its path is the new one, the other
// side keeps its rows, fillers, colours and map.
TEST_F(ViewTest, FailedReadEmptiesOnlyThatSide)
{
    struct Case {
        const char* name;
        bool left;
        std::wstring path;
        std::wstring logStart;
    };
    std::wstring folder = files_->Folder();
    const Case cases[] = {
        {"missing file, right side", false, files_->Path(L"missing.txt"),
         L"Failed to open file - .\\TallowinViewLoad.cpp, Line num - "},
        {"a folder, right side", false, folder, L"Failed to open file - .\\TallowinViewLoad.cpp, Line num - "},
        {"missing file, left side", true, files_->Path(L"missing.txt"),
         L"Failed to open file : File name - .\\TallowinViewLoad.cpp, Line num - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLeftBytes("A=1\r\nB=2\r\n");
        LoadRightBytes("A=1\r\nC=3\r\n");
        ListCtrlEx& failing = c.left ? Left() : Right();
        ListCtrlEx& other = c.left ? Right() : Left();
        Texts otherRows = Rows(other);
        Texts otherTags = Tags(other);
        int otherMapSize = static_cast<int>(other.m_SideMap.GetCount());
        notifier_->Clear();
        twtest::LogFile::Remove();

        if (c.left)
            LoadLeft(c.path);
        else
            LoadRight(c.path);

        EXPECT_EQ(Texts{L"Failed to open file"}, notifier_->Texts());
        Texts log = LogMessages();
        ASSERT_EQ(1u, log.size());
        EXPECT_TRUE(IsLogLine(log[0], c.logStart)) << log[0];
        EXPECT_EQ(0, failing.Store().RowCount());
        EXPECT_EQ(0, static_cast<int>(::SendMessageW(failing.m_hWnd, LVM_GETITEMCOUNT, 0, 0)));
        EXPECT_TRUE(failing.m_SideMap.IsEmpty());
        EXPECT_FALSE(failing.m_bCompared);
        EXPECT_EQ(c.path, (c.left ? View().PathOf(SideId::Left) : View().PathOf(SideId::Right)).str())
            << "kept as typed";
        EXPECT_EQ(otherRows, Rows(other));
        EXPECT_EQ(otherTags, Tags(other));
        EXPECT_EQ(otherMapSize, static_cast<int>(other.m_SideMap.GetCount()));
        EXPECT_TRUE(other.m_bCompared);
    }
}

TEST_F(ViewTest, LoadButtonTrimsThePathAndKeepsOneHistoryEntry)
{
    std::wstring path = files_->Write(L"Listing.txt", "A=1\r\n");
    LoadLeft(path + L"  ");
    EXPECT_EQ(1, View().PathBoxOf(SideId::Left).GetCount());
    EXPECT_EQ(path, View().PathBoxOf(SideId::Left).GetLBText(0).str());
    EXPECT_EQ(path, View().PathBoxOf(SideId::Left).GetWindowText().str());
    EXPECT_EQ(0, View().PathBoxOf(SideId::Left).GetCurSel());
    EXPECT_EQ(Texts{L"A=1"}, Rows(Left()));

    // The box shows the path as typed, its entry selected.
    std::wstring upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::towupper);
    LoadLeft(upper);
    EXPECT_EQ(1, View().PathBoxOf(SideId::Left).GetCount()) << "the history ignores letter case";
    EXPECT_EQ(upper, View().PathBoxOf(SideId::Left).GetWindowText().str());
    EXPECT_EQ(0, View().PathBoxOf(SideId::Left).GetCurSel());
    EXPECT_EQ(Texts{L"A=1"}, Rows(Left()));

    // A leading blank is part of the path: that file does not exist.
    LoadLeft(L" " + path);
    EXPECT_EQ(Texts{L"Failed to open file"}, notifier_->Texts());
    EXPECT_EQ(2, View().PathBoxOf(SideId::Left).GetCount());
    int blankEntry = View().PathBoxOf(SideId::Left).FindStringExact(-1, (L" " + path).c_str());
    EXPECT_EQ(blankEntry, View().PathBoxOf(SideId::Left).GetCurSel());
    EXPECT_EQ(L" " + path, View().PathBoxOf(SideId::Left).GetWindowText().str());

    // Back to the first entry, typed with a trailing blank while the other is selected.
    LoadLeft(upper + L" ");
    EXPECT_EQ(2, View().PathBoxOf(SideId::Left).GetCount());
    EXPECT_EQ(View().PathBoxOf(SideId::Left).FindStringExact(-1, path.c_str()),
              View().PathBoxOf(SideId::Left).GetCurSel());
    EXPECT_NE(blankEntry, View().PathBoxOf(SideId::Left).GetCurSel());
    EXPECT_EQ(upper, View().PathBoxOf(SideId::Left).GetWindowText().str());
    EXPECT_EQ(Texts{L"A=1"}, Rows(Left()));
}

TEST_F(ViewTest, EmptyPathIsRefusedAndChangesNothing)
{
    LoadLeftBytes("A=1\r\n");
    notifier_->Clear();
    twtest::LogFile::Remove();
    LoadLeft(L"   ");
    EXPECT_EQ(Texts{L"Enter a valied path."}, notifier_->Texts());
    Texts log = LogMessages();
    ASSERT_EQ(1u, log.size());
    EXPECT_TRUE(IsLogLine(log[0], L"Enter a valied path. : File name - .\\TallowinViewLoad.cpp, Line num - "))
        << log[0];
    EXPECT_EQ(Texts{L"A=1"}, Rows(Left()));
    EXPECT_EQ(1, View().PathBoxOf(SideId::Left).GetCount());
}

TEST_F(ViewTest, EnterInAPathBoxLoadsWithoutHistoryOrModeReset)
{
    std::wstring path = files_->Write(L"enter.txt", "A=1\r\nB=2\r\n");
    View().m_bKeyOnly = true;
    auto pressEnter = [&](AdvancedCombo& combo, const std::wstring& text) {
        combo.SetWindowText(text.c_str());
        HWND edit = combo.GetEditHandle();
        ASSERT_NE(nullptr, edit);
        ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
        PumpPending();
    };
    pressEnter(View().PathBoxOf(SideId::Left), path);
    EXPECT_EQ((Texts{L"A=1", L"B=2"}), Rows(Left()));
    EXPECT_EQ(0, View().PathBoxOf(SideId::Left).GetCount());
    EXPECT_TRUE(View().m_bKeyOnly);

    pressEnter(View().PathBoxOf(SideId::Left), L"");
    EXPECT_EQ((Texts{L"A=1", L"B=2"}), Rows(Left())) << "Enter with an empty left box does nothing";
    EXPECT_TRUE(notifier_->Texts().empty());

    LoadRightBytes("A=1\r\n");
    ASSERT_EQ(2, Right().Store().RowCount());
    pressEnter(View().PathBoxOf(SideId::Right), L"");
    EXPECT_EQ(Texts{L"Failed to open file"}, notifier_->Texts());
    EXPECT_EQ(0, Right().Store().RowCount());

    LoadLeft(path);
    EXPECT_FALSE(View().m_bKeyOnly) << "the Load button returns to the normal display";
}

TEST_F(ViewTest, OpenAsksForTheSideThenTheFile)
{
    std::wstring path = files_->Write(L"open.txt", "A=1\r\nB=2\r\n");
    ScriptedModalHost host;
    ModalHostScope scope(host);
    auto chooseSide = [&](int radio, int button) {
        host.OnDialog(IDD_SELECT_SIDE, [=, &host](CDialog& d) {
            EXPECT_EQ(L"Select Side", d.GetWindowText().str());
            ::SendMessageW(::GetDlgItem(d.m_hWnd, IDC_LEFT_SIDE_RADIO), BM_SETCHECK,
                           radio == IDC_LEFT_SIDE_RADIO ? BST_CHECKED : BST_UNCHECKED, 0);
            ::SendMessageW(::GetDlgItem(d.m_hWnd, IDC_RIGHT_SIDE_RADIO), BM_SETCHECK,
                           radio == IDC_RIGHT_SIDE_RADIO ? BST_CHECKED : BST_UNCHECKED, 0);
            host.Press(d, button);
        });
    };
    auto answerFile = [&](const std::wstring& chosen) {
        host.OnFileDialog([=](OPENFILENAMEW& request, bool open) {
            EXPECT_TRUE(open);
            EXPECT_EQ(nullptr, request.lpstrFilter);
            EXPECT_TRUE(request.Flags & OFN_HIDEREADONLY);
            EXPECT_TRUE(request.Flags & OFN_OVERWRITEPROMPT);
            wcsncpy(request.lpstrFile, chosen.c_str(), request.nMaxFile - 1);
            return TRUE;
        });
    };

    View().m_bValueOnly = true;
    chooseSide(IDC_RIGHT_SIDE_RADIO, IDOK);
    answerFile(path);
    ::SendMessageW(View().m_hWnd, WM_COMMAND, MAKEWPARAM(ID_TOOL_OPEN, 0), 0);
    PumpPending();
    EXPECT_EQ((Texts{L"A=1", L"B=2"}), Rows(Right()));
    EXPECT_EQ(0, Left().Store().RowCount());
    EXPECT_EQ(1, View().PathBoxOf(SideId::Right).GetCount());
    EXPECT_EQ(path, View().PathBoxOf(SideId::Right).GetWindowText().str());
    EXPECT_FALSE(View().m_bValueOnly);
    EXPECT_EQ(1, View().m_FileOpenDlg.m_nSide) << "the dialog keeps the side chosen";

    // An existing entry: the box is left as it is, the file is read all the same.
    View().PathBoxOf(SideId::Right).SetWindowText(L"typed");
    files_->Write(L"open.txt", "C=3\r\n");
    chooseSide(IDC_RIGHT_SIDE_RADIO, IDOK);
    answerFile(path);
    ::SendMessageW(View().m_hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 1), 0);
    PumpPending();
    EXPECT_EQ(Texts{L"C=3"}, Rows(Right()));
    EXPECT_EQ(L"typed", View().PathBoxOf(SideId::Right).GetWindowText().str());

    // Cancel in the Select Side dialog ends the command, with no message.
    chooseSide(IDC_LEFT_SIDE_RADIO, IDCANCEL);
    ::SendMessageW(View().m_hWnd, WM_COMMAND, MAKEWPARAM(ID_TOOL_OPEN, 0), 0);
    PumpPending();
    EXPECT_EQ(0, Left().Store().RowCount());
    EXPECT_TRUE(host.AllStepsUsed());
    EXPECT_TRUE(host.Unexpected().empty());
    EXPECT_TRUE(notifier_->Texts().empty());
}

// Listings written by the command interpreter's own `set`, as users make them.
TEST_F(ViewTest, RealSetListingsFromTheCommandInterpreter)
{
    auto runSet = [&](const std::wstring& file, const wchar_t* extra) {
        std::wstring command = L"cmd.exe /C set > \"" + file + L"\"";
        // The child's environment: ours, with one more variable when asked.
        std::wstring block;
        wchar_t* own = ::GetEnvironmentStringsW();
        for (const wchar_t* p = own; *p; p += wcslen(p) + 1)
            block += std::wstring(p) + L'\0';
        ::FreeEnvironmentStringsW(own);
        if (extra)
            block += std::wstring(extra) + L'\0';
        block += L'\0';
        STARTUPINFOW startup{sizeof(startup)};
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE,
                                     CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, &block[0], nullptr, &startup,
                                     &process));
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process.hProcess, 60000));
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    };
    std::wstring left = files_->Path(L"set_left.txt");
    std::wstring right = files_->Path(L"set_right.txt");
    runSet(left, nullptr);
    runSet(right, L"TW_VIEW_ONLY_RIGHT=from the test");

    LoadLeft(left);
    std::string bytes = twtest::ReadBytes(left);
    size_t lines = std::count(bytes.begin(), bytes.end(), '\n');
    ASSERT_GT(lines, 5u);
    EXPECT_EQ(static_cast<int>(lines), Left().Store().RowCount());
    EXPECT_NE(L"(absent)", ValueOf(Left().m_SideMap, L"ComSpec"));

    LoadRight(right);
    ASSERT_EQ(Left().Store().RowCount(), Right().Store().RowCount());
    int onlyRight = -1;
    for (int row = 0; row < Right().Store().RowCount(); ++row) {
        if (Right().Store().Rows()[row].text == L"TW_VIEW_ONLY_RIGHT=from the test")
            onlyRight = row;
        else
            EXPECT_EQ(ROW_STATE_SAME, RowState(Right(), row)) << Rows(Right())[row];
    }
    ASSERT_NE(-1, onlyRight);
    EXPECT_EQ(ROW_STATE_NEW, RowState(Right(), onlyRight));
    EXPECT_EQ(L" ", Rows(Left())[onlyRight]);
    EXPECT_EQ(0, View().m_CompareInfo.GetDifferentCount());
    EXPECT_EQ(1, View().m_CompareInfo.GetNewCount());
    EXPECT_EQ(static_cast<int>(Left().m_SideMap.GetCount()), View().m_CompareInfo.GetSameCount());
}

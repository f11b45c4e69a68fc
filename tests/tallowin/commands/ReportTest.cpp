// Save Comparison Report (32841, File menu): the report file read back, the HTML page
// parsed and the text form split, every row pair present with its state; its writes
// and refusals.
#include "CommandsFixture.h"

#include "FullDisk.h"
#include "resource.h"

#include <fstream>
#include <functional>
#include <sstream>

using namespace cmdtest;

namespace {

// The cases save a report through a scripted save dialog, read the file's bytes back and parse
// either form into the same ReadReport, so one set of expectations serves both. LoadPair has to
// run first, since it makes the folder and the listings, and AnswerFile must queue its answer
// before the command. The parsers put a marker such as <missing> where a piece is not found, which
// then shows up in the failed comparison. Failed, refused and cancelled saves are checked through
// the reports, the failed and cancelled ones also through the folder's files.
const wchar_t kFile[] = L"TallowinViewReport.cpp";
using Texts = std::vector<std::wstring>;
using twtest::FilesIn;

// Binary mode keeps each CR LF as written. A path that can not be opened gives an empty string,
// and the failure cases rely on that for a missing file or a folder.
std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::wstring FromUtf8(const std::string& text)
{
    // Windows returns 0 for a length of zero, which the code below would take for malformed text.
    if (text.empty())
        return std::wstring();
    // The first call only measures. With MB_ERR_INVALID_CHARS it returns 0 for malformed bytes, so
    // the marker text comes back and the comparison fails visibly.
    int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    else
        wide = L"<not UTF-8>";
    return wide;
}

std::string Unescaped(std::string text)
{
    // The ampersand has to come last. The text &amp;lt; stands for a literal &lt; and would turn
    // into < if &amp; were replaced first.
    static const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}};
    for (const auto& entity : entities) {
        // The search resumes one past the replaced character, so an ampersand just produced is not
        // read again: &amp;amp; ends as &amp; and no further.
        for (size_t at = text.find(entity.first); at != std::string::npos; at = text.find(entity.first, at + 1))
            text.replace(at, std::strlen(entity.first), 1, entity.second);
    }
    return text;
}

// A report as read back: the two paths, the date, the counts and each row pair as
// "state|left|right".
struct ReadReport {
    std::wstring leftPath, rightPath, date, counts;
    Texts pairs;
};

// The HTML page: the paths and the date are the cells after the "Left", "Right" and
// "Date" headings, the counts the paragraph of class "counts", and each row of the
// table of class "rows" after its heading a pair (its class, then its cells after
// the row number).
ReadReport ParseHtml(const std::string& page)
{
    ReadReport report;
    // Heading and cell must follow each other exactly as in the pattern; an attribute or a space
    // between them gives the marker.
    auto cellAfter = [&](const std::string& heading) {
        std::string open = "<th>" + heading + "</th><td>";
        size_t at = page.find(open);
        if (at == std::string::npos)
            return std::wstring(L"<missing>");
        at += open.size();
        // Entities are undone on the bytes before decoding, which is sound because bytes of a
        // longer UTF-8 character are never ASCII.
        return FromUtf8(Unescaped(page.substr(at, page.find("</td>", at) - at)));
    };
    report.leftPath = cellAfter("Left");
    report.rightPath = cellAfter("Right");
    report.date = cellAfter("Date");
    size_t counts = page.find("<p class=\"counts\">");
    if (counts != std::string::npos) {
        counts += std::strlen("<p class=\"counts\">");
        report.counts = FromUtf8(page.substr(counts, page.find("</p>", counts) - counts));
    }
    size_t table = page.find("<table class=\"rows\">");
    // Both positions are checked only after the second search; starting from npos it simply finds
    // nothing. Without a complete table the report goes back with no pairs.
    size_t end = page.find("</table>", table);
    if (table == std::string::npos || end == std::string::npos)
        return report;
    // The bound at the table's end keeps rows of a later table out of the pairs.
    for (size_t row = page.find("<tr", table); row != std::string::npos && row < end; row = page.find("<tr", row + 1)) {
        size_t rowEnd = page.find("</tr>", row);
        std::string tr = page.substr(row, rowEnd - row);
        // The heading row is known by its <th cells. Listing text can not look like one, as its <
        // is written as an entity.
        if (tr.find("<th") != std::string::npos)
            continue;
        std::string state = "<no class>";
        size_t cls = tr.find("class=\"");
        // The class counts only inside the row's own opening tag, so a class on one of its cells
        // is not taken for the state.
        if (cls != std::string::npos && cls < tr.find('>')) {
            // Seven is the length of the text searched for, up to and including the opening quote.
            cls += 7;
            state = tr.substr(cls, tr.find('"', cls) - cls);
        }
        std::vector<std::string> cells;
        for (size_t td = tr.find("<td"); td != std::string::npos; td = tr.find("<td", td + 1)) {
            size_t start = tr.find('>', td) + 1;
            cells.push_back(Unescaped(tr.substr(start, tr.find("</td>", start) - start)));
        }
        // The cells after the row number and the mark.
        std::wstring pair = FromUtf8(state);
        // A row of class different with the cells number, mark, A=1 and A=2 becomes
        // different|A=1|A=2. An empty cell adds just its separator, as in left-only|N=5| for a
        // line without a partner.
        for (size_t c = 2; c < cells.size(); ++c)
            pair += L"|" + FromUtf8(cells[c]);
        report.pairs.push_back(pair);
    }
    return report;
}

// The text form: a title, "Left:  ", "Right: ", "Date:  ", the counts, a blank line,
// then one line a pair: the mark, the left line, a tab, the right line.
ReadReport ParseText(const std::string& bytes)
{
    ReadReport report;
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass cuts one line and moves start past its CR LF, so after the last line start equals
    // the size of the file.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // The title, two paths, date, counts and blank line make six lines. A shorter file, or text
    // after the last line end, leaves every field empty and fails the test.
    if (lines.size() < 6 || start != bytes.size())
        return report;
    auto after = [](const std::string& line, const char* label) {
        // Searching backwards from position 0 can match only there, so this tests whether the line
        // begins with the label.
        return line.rfind(label, 0) == 0 ? FromUtf8(line.substr(std::strlen(label)))
                                         : L"<missing " + FromUtf8(label) + L">";
    };
    report.leftPath = after(lines[1], "Left:  ");
    report.rightPath = after(lines[2], "Right: ");
    report.date = after(lines[3], "Date:  ");
    report.counts = FromUtf8(lines[4]);
    static const std::pair<const char*, const wchar_t*> marks[] = {
        {"  ", L"same"}, {"! ", L"different"}, {"< ", L"left-only"}, {"> ", L"right-only"}};
    for (size_t i = 6; i < lines.size(); ++i) {
        std::wstring state = L"<bad mark>";
        for (const auto& mark : marks) {
            // Each mark is two characters wide, the second a space, and the equal rows have two
            // spaces; a line matching none keeps the bad mark text.
            if (lines[i].compare(0, 2, mark.first) == 0)
                state = mark.second;
        }
        std::string rest = lines[i].substr(2);
        size_t tab = rest.find('\t');
        // The mark <, the text N=5 and a tab with nothing after it become left-only|N=5|, the same
        // string that the page parser builds, so both forms compare with kPairs.
        report.pairs.push_back(state + L"|" + FromUtf8(rest.substr(0, tab)) + L"|" +
                               (tab == std::string::npos ? L"<no tab>" : FromUtf8(rest.substr(tab + 1))));
    }
    return report;
}

// Every part has a fixed width and leading zeros, largest unit first, so comparing two of these
// strings as text orders them by time.
std::wstring DateNow()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t text[32];
    wsprintfW(text, L"%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
    return text;
}

// Binary mode writes the bytes unchanged, and a file already there is emptied first.
void Write(const std::wstring& path, const std::string& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary);
    out << bytes;
}

class ReportTest : public CommandsTest {
protected:
    // A pair of listings in a folder of their own (its name beyond 8-bit text), so a
    // report written there sits beside them alone.
    void LoadPair()
    {
        folder_ = files_->Path(L"Вывод €");
        ASSERT_TRUE(::CreateDirectoryW(folder_.c_str(), nullptr));
        leftPath_ = folder_ + L"\\left.txt";
        rightPath_ = folder_ + L"\\right.txt";
        // The pair yields every state: A differs, N is on the left only, R on the right only,
        // MARKUP and B are equal. MARKUP also holds the four characters that the page has to
        // escape.
        Write(leftPath_, "A=1\r\nMARKUP=<b>&\"x\"\r\nN=5\r\nB=1\r\n");
        Write(rightPath_, "A=2\r\nMARKUP=<b>&\"x\"\r\nB=1\r\nR=7\r\n");
        LoadLeftPath(leftPath_);
        LoadRightPath(rightPath_);
        ClearReports();
    }
    // The next file dialog is a save dialog answered with path.
    void AnswerFile(const std::wstring& path)
    {
        // The path is captured by value because the handler runs later, during the command, when
        // the argument of AnswerFile may be gone.
        host.OnFileDialog([this, path](OPENFILENAMEW& request, bool open) {
            EXPECT_FALSE(open) << "the report is saved through a save dialog";
            // The same buffer carries the proposed name in and the chosen one out, so the proposal
            // is saved before the copy below overwrites it.
            offered_ = request.lpstrFile ? request.lpstrFile : L"";
            defaultExtension_ = request.lpstrDefExt ? request.lpstrDefExt : L"";
            // The extra one is for the terminating null, as nMaxFile counts the whole buffer.
            // Returning FALSE acts like a cancelled dialog.
            if (!request.lpstrFile || path.size() + 1 > request.nMaxFile)
                return FALSE;
            std::copy(path.c_str(), path.c_str() + path.size() + 1, request.lpstrFile);
            return TRUE;
        });
    }

    std::wstring folder_, leftPath_, rightPath_;
    std::wstring offered_, defaultExtension_;
};

// The pairs of LoadPair's listings as the view lays them out.
const Texts kPairs = {
    L"different|A=1|A=2", L"same|MARKUP=<b>&\"x\"|MARKUP=<b>&\"x\"", L"left-only|N=5|", L"right-only||R=7",
    L"same|B=1|B=1",
};

struct FormCase {
    const char* name;
    const wchar_t* file;
    std::function<ReadReport(const std::string&)> parse;
};
// GoogleTest finds this by argument lookup and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ReportForms : public ReportTest, public testing::WithParamInterface<FormCase> {};

TEST_P(ReportForms, TheReportHoldsThePathsTheDateTheCountsAndEveryRowPair)
{
    LoadPair();
    // The lists fill a missing partner with one space, while the report leaves that side empty.
    // Checking the layout first tells a wrong comparison from a wrong report.
    ASSERT_EQ((Texts{L"A=1", L"MARKUP=<b>&\"x\"", L"N=5", L" ", L"B=1"}), Rows(Left()));
    ASSERT_EQ((Texts{L"A=2", L"MARKUP=<b>&\"x\"", L" ", L"R=7", L"B=1"}), Rows(Right()));
    const std::wstring target = folder_ + L"\\" + GetParam().file;
    AnswerFile(target);
    const std::wstring before = DateNow();
    Command(ID_FILE_SAVE_REPORT);
    const std::wstring after = DateNow();
    ExpectReported({}, {}, kFile);
    // The proposed name and extension are the same in every case, whatever name is then chosen.
    EXPECT_EQ(L"Comparison report.html", offered_);
    EXPECT_EQ(L"html", defaultExtension_);

    ReadReport report = GetParam().parse(ReadBytes(target));
    EXPECT_EQ(leftPath_, report.leftPath);
    EXPECT_EQ(rightPath_, report.rightPath);
    // The report's time has to lie between the two readings. Equal values pass, since the whole
    // command may run within one second.
    EXPECT_LE(before, report.date);
    EXPECT_GE(after, report.date);
    // Five pairs in all: MARKUP and B are the same, A is different, N and R are new.
    EXPECT_EQ(L"2 Same lines(s), 1 Different line(s), 2 New line(s)", report.counts);
    EXPECT_EQ(kPairs, report.pairs);
    Texts expectedFiles{GetParam().file, L"left.txt", L"right.txt"};
    // Capitals sort before small letters, so REPORT.TXT comes before left.txt but report.txt after
    // it; sorting covers both.
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(expectedFiles, FilesIn(folder_)) << "only the report is new";
}

// The extension picks the form: txt in either letter case gives text, and another one such as log
// gives the page. The case names become part of the test names, so they must be plain letters and
// digits.
INSTANTIATE_TEST_SUITE_P(ReportTest, ReportForms,
                         testing::Values(FormCase{"Html", L"report.html", ParseHtml},
                                         FormCase{"Text", L"report.txt", ParseText},
                                         FormCase{"TextInCapitals", L"REPORT.TXT", ParseText},
                                         FormCase{"AnyOtherNameIsHtml", L"report.log", ParseHtml}),
                         [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, ThePageIsSelfContainedWithTheRowsInTheChosenColours)
{
    LoadPair();
    host.OnColorDialog([](CHOOSECOLORW& request) {
        // Three unequal parts reveal a mix-up of red and blue, because Windows keeps red in the
        // lowest byte. 150 is 96 in hex and 10 is 0a, hence #00960a below.
        request.rgbResult = RGB(0, 150, 10);
        return TRUE;
    });
    Command(ID_COLOR_DIFFERENT);
    const std::wstring target = folder_ + L"\\report.html";
    AnswerFile(target);
    Command(ID_FILE_SAVE_REPORT);
    const std::string page = ReadBytes(target);
    EXPECT_EQ(0u, page.find("<!DOCTYPE html>"));
    EXPECT_NE(std::string::npos, page.find("<meta charset=\"utf-8\">"));
    EXPECT_NE(std::string::npos, page.find("tr.same { color: #000000; }"));
    EXPECT_NE(std::string::npos, page.find("tr.different { color: #00960a; }"));
    EXPECT_NE(std::string::npos, page.find("tr.left-only, tr.right-only { color: #0000ff; }"));
    // These are the usual ways for a page to fetch something or run a script. The whole page is
    // searched, so the listing texts must not contain them either.
    for (const char* outside : {"src=", "href=", "url(", "@import", "<script"})
        EXPECT_EQ(std::string::npos, page.find(outside)) << outside;
}

TEST_F(ReportTest, AnEarlierFileOfTheNameIsReplacedWhole)
{
    LoadPair();
    const std::wstring target = folder_ + L"\\report.txt";
    // This is far longer than the report, so writing over its start without cutting the rest would
    // leave a long run of x.
    Write(target, std::string(100000, 'x'));
    AnswerFile(target);
    Command(ID_FILE_SAVE_REPORT);
    ExpectReported({}, {}, kFile);
    const std::string bytes = ReadBytes(target);
    EXPECT_EQ(0u, bytes.find("Tallowin comparison\r\n"));
    // It looks for 21 x in a row, because a single x legitimately occurs in the MARKUP line.
    EXPECT_EQ(std::string::npos, bytes.find('x' + std::string(20, 'x')));
    EXPECT_EQ(kPairs, ParseText(bytes).pairs);
    EXPECT_EQ((Texts{L"left.txt", L"report.txt", L"right.txt"}), FilesIn(folder_));
}

struct FailureCase {
    const char* name;
    // Makes the place the report cannot be written to; its path.
    std::function<std::wstring(const std::wstring& folder)> arrange;
    // The disk fills up after this many bytes of the report (none: it does not).
    long diskRoom = -1;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReportFailures : public ReportTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReportFailures, AReportThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    LoadPair();
    const std::wstring target = GetParam().arrange(folder_);
    // The folder is listed after arrange has run, so the obstacle it made counts as already there.
    const Texts before = FilesIn(folder_);
    // This is the earlier content for the read-only and full disk cases, and empty where the
    // target is missing or a folder.
    const std::string kept = ReadBytes(target);
    AnswerFile(target);
    {
        // The simulated full disk lasts only for this block, so the checks after it read files
        // normally. A room of 0 is a real limit, which is why the default that means no limit is
        // -1.
        std::unique_ptr<twtest::FullDisk> disk;
        if (GetParam().diskRoom >= 0)
            disk = std::make_unique<twtest::FullDisk>(static_cast<DWORD>(GetParam().diskRoom));
        Command(ID_FILE_SAVE_REPORT);
    }
    ExpectReported({L"Failed to create the specified file"}, {L"Failed to create the specified file %s, Line num - %d"},
                   kFile);
    EXPECT_EQ(before, FilesIn(folder_)) << "no file is left half written";
    // An earlier file must keep its bytes even when the write fails partway, as a user may have no
    // other copy.
    EXPECT_EQ(kept, ReadBytes(target));
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

const FailureCase kFailures[] = {
    {"FolderMissing", [](const std::wstring& folder) { return folder + L"\\missing\\report.html"; }},
    {"ReadOnlyFile",
     [](const std::wstring& folder) {
         std::wstring path = folder + L"\\report.html";
         // The content has to go in before the attribute is set, since a read-only file refuses
         // the write.
         Write(path, "the user's own");
         ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
         return path;
     }},
    {"NameOfAFolder",
     [](const std::wstring& folder) {
         // A folder takes the report's own name, so no file can be created there.
         std::wstring path = folder + L"\\report.html";
         ::CreateDirectoryW(path.c_str(), nullptr);
         return path;
     }},
    {"DiskFull",
     [](const std::wstring& folder) {
         std::wstring path = folder + L"\\report.html";
         // An earlier report is already in place and the disk has room for 0 more bytes, so the
         // test shows that it outlives a failed replacement.
         Write(path, "the earlier report");
         return path;
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(ReportTest, ReportFailures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    bool loadBoth;
    bool loadLeft;
    UINT modeCommand; // 0 for none
    const wchar_t* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ReportRefusals : public ReportTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ReportRefusals, NoFileIsAskedForAndTheReasonIsReported)
{
    const RefusalCase& c = GetParam();
    // loadBoth wins over loadLeft, so a case needs to set only one of them.
    if (c.loadBoth)
        LoadPair();
    else if (c.loadLeft)
        LoadLeft("A=1\r\n");
    if (c.modeCommand)
        Command(c.modeCommand);
    // This comes after the mode command so that only the refusal itself is compared.
    ClearReports();
    // No dialog answer is queued for this command, as the refusal has to come before a file is
    // asked for.
    Command(ID_FILE_SAVE_REPORT);
    std::wstring message = c.message;
    ExpectReported({message}, {message + L" %s, Line num - %d"}, kFile);
}

// Two reasons cover the four cases: a side without a listing, whether one or both, and a mode that
// shows only part of each line.
INSTANTIATE_TEST_SUITE_P(
    ReportTest, ReportRefusals,
    testing::Values(RefusalCase{"NothingLoaded", false, false, 0,
                                L"Load a listing on both sides to save a comparison report"},
                    RefusalCase{"OneSide", false, true, 0, L"Load a listing on both sides to save a comparison report"},
                    RefusalCase{"NamesOnly", true, false, ID_OPTION_LIST_KEY,
                                L"Can not save a comparison report in key state or only key val state"},
                    RefusalCase{"ValuesOnly", true, false, ID_OPTION_LIST_VALUE,
                                L"Can not save a comparison report in key state or only key val state"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, ACancelledFileDialogWritesAndReportsNothing)
{
    LoadPair();
    // FALSE is what the save dialog returns on Cancel, so this is a normal way out and not a
    // failure to report.
    host.OnFileDialog([](OPENFILENAMEW&, bool) { return FALSE; });
    Command(ID_FILE_SAVE_REPORT);
    ExpectReported({}, {}, kFile);
    EXPECT_EQ((Texts{L"left.txt", L"right.txt"}), FilesIn(folder_));
}

} // namespace

// Exception reports end to end: the guard's handlers, the details' wording, the dump
// file, the log line, the dialog (through a scripted modal host), the process end
// (recorded here, real in child processes) and the bound on nested reports.
#include "ExceptionGuard.h"
#include "ExceptionHandler.h"
#include "ExceptionWatcher.h"

#include "CFile.h"
#include "CFileFind.h"
#include "ModulePath.h"
#include "ProcessEnd.h"
#include "ScriptedModalHost.h"

#include "ChildProcess.h"
#include "LogFile.h"
#include "MessagePump.h"
#include "ReportingFixture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using twtest::LogFile;
using namespace reporttest;

namespace {

const wchar_t kOperation[] = L"CTallowinView::OnOpen()";
// Reports give the source file as ".\" and its bare name, not as the full path the compiler may
// have put in __FILE__.
const wchar_t kThisFile[] = L".\\ExceptionReportTest.cpp";

// What the exception dialog showed, read the way a user sees it.
struct DialogSeen {
    std::wstring caption;
    std::vector<std::wstring> headings;
    // In pixels, and negative for a column that is not left-aligned, so one comparison checks
    // width and alignment together.
    std::vector<int> widths;
    std::vector<std::wstring> row;
    int rowCount = 0;
    DWORD extendedStyle = 0;
    LONG_PTR style = 0;
    std::wstring note;
    std::wstring okText;
    SIZE client{};
    SIZE templateSize{};
};

// Works only while the dialog is open, since it asks the live controls. It has to be called from
// the scripted step, before the button press that ends the dialog.
DialogSeen ReadDialog(CDialog& dialog)
{
    DialogSeen seen;
    HWND hwnd = dialog.GetSafeHwnd();
    seen.caption = dialog.GetWindowText().GetString();
    HWND list = GetDlgItem(hwnd, IDC_EXCEPTION_LIST);
    // The list view has no message for its number of columns, so the count comes from its header
    // control.
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < columns; ++c) {
        wchar_t text[128] = {};
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.pszText = text;
        col.cchTextMax = 128;
        SendMessageW(list, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&col));
        seen.headings.push_back(text);
        seen.widths.push_back((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_LEFT ? col.cx : -col.cx);
    }
    seen.rowCount = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Only the first row is read; with an empty list the loop does not run and row stays empty.
    for (int c = 0; c < columns && seen.rowCount > 0; ++c) {
        wchar_t text[1024] = {};
        LVITEMW item{};
        item.iSubItem = c;
        item.pszText = text;
        item.cchTextMax = 1024;
        SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
        seen.row.push_back(text);
    }
    seen.extendedStyle = static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    seen.style = GetWindowLongPtrW(list, GWL_STYLE);
    seen.note = dialog.GetDlgItemText(IDC_EXCEPTION_NOTE).GetString();
    seen.okText = dialog.GetDlgItemText(IDOK).GetString();
    RECT client{};
    GetClientRect(hwnd, &client);
    seen.client = {client.right, client.bottom};
    // The rectangle is in dialog units. MapDialogRect turns it into pixels by the dialog's own
    // font, so the size check does not depend on the font or scaling of the machine.
    RECT units{0, 0, 543, 183};
    MapDialogRect(hwnd, &units);
    seen.templateSize = {units.right, units.bottom};
    return seen;
}

// Builds the full details text that the log, the dump file and the dialog's first column must all
// show. The line number is a parameter because the guard's line is known only after OnOpen has
// run.
std::wstring Expected(const std::wstring& message, int line)
{
    return message + L", File Name - " + kThisFile + L", Line Number - " + std::to_wstring(line);
}

// Each report: the process end is recorded instead of done, the dialog is read and
// closed with OK.
class ExceptionReport : public RecordedReports {
protected:
    // Expects one exception dialog; it is read, then closed with OK.
    void ExpectDialog()
    {
        // Each call scripts one dialog, so a test calls this once per expected report, before the
        // report starts. The step keeps a pointer to the fixture, which outlives it.
        host_.OnDialog(IDD_EXCEPTION_WATCHER, [this](CDialog& d) {
            seen_.push_back(ReadDialog(d));
            ScriptedModalHost::Press(d, IDOK);
        });
    }

    std::vector<DialogSeen> seen_;
};

// Line of the guard in OnOpen, set on each call; read it after the call, not before.
int g_guardLine = 0;

// An operation of the comparer whose body raises.
template <class Raise> bool OnOpen(Raise raise)
{
    // The guard must stay on the very next line. Anything put between the two would make this
    // number differ from the one the report gives, and the line checks would fail.
    g_guardLine = __LINE__ + 1;
    return TW_GUARDED("CTallowinView::OnOpen()")
    {
        raise();
        return true;
    };
}

TEST_F(ExceptionReport, WordingOfEachKindOfException)
{
    CString fileErrorText;
    {
        // The expected text is asked of an equal exception instead of being written out, so the
        // case does not depend on how the message is worded on this machine.
        wchar_t buffer[256] = {};
        CFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"C:\\listing.txt")
            .GetErrorMessage(buffer, 255);
        fileErrorText = buffer;
    }
    // With an empty text the file case would look just like the case of an exception without text.
    ASSERT_FALSE(fileErrorText.IsEmpty());

    struct Case {
        const char* what;
        std::function<void()> raise;
        std::wstring message;
    };
    // The message goes in as it is: no text leaves two blanks before "in", and two trailing blanks
    // leave three. A text of 300 characters is cut to 254. std::bad_alloc is worded like
    // CMemoryException, while another standard exception gets the same wording as a thrown number.
    const std::vector<Case> cases = {
        {"file exception",
         [] { throw new CFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"C:\\listing.txt"); },
         L"An exception " + std::wstring(fileErrorText.GetString()) + L" in CTallowinView::OnOpen()"},
        {"exception without text", [] { throw new CException; }, L"An exception  in CTallowinView::OnOpen()"},
        {"memory exception", [] { throw new CMemoryException; },
         L"An exception Out of memory. in CTallowinView::OnOpen()"},
        {"standard out of memory", [] { throw std::bad_alloc(); },
         L"An exception Out of memory. in CTallowinView::OnOpen()"},
        {"text with trailing blanks", [] { throw new TextException(L"Disk full.  "); },
         L"An exception Disk full.   in CTallowinView::OnOpen()"},
        {"text of 300 characters", [] { throw new TextException(std::wstring(300, L'x')); },
         L"An exception " + std::wstring(254, L'x') + L" in CTallowinView::OnOpen()"},
        {"anything else", [] { throw 42; }, L"An UnKnown exception is occured in CTallowinView::OnOpen()"},
        {"standard exception", [] { throw std::runtime_error("x"); },
         L"An UnKnown exception is occured in CTallowinView::OnOpen()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All traces of the case before are removed first, because the checks below expect exactly
        // one exit code, log line, dump file and dialog from this case.
        g_exitCodes.clear();
        seen_.clear();
        LogFile::Remove();
        twtest::RemoveDumpFiles();
        ExpectDialog();

        EXPECT_FALSE(OnOpen(c.raise)) << "the guard gives false once the report is over";

        // Built after OnOpen, which sets g_guardLine.
        std::wstring details = Expected(c.message, g_guardLine);
        EXPECT_EQ(std::vector<int>{1}, g_exitCodes);
        std::vector<std::wstring> messages = LogFile::Messages();
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(details, messages[0]);
        std::vector<std::wstring> dumps = twtest::DumpFileNames();
        ASSERT_EQ(1u, dumps.size());
        EXPECT_EQ(details, twtest::Widen(twtest::ReadBytes(GetModuleFolder().GetString() + (L"\\" + dumps[0]))));
        ASSERT_EQ(1u, seen_.size());
        EXPECT_EQ((std::vector<std::wstring>{details, kOperation, std::to_wstring(g_guardLine)}), seen_[0].row);
    }
    EXPECT_TRUE(host_.AllStepsUsed());
    EXPECT_TRUE(host_.Unexpected().empty());
}

TEST_F(ExceptionReport, DialogShowsDetailsOperationLineAndDumpFolder)
{
    ExpectDialog();
    // The texts are set on the class, not on an object, and must be in place before the dialog is
    // shown.
    ExceptionWatcher::SetExceptionInfo(L"the details", L"PathEditor::OnSave()", 4321);
    ExceptionWatcher watcher;
    EXPECT_EQ(IDOK, watcher.DoModal());

    ASSERT_EQ(1u, seen_.size());
    const DialogSeen& d = seen_[0];
    EXPECT_EQ(L"EXCEPTION...", d.caption);
    EXPECT_EQ((std::vector<std::wstring>{L"ExceptionDetails", L"Function Name", L"Line Number"}), d.headings);
    EXPECT_EQ((std::vector<int>{300, 300, 300}), d.widths) << "left-aligned, 300 pixels each";
    EXPECT_EQ(1, d.rowCount);
    EXPECT_EQ((std::vector<std::wstring>{L"the details", L"PathEditor::OnSave()", L"4321"}), d.row);
    // Only these two bits are compared; the control may have other extended styles set.
    EXPECT_EQ(DWORD(LVS_EX_GRIDLINES | LVS_EX_INFOTIP), d.extendedStyle & (LVS_EX_GRIDLINES | LVS_EX_INFOTIP));
    EXPECT_EQ(LVS_REPORT, d.style & LVS_TYPEMASK);
    EXPECT_TRUE(d.style & LVS_SINGLESEL);
    EXPECT_EQ(L"IMPORTANT NOTE: Exception details will be dump to a text file on " +
                  std::wstring(GetModuleFolder().GetString()),
              d.note);
    EXPECT_EQ(L"OK", d.okText);
    EXPECT_EQ(d.templateSize.cx, d.client.cx);
    EXPECT_EQ(d.templateSize.cy, d.client.cy);
}

// The dump file's name is the local time to the millisecond, so the test lays out
// the names of a stretch of time a little ahead (as files, to see one replaced; as
// folders, to see the creation fail), then waits for that stretch to begin.
class DumpNames {
public:
    // Covers count milliseconds in a row, starting delayMs from now: 2000 and 1000 give the names
    // from 2000 to 2999 ms ahead.
    DumpNames(int delayMs, int count)
    {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        FILETIME ft{};
        // The local time is converted as if it were UTC, and converted back the same way below, so
        // no time zone shift enters the names.
        SystemTimeToFileTime(&now, &ft);
        ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
        for (int ms = delayMs; ms < delayMs + count; ++ms) {
            ULARGE_INTEGER u;
            // A FILETIME counts steps of 100 nanoseconds, 10000 to the millisecond. Adding there
            // lets the carry into seconds, hours or the next day work itself out.
            u.QuadPart = t.QuadPart + ULONGLONG(ms) * 10000;
            FILETIME f{u.LowPart, u.HighPart};
            SYSTEMTIME s{};
            FileTimeToSystemTime(&f, &s);
            names_.push_back(Name(s));
        }
    }
    // An underscore, 17 digits and ".txt" make 22 characters. The fields are zero-padded and run
    // from year to millisecond, so comparing two names as text compares their times; the waiting
    // and range checks rely on this.
    static std::wstring Name(const SYSTEMTIME& s)
    {
        wchar_t name[64];
        swprintf(name, 64, L"_%04d%02d%02d%02d%02d%02d%03d.txt", s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute,
                 s.wSecond, s.wMilliseconds);
        return name;
    }
    static std::wstring Now()
    {
        SYSTEMTIME s{};
        GetLocalTime(&s);
        return Name(s);
    }
    static std::wstring Path(const std::wstring& name) { return GetModuleFolder().GetString() + (L"\\" + name); }
    const std::vector<std::wstring>& Names() const { return names_; }
    // Waits until the stretch begins; false when it is already over.
    bool WaitForStart() const
    {
        twtest::PumpUntil([this] { return Now() >= names_.front(); }, 60000);
        // The clock is read again because the wait also ends when its time runs out, and because
        // laying out the names may have taken longer than the whole stretch.
        return Now() >= names_.front() && Now() < names_.back();
    }
    bool Covers(const std::wstring& name) const { return names_.front() <= name && name <= names_.back(); }

private:
    // In order of time, so front and back are the bounds of the stretch. It must not be empty, or
    // WaitForStart and Covers would read elements that do not exist.
    std::vector<std::wstring> names_;
};

TEST_F(ExceptionReport, DumpFileIsNamedByTheTimeAndHoldsTheDetailsAlone)
{
    const CString details = L"An exception caf\u00e9 in X::Y(), File Name - .\\X.cpp, Line Number - 7";
    // The exact millisecond of the call is unknown, so the clock is read on both sides of it and
    // the name must lie between the two readings, ends included.
    SYSTEMTIME before{}, after{};
    GetLocalTime(&before);
    EXPECT_TRUE(ExceptionHandler::CreateAndDumpInfo(details));
    GetLocalTime(&after);

    std::vector<std::wstring> dumps = twtest::DumpFileNames();
    ASSERT_EQ(1u, dumps.size());
    EXPECT_EQ(22u, dumps[0].size()) << dumps[0].c_str();
    EXPECT_LE(DumpNames::Name(before), dumps[0]);
    EXPECT_GE(DumpNames::Name(after), dumps[0]);
    // The accented letter shows the encoding: one wide character in the details, the single byte
    // E9 in the file. Comparing all bytes also rules out a byte order mark or a line end.
    EXPECT_EQ("An exception caf\xe9 in X::Y(), File Name - .\\X.cpp, Line Number - 7",
              twtest::ReadBytes(DumpNames::Path(dumps[0])));
}

TEST_F(ExceptionReport, DumpFileOfTheSameNameIsReplaced)
{
    // Longer than the new text on purpose: a file written over without being emptied first would
    // keep a tail of "o" and fail the comparison.
    const std::string old(200, 'o');
    // Two seconds are left for making the thousand files before the first of their names comes
    // due.
    DumpNames names(2000, 1000);
    for (const std::wstring& name : names.Names())
        ASSERT_TRUE(twtest::WriteBytes(DumpNames::Path(name), old));
    if (!names.WaitForStart())
        GTEST_SKIP() << "laying out the names took longer than planned";

    EXPECT_TRUE(ExceptionHandler::CreateAndDumpInfo(L"new details"));
    // The stretch had begun before the call and is not over now, so the name the call used was
    // among those laid out.
    if (!names.Covers(DumpNames::Now()))
        GTEST_SKIP() << "the call came after the names laid out";

    int replaced = 0;
    for (const std::wstring& name : names.Names()) {
        std::string bytes = twtest::ReadBytes(DumpNames::Path(name));
        // A file that no longer holds the old bytes is the one the call wrote to; exactly one may
        // have changed.
        if (bytes != old) {
            EXPECT_EQ("new details", bytes);
            ++replaced;
        }
    }
    EXPECT_EQ(1, replaced);
}

TEST_F(ExceptionReport, DumpThatCannotBeCreatedDoesNotStopTheReport)
{
    DumpNames names(2000, 1000);
    // A folder that already has the dump's name makes creating the file fail.
    for (const std::wstring& name : names.Names())
        ASSERT_TRUE(CreateDirectoryW(DumpNames::Path(name).c_str(), nullptr));
    // The report writes its dump before it shows the dialog.
    std::wstring dialogShownAt;
    host_.OnDialog(IDD_EXCEPTION_WATCHER, [&](CDialog& d) {
        dialogShownAt = DumpNames::Now();
        ScriptedModalHost::Press(d, IDOK);
    });
    bool started = names.WaitForStart();

    // Called directly first, to see its return value; the guarded operation after it shows that a
    // whole report copes with the same failure.
    bool created = ExceptionHandler::CreateAndDumpInfo(L"details");
    bool covered = names.Covers(DumpNames::Now());
    OnOpen([] { throw new CException; });
    covered = covered && names.Covers(dialogShownAt);
    // The folders go before the skip below can leave the test, so they do not stay behind for
    // later tests.
    for (const std::wstring& name : names.Names())
        RemoveDirectoryW(DumpNames::Path(name).c_str());
    if (!started || !covered)
        GTEST_SKIP() << "the calls came outside the names laid out";

    EXPECT_FALSE(created);
    EXPECT_TRUE(twtest::DumpFileNames().empty());
    // A single line for both calls: the direct dump attempt logs nothing, and the report logs
    // once.
    EXPECT_EQ(1u, LogFile::Lines().size()) << "the report goes on: the log line";
    EXPECT_EQ(std::vector<UINT>{IDD_EXCEPTION_WATCHER}, host_.DialogsOpened()) << "and the dialog";
    EXPECT_EQ(std::vector<int>{1}, g_exitCodes);
}

// A dialog that cannot be shown: the report fails inside itself.
class RaisingHost : public ScriptedModalHost {
public:
    // Counts before it raises, as nothing after the throw would run.
    INT_PTR RunDialog(CDialog&, HWND) override
    {
        ++shown;
        throw new CException;
    }
    int shown = 0;
};

TEST_F(ExceptionReport, FailureInsideTheReportStartsOneNestedReportThenEnds)
{
    RaisingHost raising;
    // Replaces the fixture's host until the end of the test. The host is declared first so that it
    // is destroyed after the scope that refers to it.
    ModalHostScope scope(raising);

    OnOpen([] { throw 42; });

    // The thrown number starts the first report, whose dialog raises and starts the nested one.
    // That dialog raises too, but no third report follows; the process end is then recorded once.
    EXPECT_EQ(2, raising.shown) << "the report and one nested report";
    EXPECT_EQ(std::vector<int>{1}, g_exitCodes);
    std::vector<std::wstring> messages = LogFile::Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(Expected(L"An UnKnown exception is occured in CTallowinView::OnOpen()", g_guardLine), messages[0]);
    // The nested report names the handler's own function and file. Its line number is left open,
    // so edits to that source do not break this test.
    const std::wstring nested =
        L"An UnKnown exception is occured in ExceptionHandler::DumpToFile(), File Name - .\\ExceptionHandler.cpp, "
        L"Line Number - ";
    EXPECT_EQ(nested, messages[1].substr(0, nested.size()));
}

// --- The real end of the process, in child processes.

TW_CHILD_ROUTINE(ReportAndEnd)
{
    // Nothing records the process end in the child, so the report really ends it, with exit code
    // 1.
    OnOpen([] { throw new CMemoryException; });
    return 3; // the process should have ended inside the report
}

TW_CHILD_ROUTINE(ReportWithRaisingDialogAndEnd)
{
    RaisingHost raising;
    ModalHostScope scope(raising);
    OnOpen([] { throw 42; });
    // Reached only if the report failed to end the process; 3 cannot be mistaken for the expected
    // 1.
    return 3;
}

using ExceptionReportProcess = ReportsInChildren;

TEST_F(ExceptionReportProcess, EndsWithExitCodeOneOnceTheDialogIsClosed)
{
    probe::Process child;
    ASSERT_TRUE(twtest::StartChild(child, L"ReportAndEnd"));
    HWND dialog = nullptr;
    std::vector<std::wstring> rows;
    // A fatal failure inside the helper only leaves the helper. The wrapper stops this test as
    // well, before it uses a dialog or rows that were not read.
    ASSERT_NO_FATAL_FAILURE(ReadChildReport(child, dialog, rows));
    ASSERT_EQ(1u, rows.size());
    // The child has its own g_guardLine, which this process cannot see, so the text is compared
    // only up to the file name.
    EXPECT_EQ(0u, rows[0].find(L"An exception Out of memory. in CTallowinView::OnOpen(), File Name - "));
    EXPECT_TRUE(child.Running()) << "the process waits for the dialog";

    // Posted rather than sent, so this process does not wait for the child to handle the click.
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // Neither 1 nor 3, so a code that was never filled in cannot pass for a real result.
    DWORD code = 99;
    ASSERT_TRUE(child.WaitForExit(20000, &code));
    EXPECT_EQ(1u, code);
    EXPECT_EQ(1u, LogFile::Lines().size());
}

TEST_F(ExceptionReportProcess, FailingReportStillEndsWithExitCodeOne)
{
    // No button has to be pressed here: the child's host raises instead of showing a dialog, so
    // the child runs to its end by itself.
    EXPECT_EQ(1, twtest::RunChild(L"ReportWithRaisingDialogAndEnd"));
    // One line from the report and one from the nested report, as in the recorded case.
    EXPECT_EQ(2u, LogFile::Lines().size());
}

} // namespace

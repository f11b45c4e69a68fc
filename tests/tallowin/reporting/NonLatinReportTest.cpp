// Exception reports whose details hold characters the 8-bit dump and log cannot (a
// file error on a Cyrillic or Greek Windows, a path with such a name): the report is
// still the report of that error, with "?" in the files, the real text in the dialog,
// and the process ends with exit code 1.
#include "ExceptionGuard.h"
#include "ExceptionHandler.h"
#include "ExceptionWatcher.h"

#include "CFileFind.h"
#include "CStdioFile.h"
#include "ModulePath.h"
#include "ProcessEnd.h"
#include "ScriptedModalHost.h"

#include "ChildProcess.h"
#include "LogFile.h"
#include "ReportingFixture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

using twtest::LogFile;
using namespace reporttest;

namespace {

// Raises exceptions whose texts hold characters above 255 inside a guarded OnOpen and compares
// what reaches the dialog, the dump file, the log and the process end. Details builds the expected
// wide text and EightBit turns it into the form the files hold, so one string serves both checks.
// Its line number comes from g_guardLine, which OnOpen sets, so Details has to be called after
// OnOpen. Two tests run with a scripted dialog and a recorded exit code; the last runs the report
// in a child process, with the real dialog and the real end.
const wchar_t kCyrillicError[] =
    L"\u041d\u0435 \u0443\u0434\u0430\u0435\u0442\u0441\u044f \u043d\u0430\u0439\u0442\u0438 "
    L"\u0443\u043a\u0430\u0437\u0430\u043d\u043d\u044b\u0439 \u0444\u0430\u0439\u043b.";
const wchar_t kGreekError[] =
    L"\u0394\u03b5\u03bd \u03b5\u03af\u03bd\u03b1\u03b9 \u03b4\u03c5\u03bd\u03b1\u03c4\u03ae "
    L"\u03b7 \u03b5\u03cd\u03c1\u03b5\u03c3\u03b7 \u03c4\u03bf\u03c5 \u03b1\u03c1\u03c7\u03b5\u03af\u03bf\u03c5.";
const wchar_t kCyrillicFolder[] = L"C:\\Users\\\u0418\u0432\u0430\u043d\\\u0441\u043f\u0438\u0441\u043e\u043a";

// The text as the 8-bit files hold it: one "?" a character above 255.
std::string EightBit(const std::wstring& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t ch = text[i];
        // Characters up to 0xFF keep their value as one byte, so accented Latin letters are not
        // replaced.
        bytes += ch <= 0xFF ? static_cast<char>(ch) : '?';
        // A surrogate pair is one character in two units, so its second unit is skipped: the 12
        // units of L"disk \xD83D\xDCBE full" give the 11 bytes "disk ? full". A lone surrogate
        // still gives its own "?".
        if (IS_HIGH_SURROGATE(ch) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]))
            ++i;
    }
    return bytes;
}

bool HasCharacterAbove255(const std::wstring& text)
{
    for (wchar_t ch : text) {
        if (ch > 0xFF)
            return true;
    }
    return false;
}

// Stays 0 until OnOpen has run in this process; a child process has its own copy.
int g_guardLine = 0;

bool OnOpen(const std::function<void()>& raise)
{
    // The report carries the line of the TW_GUARDED, taken here as the next line, so nothing may
    // come between the two.
    g_guardLine = __LINE__ + 1;
    return TW_GUARDED("CTallowinView::OnOpen()")
    {
        raise();
        return true;
    };
}

std::wstring Details(const std::wstring& errorText)
{
    return L"An exception " + errorText + L" in CTallowinView::OnOpen(), File Name - .\\NonLatinReportTest.cpp, " +
           L"Line Number - " + std::to_wstring(g_guardLine);
}

// Reads row 0 only. The message carries a pointer to text, which is good only inside the list's
// own process, so the child's dialog is read by ReadChildReport instead.
std::wstring ItemText(HWND list, int column)
{
    wchar_t text[1024] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 1024;
    SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    return text;
}

using NonLatinReport = RecordedReports;

TEST_F(NonLatinReport, TheErrorItselfIsReportedWithQuestionMarksInTheDumpAndTheLog)
{
    const std::wstring missing = std::wstring(kCyrillicFolder) + L"\\env.txt";
    std::wstring openErrorText;
    {
        wchar_t buffer[256] = {};
        // The expected text is taken from an equal exception, so the case need not spell out the
        // platform's wording. The limit of 255 leaves the last of the 256 zeroed units as the
        // terminator.
        CFileException(CFileException::badPath, ERROR_PATH_NOT_FOUND, missing.c_str()).GetErrorMessage(buffer, 255);
        openErrorText = buffer;
    }
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::wstring errorText;
    };
    const std::vector<Case> cases = {
        {"file error text of a Cyrillic Windows", [] { throw new TextException(kCyrillicError); }, kCyrillicError},
        {"file error text of a Greek Windows", [] { throw new TextException(kGreekError); }, kGreekError},
        {"a listing in a folder with a Cyrillic name",
         [&] { CStdioFile listing(missing.c_str(), CFile::modeRead | CFile::shareDenyWrite); }, openErrorText},
        {"a character beyond the basic plane", [] { throw new TextException(L"disk \xD83D\xDCBE full"); },
         L"disk \xD83D\xDCBE full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case clears the exit codes, log and dumps
        // itself; the checks below expect exactly one of each.
        g_exitCodes.clear();
        LogFile::Remove();
        twtest::RemoveDumpFiles();
        std::vector<std::wstring> rows;
        // The step is set before OnOpen because the dialog opens and closes inside that call,
        // filling rows on the way.
        host_.OnDialog(IDD_EXCEPTION_WATCHER, [&](CDialog& d) {
            HWND list = GetDlgItem(d.GetSafeHwnd(), IDC_EXCEPTION_LIST);
            rows.push_back(ItemText(list, 0));
            rows.push_back(ItemText(list, 1));
            ScriptedModalHost::Press(d, IDOK);
        });

        // The recorded process end returns, so control comes back here with the guard's empty
        // result, false, in place of the block's true.
        EXPECT_FALSE(OnOpen(c.raise));

        const std::wstring details = Details(c.errorText);
        // Without such a character the case would pass and prove nothing about the replacement.
        ASSERT_TRUE(HasCharacterAbove255(details));
        EXPECT_EQ((std::vector<std::wstring>{details, L"CTallowinView::OnOpen()"}), rows)
            << "one dialog, showing the error as it is";
        EXPECT_EQ(std::vector<int>{1}, g_exitCodes);
        std::vector<std::wstring> dumps = twtest::DumpFileNames();
        ASSERT_EQ(1u, dumps.size());
        const std::string expectedBytes = EightBit(details);
        // The whole file is compared, so an added line end or byte order mark would fail here.
        EXPECT_EQ(expectedBytes, twtest::ReadBytes(probe::OwnFolder() + L"\\" + dumps[0]));
        EXPECT_EQ((std::vector<std::wstring>{twtest::Widen(expectedBytes)}), LogFile::Messages());
        EXPECT_TRUE(host_.AllStepsUsed());
    }
    EXPECT_TRUE(host_.Unexpected().empty());
}

TEST_F(NonLatinReport, DumpFileHoldsQuestionMarksAndTheRestOfTheDetails)
{
    const std::wstring details = std::wstring(L"An exception ") + kCyrillicError + L" (C:\\\u0418.txt) in X::Y(), " +
                                 L"File Name - .\\X.cpp, Line Number - 7";
    EXPECT_TRUE(ExceptionHandler::CreateAndDumpInfo(details.c_str()));
    std::vector<std::wstring> dumps = twtest::DumpFileNames();
    ASSERT_EQ(1u, dumps.size());
    EXPECT_EQ(EightBit(details), twtest::ReadBytes(probe::OwnFolder() + L"\\" + dumps[0]));
    EXPECT_TRUE(host_.DialogsOpened().empty()) << "writing the dump reports nothing";
    EXPECT_TRUE(g_exitCodes.empty());
}

// --- The real dialog and the real end of the process.

TW_CHILD_ROUTINE(ReportCyrillicErrorAndEnd)
{
    OnOpen([] { throw new TextException(kCyrillicError); });
    return 3; // the process should have ended inside the report
}

using NonLatinReportProcess = ReportsInChildren;

TEST_F(NonLatinReportProcess, DialogShowsTheCyrillicErrorAndTheProgramEndsWithExitCodeOne)
{
    probe::Process child;
    ASSERT_TRUE(twtest::StartChild(child, L"ReportCyrillicErrorAndEnd"));
    HWND dialog = nullptr;
    std::vector<std::wstring> rows;
    ASSERT_NO_FATAL_FAILURE(ReadChildReport(child, dialog, rows));
    ASSERT_EQ(1u, rows.size());
    // The file name and line number are left out: g_guardLine was set in the child, and this
    // process never ran OnOpen to learn it.
    const std::wstring shown = std::wstring(L"An exception ") + kCyrillicError + L" in CTallowinView::OnOpen()";
    EXPECT_EQ(shown, rows[0].substr(0, shown.size()));

    // Posted, since a sent click would wait for a handler that ends the child.
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // Neither the expected 1 nor the 3 of a routine that ran on, so a code that was not filled in
    // shows.
    DWORD code = 99;
    ASSERT_TRUE(child.WaitForExit(20000, &code));
    EXPECT_EQ(1u, code) << "a script that started the program must not read the report as success";

    std::vector<std::wstring> dumps = twtest::DumpFileNames();
    ASSERT_EQ(1u, dumps.size());
    const std::string dumped = twtest::ReadBytes(probe::OwnFolder() + L"\\" + dumps[0]);
    // The wide length also fits the bytes, because each Cyrillic letter here is one unit and
    // becomes one "?".
    EXPECT_EQ(EightBit(shown), dumped.substr(0, shown.size()));
    std::vector<std::wstring> messages = LogFile::Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(twtest::Widen(dumped), messages[0]);
}

} // namespace

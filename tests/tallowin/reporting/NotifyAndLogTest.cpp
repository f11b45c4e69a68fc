// The notifier channel and the log channel with source locations, against a stand-in
// notifier window and the real log beside this program.
#include "ErrorNotifier.h"
#include "Report.h"

#include "CWinApp.h"

#include "BrisquetStandIn.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <thread>

using twtest::BrisquetStandIn;
using twtest::LogFile;

namespace {

// The form in which Report gives this file's location; it has to follow a renaming of the file.
const wchar_t kThisFile[] = L".\\NotifyAndLogTest.cpp";

class ReportChannels : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LogFile::Remove());
        ASSERT_EQ(nullptr, FindWindowW(nullptr, L"Brisquet")) << "another notifier window is up";
    }
    void TearDown() override { LogFile::Remove(); }
};

TEST_F(ReportChannels, NotifierGetsTheCharactersWithoutTerminator)
{
    BrisquetStandIn notifier;
    ASSERT_NE(nullptr, notifier.Window());
    // The text is data, not a format: percent signs, a line break and characters beyond Latin must
    // arrive unchanged, and an empty text must still send one message.
    const wchar_t* texts[] = {
        L"Failed to open file", L"", L"x", L"%s %d with its own \"%\"", L"caf\u00e9 \u4e2d\u6587 two\nlines",
    };
    for (const wchar_t* text : texts) {
        SCOPED_TRACE(testing::Message() << "text " << std::wstring(text));
        notifier.Clear();
        ErrorNotifier::NotifyError(CString(text));
        std::vector<BrisquetStandIn::Message> received = notifier.Received();
        ASSERT_EQ(1u, received.size());
        const BrisquetStandIn::Message& m = received[0];
        EXPECT_EQ(0u, m.id);
        // Two bytes for each UTF-16 unit and none for a terminating zero: "Failed to open file"
        // has 19 units and gives 38 bytes, "x" gives 2 and the empty text 0.
        EXPECT_EQ(2 * wcslen(text), m.byteCount);
        EXPECT_EQ(std::wstring(text), m.Text());
        // No main window in this program.
        EXPECT_EQ(0u, m.sender);
    }
    EXPECT_FALSE(twtest::FileExists(LogFile::Path())) << "the notifier channel writes no log line";
}

TEST_F(ReportChannels, SenderIsTheApplicationsMainWindow)
{
    BrisquetStandIn notifier;
    CWinApp app(L"Tallowin");
    // Created without WS_VISIBLE, so it does not appear on the screen; only its handle is needed,
    // as the sender to compare.
    HWND frame = CreateWindowExW(0, L"STATIC", L"Tallowin", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, frame);
    CWnd mainWindow;
    mainWindow.Attach(frame);
    app.m_pMainWnd = &mainWindow;

    ErrorNotifier::NotifyError(CString(L"Hey iam here..."));
    // The second message goes out with the application object still there but no main window, and
    // must carry sender 0 instead of the earlier handle.
    app.m_pMainWnd = nullptr;
    ErrorNotifier::NotifyError(CString(L"no main window"));
    // Detached before the window is destroyed, so that mainWindow does not go on holding a dead
    // handle.
    mainWindow.Detach();
    DestroyWindow(frame);

    std::vector<BrisquetStandIn::Message> received = notifier.Received();
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(frame), received[0].sender);
    EXPECT_EQ(0u, received[1].sender);
}

// Writer threads report while the interface thread waits for them.
TEST_F(ReportChannels, NotifierIsReachedFromAWorkerThread)
{
    // Made before the worker starts, so the window is there when the other thread looks for it.
    BrisquetStandIn notifier;
    std::thread worker([] { ErrorNotifier::NotifyError(CString(L"File updated successfully")); });
    worker.join();
    EXPECT_EQ(std::vector<std::wstring>{L"File updated successfully"}, notifier.Texts());
}

TEST_F(ReportChannels, WithoutNotifierOneLogLineSaysSo)
{
    ErrorNotifier::NotifyError(CString(L"Failed to open file"));
    std::vector<std::wstring> messages = LogFile::Messages();
    ASSERT_EQ(1u, messages.size());
    // Ends before the number, so that edits in the notifier's source do not break the test.
    const std::wstring start = L"Currently Brisquet is not running. .\\ErrorNotifier.cpp, Line num - ";
    EXPECT_TRUE(twtest::IsLogLine(messages[0], start)) << testing::PrintToString(messages[0]);
}

TEST_F(ReportChannels, NotifierOfAnotherCaptionIsNotUsed)
{
    // The caption differs by one trailing space, so a search by prefix would find it. The exact
    // match fails and the text takes the same path as with no notifier: one log line.
    BrisquetStandIn other(L"Brisquet ");
    ErrorNotifier::NotifyError(CString(L"text"));
    EXPECT_TRUE(other.Received().empty());
    EXPECT_EQ(1u, LogFile::Lines().size());
}

TEST_F(ReportChannels, ReportNotifiesThePlainTextAndLogsItWithItsSourceLocation)
{
    // The message goes to the notifier as it stands, while the format is filled in for the log. In
    // the last case "100% done %s" is notified with its percent signs untouched, and "100%% done -
    // %s, Line num - %d" is logged with a single "%". A format without placeholders is logged as
    // written.
    struct Case {
        const wchar_t* message;
        const wchar_t* logFormat;
        const wchar_t* logged; // with the source file and line 77 filled in
    };
    const Case cases[] = {
        {L"Empty list control", L"Empty list control %s, Line num - %d",
         L"Empty list control .\\NotifyAndLogTest.cpp, Line num - 77"},
        {L"Failed to Save", L"Failed to Save - %s, Line num - %d",
         L"Failed to Save - .\\NotifyAndLogTest.cpp, Line num - 77"},
        {L"Failed to open file", L"Failed to open file : File name - %s, Line num - %d",
         L"Failed to open file : File name - .\\NotifyAndLogTest.cpp, Line num - 77"},
        {L"Enter a valied path.", L"Enter a valied path.: File name - %s, Line num - %d",
         L"Enter a valied path.: File name - .\\NotifyAndLogTest.cpp, Line num - 77"},
        {L"Failed to allocate memory", L"Failed to allocate memory for Safty mode object",
         L"Failed to allocate memory for Safty mode object"},
        {L"100% done %s", L"100%% done - %s, Line num - %d", L"100% done - .\\NotifyAndLogTest.cpp, Line num - 77"},
    };
    BrisquetStandIn notifier;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << std::wstring(c.logFormat));
        notifier.Clear();
        LogFile::Remove();
        // The directories of this path must not show in the log: it is cut down to
        // .\NotifyAndLogTest.cpp.
        Report::NotifyAndLog(c.message, c.logFormat, "/build/tallowin/tests/NotifyAndLogTest.cpp", 77);
        EXPECT_EQ(std::vector<std::wstring>{c.message}, notifier.Texts());
        std::vector<std::wstring> messages = LogFile::Messages();
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(std::wstring(c.logged), messages[0]);
    }
}

TEST_F(ReportChannels, MacrosTakeTheCallSiteLocation)
{
    BrisquetStandIn notifier;
    // Like logLine below, this counts on the macro standing on the very next line.
    int reportLine = __LINE__ + 1;
    TW_REPORT(L"Failed to open file", L"Failed to open file : File name - %s, Line num - %d");
    int logLine = __LINE__ + 1;
    TW_LOG("Cancelled.... - %s, Line num - %d"); // without the L prefix, as callers may write it

    EXPECT_EQ(std::vector<std::wstring>{L"Failed to open file"}, notifier.Texts())
        << "the log-only form notifies nothing";
    std::vector<std::wstring> messages = LogFile::Messages();
    // Two lines in the order of the calls, against one notification, since TW_LOG writes to the
    // log alone.
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(L"Failed to open file : File name - " + std::wstring(kThisFile) + L", Line num - " +
                  std::to_wstring(reportLine),
              messages[0]);
    EXPECT_EQ(L"Cancelled.... - " + std::wstring(kThisFile) + L", Line num - " + std::to_wstring(logLine), messages[1]);
}

TEST(ReportSourceFile, IsTheBareNameAfterDotBackslash)
{
    // The cut is at the last separator of either kind: "C:/src\\a/Mixed.cpp" mixes both and still
    // gives ".\Mixed.cpp". A path without a separator only gets the prefix.
    EXPECT_EQ(CString(L".\\TallowinView.cpp"), Report::SourceFile("/work/main/tallowin/view/TallowinView.cpp"));
    EXPECT_EQ(CString(L".\\ListCtrlEx.cpp"), Report::SourceFile("C:\\src\\tallowin\\controls\\ListCtrlEx.cpp"));
    EXPECT_EQ(CString(L".\\MainFrm.cpp"), Report::SourceFile("MainFrm.cpp"));
    EXPECT_EQ(CString(L".\\Mixed.cpp"), Report::SourceFile("C:/src\\a/Mixed.cpp"));
}

// The macros refuse a log format that would not take (source file, line).
static_assert(Report::IsLogFormat(L"Failed - %s, Line num - %d"), "");
// Taking neither argument is allowed; taking just one of them is not, as "only %s" shows below.
static_assert(Report::IsLogFormat(L"no suffix at all"), "");
// "%%" prints a percent sign and takes no argument, so it does not count as a placeholder.
static_assert(Report::IsLogFormat(L"50%% - %s, Line num - %d"), "");
// In this order the line number would be read as a string pointer.
static_assert(!Report::IsLogFormat(L"Line %d in %s"), "");
static_assert(!Report::IsLogFormat(L"only %s"), "");
// The second "%s" would read a third argument, and only two are passed.
static_assert(!Report::IsLogFormat(L"%s %d %s"), "");
// Only the plain "%s" is accepted, not one with a length modifier.
static_assert(!Report::IsLogFormat(L"%ls, %d"), "");
// A "%" at the very end starts a placeholder that has no conversion character.
static_assert(!Report::IsLogFormat(L"trailing %"), "");

} // namespace

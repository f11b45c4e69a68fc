// The reporting's core with a handler of the test's own: what TW_REPORT, TW_LOG and
// TW_GUARDED hand it, and what happens without one. The program links the core alone
// and imports no window library and no log library.
#include "ExceptionGuard.h"
#include "Report.h"

#include "ImportTable.h"

#include "ProcessEnd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps the texts, log lines and exceptions it is handed, so that the tests can compare what the
// reporting macros pass on. The fixture installs it, with a process-end hook that only records the
// code, before each test and puts the earlier ones back afterwards. The tests then go through
// plain reports, guarded exceptions, and a run with no handler, where an exception goes straight
// to the process end.
class RecordingHandler : public ReportHandler {
public:
    void Notify(const CString& text) override { notified.push_back(text.GetString()); }
    void Log(const CString& line) override { logged.push_back(line.GetString()); }
    void Exception(CString& message, const wchar_t* sourceFile, int line, const wchar_t* operation) override
    {
        exceptions.push_back(std::wstring(message.GetString()) + L"|" + sourceFile + L"|" + operation);
        lines.push_back(line);
    }

    std::vector<std::wstring> notified, logged, exceptions;
    std::vector<int> lines;
};

// Filled by the hook in place of ending the process, so a test runs on and can check the code.
std::vector<int> g_ends;

class ReportCore : public testing::Test {
protected:
    void SetUp() override
    {
        g_ends.clear();
        previousEnd_ = SetProcessEndHook([](int code) { g_ends.push_back(code); });
        previous_ = Report::SetHandler(&handler_);
    }
    void TearDown() override
    {
        // handler_ dies with the fixture, so leaving it installed would leave Report with a
        // dangling pointer.
        Report::SetHandler(previous_);
        SetProcessEndHook(previousEnd_);
    }

    RecordingHandler handler_;

private:
    ReportHandler* previous_ = nullptr;
    ProcessEndHook previousEnd_ = nullptr;
};

std::wstring Line(int line) { return std::to_wstring(line); }

TEST_F(ReportCore, AReportNotifiesTheTextAndLogsTheFormatWithTheSourceLocation)
{
    // Both line numbers are counted from the neighbouring line: this one from the line after it,
    // logLine from the line before it. The statements have to stay next to each other.
    int line = __LINE__ + 1;
    TW_REPORT(L"Failed to open file", L"Failed to open file : File name - %s, Line num - %d");
    TW_LOG(L"Cancelled.... - %s, Line num - %d");
    int logLine = __LINE__ - 1;

    EXPECT_EQ(std::vector<std::wstring>{L"Failed to open file"}, handler_.notified);
    EXPECT_EQ(
        (std::vector<std::wstring>{L"Failed to open file : File name - .\\ReportCoreTest.cpp, Line num - " + Line(line),
                                   L"Cancelled.... - .\\ReportCoreTest.cpp, Line num - " + Line(logLine)}),
        handler_.logged);
    EXPECT_TRUE(handler_.exceptions.empty());
}

TEST_F(ReportCore, AGuardHandsEachKindOfExceptionToTheHandlerAndGivesAnEmptyResult)
{
    struct Case {
        const char* what;
        void (*raise)();
        std::wstring message;
    };
    // Both expected messages end in a space, which stands before the "|" that RecordingHandler
    // puts between message, file and operation.
    const Case cases[] = {
        {"a memory exception", [] { throw std::bad_alloc(); }, L"An exception Out of memory. in Probe::Run() "},
        {"anything else", [] { throw std::runtime_error("x"); }, L"An UnKnown exception is occured in Probe::Run() "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One handler serves both cases, so the first case's records would spoil the counts of the
        // second.
        handler_.exceptions.clear();
        handler_.lines.clear();
        // Has to stay directly above the guard, whose line the handler is given.
        int line = __LINE__ + 1;
        bool result = TW_GUARDED("Probe::Run()")
        {
            c.raise();
            return true;
        };
        // The block would have given true, so false can only be the guard's empty result.
        EXPECT_FALSE(result);
        ASSERT_EQ(1u, handler_.exceptions.size());
        EXPECT_EQ(c.message + L"|.\\ReportCoreTest.cpp|Probe::Run()", handler_.exceptions[0]);
        EXPECT_EQ(std::vector<int>{line}, handler_.lines);
    }
    EXPECT_TRUE(g_ends.empty()) << "the handler, not the core, ends the process";
}

TEST_F(ReportCore, WithoutAHandlerTextsGoNowhereAndAnExceptionEndsTheProcessWithCodeOne)
{
    // TearDown restores the handler that was there before the test, so no cleanup is needed here.
    Report::SetHandler(nullptr);
    TW_REPORT(L"Failed to open file", L"Failed to open file %s, Line num - %d");
    bool result = TW_GUARDED("Probe::Run()")
    {
        throw std::runtime_error("x");
        return true;
    };
    EXPECT_FALSE(result);
    EXPECT_EQ(std::vector<int>{1}, g_ends);
    // handler_ still exists but is no longer installed; its empty lists show that nothing reached
    // it.
    EXPECT_TRUE(handler_.notified.empty());
    EXPECT_TRUE(handler_.logged.empty());
}

TEST(ReportCoreProgram, ImportsNoWindowOrLogLibrary) { twtest::ExpectNoWindowOrLogLibraryImported(); }

} // namespace

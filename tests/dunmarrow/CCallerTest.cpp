// The library's binary interface: one pointer to a NUL-terminated wide string. A C
// program (a real process beside this one) calls it by name and through the import
// library; the comparer's own callers pass CString; a null message writes nothing.
#include "Dunmarrow.h"

#include "CString.h"

#include "ChildProcess.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using twtest::LogFile;

namespace {

class LogCallers : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LogFile::Remove()); }
    void TearDown() override { LogFile::Remove(); }
};

// Runs the C caller beside this program and returns its exit code (-1: not started or
// not ended).
long RunCCaller(const std::string& what)
{
    std::wstring command = L"\"" + probe::OwnFolder() + L"\\dunmarrow_c_caller.exe\" " + twtest::Widen(what);
    probe::Process caller;
    if (!caller.Start(command))
        return -1;
    DWORD code = 0;
    if (!caller.WaitForExit(60000, &code))
        return -1;
    return static_cast<long>(code);
}

TEST_F(LogCallers, ACProgramLogsThroughTheExportAndTheImportLibrary)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> messages;
    };
    const Case cases[] = {
        {"found", {L"from C", L"", L"caf\u00e9 ???? ? kept"}},
        {"linked", {L"linked from C"}},
        {"null", {L"after two null messages"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogFile::Remove();
        EXPECT_EQ(0, RunCCaller(c.what));
        EXPECT_EQ(c.messages, LogFile::Messages());
        for (const std::wstring& line : LogFile::Lines())
            EXPECT_NE(0u, LogFile::PrefixLength(line)) << "every line has its own prefix";
    }
}

TEST_F(LogCallers, NullMessageWritesNothingAndReturns)
{
    WriteAppLog(nullptr);
    EXPECT_FALSE(twtest::FileExists(LogFile::Path())) << "not even an empty log is made";
    WriteAppLog(L"before");
    std::string before = LogFile::Bytes();
    WriteAppLog(nullptr);
    EXPECT_EQ(before, LogFile::Bytes());
}

TEST_F(LogCallers, TheComparersStringsArriveWhole)
{
    const CString named = L"a named string";
    CString shared = named; // one counted text for both
    WriteAppLog(named);
    WriteAppLog(CString(L"a temporary ") + shared);
    WriteAppLog(CString());
    EXPECT_EQ((std::vector<std::wstring>{L"a named string", L"a temporary a named string", L""}), LogFile::Messages());
    EXPECT_EQ(L"a named string", std::wstring(named.GetString())) << "the caller's string is untouched";
}

} // namespace

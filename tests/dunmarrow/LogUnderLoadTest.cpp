// Many writers at once, threads of one process and several processes: each call is one
// whole line in the log, none lost, none split or run into another.
#include "Dunmarrow.h"

#include "ChildProcess.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using twtest::LogFile;

namespace {

std::wstring LineText(int process, int thread, int line)
{
    wchar_t text[96];
    swprintf(text, 96, L"load p%d t%d n%d - .\\LogUnderLoadTest.cpp, Line num - %d", process, thread, line, line);
    return text;
}

// Writes lines lines from each of threads threads, all starting together.
void WriteFromThreads(int process, int threads, int lines)
{
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([=] {
            if (WaitForSingleObject(go, 60000) != WAIT_OBJECT_0)
                return;
            for (int n = 0; n < lines; ++n)
                WriteAppLog(LineText(process, t, n).c_str());
        });
    }
    SetEvent(go);
    for (std::thread& writer : writers)
        writer.join();
    CloseHandle(go);
}

// Checks that the log holds exactly the lines of processes x threads x lines, each
// with its prefix, and each writer's lines in the order it wrote them.
void ExpectEveryLineOnce(int processes, int threads, int lines)
{
    std::vector<std::wstring> all = LogFile::Lines();
    EXPECT_EQ(static_cast<size_t>(processes * threads * lines), all.size());

    std::map<std::pair<int, int>, int> next;
    int malformed = 0, outOfOrder = 0;
    for (const std::wstring& line : all) {
        size_t prefix = LogFile::PrefixLength(line);
        int p = -1, t = -1, n = -1;
        if (prefix == 0 || swscanf(line.c_str() + prefix, L"load p%d t%d n%d", &p, &t, &n) != 3 ||
            line.substr(prefix) != LineText(p, t, n)) {
            if (++malformed <= 3)
                ADD_FAILURE() << "malformed line: " << testing::PrintToString(line);
            continue;
        }
        int& expected = next[{p, t}];
        if (n != expected && ++outOfOrder <= 3)
            ADD_FAILURE() << "writer p" << p << " t" << t << ": line " << n << " where " << expected << " was due";
        expected = n + 1;
    }
    EXPECT_EQ(0, malformed);
    EXPECT_EQ(0, outOfOrder);
    for (int p = 0; p < processes; ++p) {
        for (int t = 0; t < threads; ++t)
            EXPECT_EQ(lines, next[std::make_pair(p, t)]) << "lines kept of writer p" << p << " t" << t;
    }
}

class LogUnderLoad : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LogFile::Remove()); }
    void TearDown() override { LogFile::Remove(); }
};

TEST_F(LogUnderLoad, SixteenThreadsOfOneProcessKeepEveryLine)
{
    WriteFromThreads(0, 16, 500);
    ExpectEveryLineOnce(1, 16, 500);
}

std::wstring GateName(DWORD parent, const wchar_t* what)
{
    return L"TallowinLogLoad-" + std::to_wstring(parent) + L"-" + what;
}

// A writer process: says it is ready, waits for the start and writes from 4 threads.
// The argument is "process parentId".
TW_CHILD_ROUTINE(WriteLinesFromFourThreads)
{
    int process = -1;
    unsigned long parent = 0;
    if (swscanf(argument.c_str(), L"%d %lu", &process, &parent) != 2)
        return 2;
    HANDLE ready = OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, GateName(parent, L"ready").c_str());
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, GateName(parent, L"go").c_str());
    if (!ready || !go)
        return 3;
    ReleaseSemaphore(ready, 1, nullptr);
    if (WaitForSingleObject(go, 60000) != WAIT_OBJECT_0)
        return 4;
    WriteFromThreads(process, 4, 250);
    CloseHandle(ready);
    CloseHandle(go);
    return 0;
}

TEST_F(LogUnderLoad, FourProcessesOfFourThreadsKeepEveryLine)
{
    const int kProcesses = 4;
    DWORD self = GetCurrentProcessId();
    HANDLE ready = CreateSemaphoreW(nullptr, 0, kProcesses, GateName(self, L"ready").c_str());
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, GateName(self, L"go").c_str());
    ASSERT_NE(nullptr, ready);
    ASSERT_NE(nullptr, go);

    std::vector<std::unique_ptr<probe::Process>> children;
    for (int p = 0; p < kProcesses; ++p) {
        children.push_back(std::make_unique<probe::Process>());
        ASSERT_TRUE(twtest::StartChild(*children.back(), L"WriteLinesFromFourThreads",
                                       std::to_wstring(p) + L" " + std::to_wstring(self)));
    }
    // All of them start writing at the same moment.
    for (int p = 0; p < kProcesses; ++p)
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 60000)) << "writer processes ready: " << p;
    SetEvent(go);
    for (auto& child : children) {
        DWORD code = 99;
        EXPECT_TRUE(child->WaitForExit(120000, &code));
        EXPECT_EQ(0u, code);
    }
    CloseHandle(ready);
    CloseHandle(go);

    ExpectEveryLineOnce(kProcesses, 4, 250);
}

} // namespace

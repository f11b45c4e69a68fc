// The command line: the parameters collected, the one-second wait on the
// command-line thread, the load on the interface thread, every refusal, and the view
// holder through which the thread finds the view.
#include "ShellFixture.h"

#include "BrisquetStandIn.h"
#include "ChildProcess.h"
#include "LogFile.h"
#include "PerformCmdLineCompare.h"
#include "PooledInstance.h"
#include "ReadCommandLineInfo.h"

#include <regex>

using probe::ReadListViewRows;
using shelltest::ListingFile;
using shelltest::ShellFrame;
using twtest::BrisquetStandIn;
using twtest::LogFile;
using twtest::PumpPending;
using twtest::PumpUntilAsProgram;

namespace {

// Follows a command line from its arguments to the rows of the two lists. Parse hands the
// arguments over, the command-line thread arms a timer, and once that has fired the view loads and
// compares the listings or a refusal is reported. WaitForTheRequest pumps messages through both
// stages, so the lists are read only after it. The pending flag and the registered view are shared
// by the whole process, which is why a test must see its request finished. The last tests take the
// view holder alone, without a frame.
const char kLeft[] = "A=1\r\nB=2\r\nC=3\r\n";
const char kRight[] = "A=1\r\nC=4\r\nD=5\r\nE=6\r\n";
// The two listings aligned: each variable opposite its partner, a filler row " "
// opposite a variable of one side only, in the longer listing's order with the
// other side's own variables at their place in their file.
const std::vector<std::wstring> kLeftRows = {L"A=1", L"B=2", L"C=3", L" ", L" "};
// C is on both sides with different values, so C=3 and C=4 share the third row; B, D and E each
// face a filler.
const std::vector<std::wstring> kRightRows = {L"A=1", L" ", L"C=4", L"D=5", L"E=6"};

// Parses args as the program's command line is parsed.
std::vector<std::wstring> Parse(std::vector<std::wstring> args)
{
    // The pointers lead into the strings of args, which is taken by value so that they are
    // writable and stay alive during the parse. An empty argument still gives a valid pointer, to
    // its terminator.
    std::vector<wchar_t*> argv;
    static wchar_t program[] = L"Tallowin.exe";
    argv.push_back(program);
    for (std::wstring& arg : args)
        argv.push_back(&arg[0]);
    ReadCommandLineInfo info;
    // The count includes the program name, so two parameters make three entries. Parsing does more
    // than collect: with at least one parameter it also hands the request to the command-line
    // thread.
    CCommandLineInfo::ParseArguments(info, static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(CCommandLineInfo::FileNew, info.m_nShellCommand) << "no parameter opens a document";
    EXPECT_TRUE(info.m_strFileName.IsEmpty());
    std::vector<std::wstring> params;
    for (INT_PTR i = 0; i < info.GetParams().GetSize(); ++i)
        params.push_back(info.GetParams()[i].GetString());
    return params;
}

// Waits until the command-line thread armed its timer for the request, the timer
// fired, and what it asked of the interface thread was done: shown() holds once the
// request's outcome is there to see.
template <class Shown> void WaitForTheRequest(Shown shown)
{
    // The flag must be seen up first. A wait for "not pending" alone would be met at once, before
    // the thread had armed its timer.
    EXPECT_TRUE(PumpUntilAsProgram([] { return PerformCmdLineCompare::IsRequestPending(); }, 5000));
    // The flag going down does not prove that the load is done, so the outcome itself must be
    // visible as well.
    EXPECT_TRUE(PumpUntilAsProgram([&] { return !PerformCmdLineCompare::IsRequestPending() && shown(); }, 15000));
    PumpPending();
}

HWND List(CTallowinView* view, int id) { return ::GetDlgItem(view->GetSafeHwnd(), id); }

std::wstring PathBox(CTallowinView* view, int id) { return view->GetDlgItemText(id).GetString(); }

class CommandLine : public ShellFrame {
protected:
    void SetUp() override
    {
        ShellFrame::SetUp();
        ASSERT_FALSE(PerformCmdLineCompare::IsRequestPending()) << "a request of an earlier test is waiting";
        // An empty log lets a test count the messages of its own request.
        LogFile::Remove();
    }
    BrisquetStandIn notifier;
    ListingFile left{L"cmdline_left.txt", kLeft};
    ListingFile right{L"cmdline_right.txt", kRight};
};

} // namespace

// Without parameters nothing of the command-line comparison runs: no thread starts.
TW_CHILD_ROUTINE(ParseNoParameters)
{
    // The exit code tells the failures apart: 2 for parameters out of nowhere, 1 for a started
    // thread, 0 for success.
    if (!Parse({}).empty())
        return 2;
    return PerformCmdLineCompare::IsStarted() ? 1 : 0;
}

// Whether the thread was started is a fact of the whole process, and other tests start it, so this
// needs a process of its own.
TEST(CommandLineParsing, NoParametersStartNoThread) { EXPECT_EQ(0, twtest::RunChild(L"ParseNoParameters")); }

TEST_F(CommandLine, TwoParametersLoadAndCompareBothSidesAfterTheWait)
{
    EXPECT_EQ((std::vector<std::wstring>{left.Path(), right.Path()}), Parse({left.Path(), right.Path()}));
    EXPECT_TRUE(PerformCmdLineCompare::IsStarted());
    // Parse returns long before the load, so the aligned rows of the right list serve as the sign
    // that the comparison is done.
    WaitForTheRequest([&] { return ReadListViewRows(List(view, 1001)) == kRightRows; });
    EXPECT_EQ(left.Path(), PathBox(view, 1004));
    EXPECT_EQ(right.Path(), PathBox(view, 1005));
    EXPECT_EQ(kLeftRows, ReadListViewRows(List(view, 1000)));
    EXPECT_EQ(kRightRows, ReadListViewRows(List(view, 1001)));
    EXPECT_TRUE(notifier.Texts().empty());
}

// The listings are read while the program waits; one that cannot be read is said so
// by the load after the wait, as when it is loaded by hand, and the other is loaded.
TEST_F(CommandLine, AListingThatCannotBeReadIsReportedAfterTheWait)
{
    const std::wstring missing = left.Path() + L".gone";
    Parse({missing, right.Path()});
    // Waits for the note and the rows together, so it does not matter which of them appears first.
    WaitForTheRequest([&] { return !notifier.Texts().empty() && !ReadListViewRows(List(view, 1001)).empty(); });
    EXPECT_EQ(std::vector<std::wstring>{L"Failed to open file"}, notifier.Texts());
    EXPECT_EQ(missing, PathBox(view, 1004));
    EXPECT_TRUE(ReadListViewRows(List(view, 1000)).empty());
    // With the left list empty there is nothing to align, so the right one has its four variables
    // and no filler row.
    EXPECT_EQ((std::vector<std::wstring>{L"A=1", L"C=4", L"D=5", L"E=6"}), ReadListViewRows(List(view, 1001)));
}

TEST_F(CommandLine, AnyOtherNumberOfParametersIsRefused)
{
    struct Case {
        std::vector<std::wstring> args;
        std::vector<std::wstring> params;
    };
    // A leading slash or dash is dropped from the collected text, but the argument still counts:
    // "-x", "/yz" and "w" make three parameters and are refused.
    const Case cases[] = {
        {{L"only.txt"}, {L"only.txt"}},
        {{L"a.txt", L"b.txt", L"c.txt"}, {L"a.txt", L"b.txt", L"c.txt"}},
        {{L"/x"}, {L"x"}},
        {{L"-x", L"/yz", L"w"}, {L"x", L"yz", L"w"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameters: " << c.args.size());
        // A note left from the case before would end this case's wait too early.
        notifier.Clear();
        EXPECT_EQ(c.params, Parse(c.args));
        WaitForTheRequest([&] { return !notifier.Texts().empty(); });
        EXPECT_EQ(std::vector<std::wstring>{L"Invalied parameter format"}, notifier.Texts());
        EXPECT_TRUE(ReadListViewRows(List(view, 1000)).empty());
        EXPECT_TRUE(ReadListViewRows(List(view, 1001)).empty());
        EXPECT_EQ(L"", PathBox(view, 1004));
    }
}

TEST_F(CommandLine, BlankFirstParameterStopsBeforeTheRightSide)
{
    EXPECT_EQ((std::vector<std::wstring>{L"", right.Path()}), Parse({L"", right.Path()}));
    WaitForTheRequest([&] { return notifier.Texts().size() >= 2; });
    // Two notes come from one cause: first the load's complaint about the blank path, then the
    // command line's report that the left side failed.
    EXPECT_EQ((std::vector<std::wstring>{L"Enter a valied path.", L"Failed to load file on left side"}),
              notifier.Texts());
    EXPECT_EQ(L"", PathBox(view, 1004));
    EXPECT_TRUE(ReadListViewRows(List(view, 1000)).empty());
    EXPECT_TRUE(ReadListViewRows(List(view, 1001)).empty()) << "the right side is not loaded";
    std::vector<std::wstring> log = LogFile::Messages();
    ASSERT_FALSE(log.empty());
    // The pattern leaves the line number open, so edits to the source that logs the message do not
    // break the test.
    EXPECT_TRUE(std::regex_match(
        log.back(), std::wregex(LR"(Failed to load file on left side \.\\TallowinViewLoad\.cpp, Line num - \d+)")))
        << std::string(log.back().begin(), log.back().end());
}

TEST_F(CommandLine, SecondRequestWhileOneWaitsIsRefused)
{
    // Hands the requests to the thread directly, without a parse, so that the second can be sent
    // while the first still waits.
    PerformCmdLineCompare* thread = PerformCmdLineCompare::GetInstance();
    ASSERT_NE(nullptr, thread);
    CStringArray first;
    first.Add(CString(left.Path().c_str()));
    first.Add(CString(right.Path().c_str()));
    thread->ReciveParam(first);
    // Sent any sooner, the second request might not find the first one waiting.
    ASSERT_TRUE(PumpUntilAsProgram([] { return PerformCmdLineCompare::IsRequestPending(); }, 5000));
    CStringArray second;
    second.Add(CString(L"other.txt"));
    thread->ReciveParam(second);
    // No messages are pumped in between: the refusal is reported within the call itself.
    EXPECT_EQ(std::vector<std::wstring>{L"Another comparison operation in progress."}, notifier.Texts());
    std::vector<std::wstring> log = LogFile::Messages();
    ASSERT_EQ(1u, log.size());
    EXPECT_TRUE(std::regex_match(
        log[0],
        std::wregex(LR"(Another comparison operation in progress\. - \.\\PerformCmdLineCompare\.cpp, Line num - \d+)")))
        << std::string(log[0].begin(), log[0].end());
    // The first request goes on as if the second had not come.
    WaitForTheRequest([&] { return ReadListViewRows(List(view, 1001)) == kRightRows; });
    EXPECT_EQ(kLeftRows, ReadListViewRows(List(view, 1000)));
    EXPECT_EQ(kRightRows, ReadListViewRows(List(view, 1001)));
    EXPECT_EQ(1u, notifier.Texts().size());
}

TEST_F(CommandLine, RequestIsDroppedWhileNoViewIsRegistered)
{
    // Without the holder the thread has no way to the view, so the request ends without rows and
    // without a note.
    PooledInstance::Destroy();
    Parse({left.Path(), right.Path()});
    // Nothing comes of it to wait for.
    WaitForTheRequest([] { return true; });
    EXPECT_TRUE(notifier.Texts().empty());
    EXPECT_TRUE(ReadListViewRows(List(view, 1000)).empty());
    EXPECT_TRUE(ReadListViewRows(List(view, 1001)).empty());
    // GetInstance makes a new, empty holder here, and the fixture's view is registered in it
    // again.
    ASSERT_NE(nullptr, PooledInstance::GetInstance());
    PooledInstance::GetInstance()->Initialize(view);
}

// The holder is one per process, so it is destroyed before and after each test; neither an earlier
// view nor a made-up one can stay registered.
class ViewHolder : public testing::Test {
protected:
    void SetUp() override
    {
        PooledInstance::Destroy();
        LogFile::Remove();
    }
    void TearDown() override { PooledInstance::Destroy(); }
    BrisquetStandIn notifier;
};

TEST_F(ViewHolder, HoldsTheLastRegisteredView)
{
    PooledInstance* holder = PooledInstance::GetInstance();
    ASSERT_NE(nullptr, holder);
    EXPECT_EQ(holder, PooledInstance::GetInstance());
    EXPECT_EQ(nullptr, holder->GetView());
    // Addresses of two ints serve as views. This works because the holder is only asked to keep a
    // pointer and give it back.
    int first = 0, second = 0;
    auto* one = reinterpret_cast<CTallowinView*>(&first);
    auto* two = reinterpret_cast<CTallowinView*>(&second);
    EXPECT_TRUE(holder->Initialize(one));
    EXPECT_EQ(one, holder->GetView());
    EXPECT_TRUE(holder->Initialize(two));
    EXPECT_EQ(two, PooledInstance::GetInstance()->GetView());
    // From here on holder points to a destroyed object, so the instance is fetched anew.
    PooledInstance::Destroy();
    EXPECT_EQ(nullptr, PooledInstance::GetInstance()->GetView()) << "a new holder starts empty";
    EXPECT_TRUE(notifier.Texts().empty());
}

TEST_F(ViewHolder, NullViewIsRefusedAndReported)
{
    PooledInstance* holder = PooledInstance::GetInstance();
    int some = 0;
    auto* registered = reinterpret_cast<CTallowinView*>(&some);
    holder->Initialize(registered);
    EXPECT_FALSE(holder->Initialize(nullptr));
    EXPECT_EQ(registered, holder->GetView()) << "a refused registration changes nothing";
    EXPECT_EQ(std::vector<std::wstring>{L"Failed to intilize CTallowinView"}, notifier.Texts());
    std::vector<std::wstring> log = LogFile::Messages();
    ASSERT_EQ(1u, log.size());
    EXPECT_TRUE(std::regex_match(
        log[0],
        std::wregex(LR"(Failed to intilize CTallowinView: File name - \.\\PooledInstance\.cpp, Line num - \d+)")))
        << std::string(log[0].begin(), log[0].end());
}

TEST_F(ViewHolder, ThreadsAskingTogetherShareOneHolder)
{
    // SetUp destroyed the holder, so these threads compete to create it. Each writes a slot of its
    // own, which needs no lock, and the slots are read after all have joined.
    std::vector<PooledInstance*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = PooledInstance::GetInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    for (PooledInstance* holder : seen)
        EXPECT_EQ(PooledInstance::GetInstance(), holder);
}

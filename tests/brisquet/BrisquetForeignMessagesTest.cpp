// What any program on the desktop can send the real Brisquet.exe: its own message
// WM_SHOW_NOTIFICATION with a made-up lParam, and WM_COPYDATA blocks of any size. Brisquet
// must go on running and answering, and show what its test build logs of the
// balloon.
#include "BrisquetMessages.h"
#include "BrisquetProcess.h"
#include "ListViewProbe.h"
#include "LogFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace brisquettest;

using twtest::ReadCompleteLines;

// The test build of Brisquet in its own process, with its log of the balloon texts.
class ForeignMessages : public testing::Test {
protected:
    void SetUp() override
    {
        std::wstring folder = probe::OwnFolder();
        log_ = folder + L"\\BrisquetTrayLog.txt";
        ::DeleteFileW(log_.c_str());
        ASSERT_NO_FATAL_FAILURE(StartBrisquet(brisquet_, L"BrisquetTrayLogged.exe", frame_, view_));
        ASSERT_TRUE(ShownEventually("Start to watching..."));
    }
    // Ended by its Exit command, so no window of it is left for the next test.
    void TearDown() override
    {
        if (!brisquet_.Running())
            return;
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(view_, WM_COMMAND, MAKEWPARAM(kExit, 0), 0, SMTO_NORMAL, kWait, &ignored);
        DWORD code = 1;
        EXPECT_TRUE(brisquet_.WaitForExit(kWait, &code));
        EXPECT_EQ(0u, code);
    }

    // Sends byteCount bytes of units as Tallowin does; false when Brisquet did not
    // answer, else its answer in result.
    bool SendBytes(const void* units, DWORD byteCount, LRESULT& result)
    {
        COPYDATASTRUCT block{0, byteCount, const_cast<void*>(units)};
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(frame_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_NORMAL, kWait,
                                   &answer))
            return false;
        result = static_cast<LRESULT>(answer);
        return true;
    }
    bool SendText(const std::wstring& text, LRESULT& result)
    {
        return SendBytes(text.data(), static_cast<DWORD>(2 * text.size()), result);
    }

    // The balloon texts shown so far, in order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const std::string& line : ReadCompleteLines(log_)) {
            if (line.compare(0, 9, "MODIFY 1 ") == 0)
                texts.push_back(line.substr(9));
            else if (line.compare(0, 6, "ADD 1 ") == 0)
                texts.push_back(line.substr(6));
        }
        return texts;
    }
    bool ShownEventually(const std::string& last)
    {
        return probe::WaitUntil([&] { return !Shown().empty() && Shown().back() == last; }, kWait);
    }

    // Brisquet runs and answers: a text sent now is accepted and then shown.
    void ExpectAnswering(const std::string& marker)
    {
        EXPECT_TRUE(brisquet_.Running());
        LRESULT accepted = 0;
        ASSERT_TRUE(SendText(std::wstring(marker.begin(), marker.end()), accepted)) << "Brisquet does not answer";
        EXPECT_NE(0, accepted);
        ASSERT_TRUE(ShownEventually(marker));
    }

    probe::Process brisquet_;
    std::wstring log_;
    HWND frame_ = nullptr;
    HWND view_ = nullptr;
};

// lParam values no text of Brisquet's ever had: the first page, which is never
// mapped, an address in the middle of nowhere, the page of system data every process
// maps readable, the top of user space, all bits set.
const LPARAM kForgedParams[] = {0x10, static_cast<LPARAM>(0xDEAD0000u), 0x7FFE0000, 0x7FFEFFF0, -1};

TEST_F(ForeignMessages, PostedShowNotificationWithAMadeUpAddressChangesNothing)
{
    int round = 0;
    for (LPARAM forged : kForgedParams) {
        SCOPED_TRACE(testing::Message() << "lParam " << std::hex << forged);
        ASSERT_TRUE(::PostMessageW(view_, WM_SHOW_NOTIFICATION, 0, forged));
        // The forged message waits in the queue before the one this text makes, so
        // the text can only be shown once the forged one was handled.
        std::string marker = "after forged " + std::to_string(++round);
        ASSERT_NO_FATAL_FAILURE(ExpectAnswering(marker));
    }
    ExpectAnswering("still here");
}

TEST_F(ForeignMessages, SentShowNotificationWithAMadeUpAddressIsAnsweredWithNothingShown)
{
    for (LPARAM forged : kForgedParams) {
        SCOPED_TRACE(testing::Message() << "lParam " << std::hex << forged);
        DWORD_PTR answer = 1;
        ASSERT_TRUE(::SendMessageTimeoutW(view_, WM_SHOW_NOTIFICATION, 0, forged, SMTO_NORMAL, kWait, &answer))
            << "Brisquet does not answer";
        EXPECT_EQ(0u, answer) << "no text was waiting";
        ASSERT_TRUE(brisquet_.Running());
    }
    EXPECT_EQ(std::vector<std::string>{"Start to watching..."}, Shown());
    ExpectAnswering("still here");
}

struct SizeCase {
    const char* name;
    DWORD byteCount;
    bool accepted;
    size_t shownLength; // characters of the pattern shown, before any shortening
};

std::wstring Letters(size_t count)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// What the balloon shows of a text: 255 characters, or the first 252 and "...".
std::string Balloon(size_t length)
{
    std::wstring text = Letters(length);
    return Narrow(length <= 255 ? text : text.substr(0, 252) + L"...");
}

TEST_F(ForeignMessages, CopyDataIsReadInWholeCharactersUpTo64KBAndRefusedBeyond)
{
    const SizeCase cases[] = {
        {"an odd byte alone is no character", 1, true, 0},
        {"7 bytes are 3 characters", 7, true, 3},
        {"exactly 64 KB", 65536, true, 32768},
        {"an odd byte past 64 KB", 65537, false, 0},
        {"one character past 64 KB", 65538, false, 0},
        {"1 MB", 1u << 20, false, 0},
    };
    const std::wstring units = Letters((1u << 20) / 2 + 1);
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LRESULT accepted = -1;
        ASSERT_TRUE(SendBytes(units.data(), c.byteCount, accepted)) << "Brisquet does not answer";
        if (c.accepted) {
            EXPECT_NE(0, accepted);
            EXPECT_TRUE(ShownEventually(Balloon(c.shownLength)));
        } else {
            EXPECT_EQ(0, accepted) << "refused before it is read";
        }
        ASSERT_NO_FATAL_FAILURE(ExpectAnswering(std::string("answering after ") + c.name));
    }
}

} // namespace

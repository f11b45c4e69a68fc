// The real Tallowin.exe sent and posted its main frame's own messages by another
// process with made-up addresses in lParam: the opacity text (WM_HANDLE_TRANSPARANCY) and the
// command-line request. It reads none of them and goes on running and answering.
#include "ListViewProbe.h"
#include "TallowinMessages.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

const DWORD kWait = 30000;
const UINT kViewToolbar = 59392;

// The first page (never mapped), an address in the middle of nowhere, the page of
// system data every process maps readable, the top of user space, all bits set.
const LPARAM kForgedParams[] = {0x10, static_cast<LPARAM>(0xDEAD0000u), 0x7FFE0000, 0x7FFEFFF0, -1};

BOOL CALLBACK TakeReBar(HWND child, LPARAM found)
{
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (std::wstring(name) != REBARCLASSNAMEW)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

HWND FindReBar(HWND frame)
{
    HWND found = nullptr;
    ::EnumChildWindows(frame, &TakeReBar, reinterpret_cast<LPARAM>(&found));
    return found;
}

class ForeignFrameMessages : public testing::Test {
protected:
    void SetUp() override
    {
        std::wstring folder = probe::OwnFolder();
        ASSERT_TRUE(process_.Start(L"\"" + folder + L"\\Tallowin.exe\"", folder));
        frame_ = probe::WaitForTopWindow(process_.info.dwProcessId, L"Tallowin", kWait);
        ASSERT_NE(nullptr, frame_);
        ASSERT_TRUE(probe::WaitUntil([&] { return ::IsWindowVisible(frame_) != FALSE; }, kWait));
        ASSERT_TRUE(probe::WaitUntil([&] { return (rebar_ = FindReBar(frame_)) != nullptr; }, kWait));
    }
    void TearDown() override
    {
        if (!process_.Running())
            return;
        ::PostMessageW(frame_, WM_CLOSE, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(process_.WaitForExit(kWait, &code));
        EXPECT_EQ(0u, code);
    }

    // Posted messages to one window are handled in turn: a View / Toolbar posted after
    // message shows, by the rebar it hides or shows, that message was handled.
    void PostAndSeeItHandled(UINT message, LPARAM lParam)
    {
        bool visible = ::IsWindowVisible(rebar_) != FALSE;
        ASSERT_TRUE(::PostMessageW(frame_, message, 0, lParam));
        ASSERT_TRUE(::PostMessageW(frame_, WM_COMMAND, kViewToolbar, 0));
        ASSERT_TRUE(probe::WaitUntil([&] { return (::IsWindowVisible(rebar_) != FALSE) != visible; }, kWait))
            << "Tallowin stopped handling its messages";
        ASSERT_TRUE(process_.Running());
    }

    probe::Process process_;
    HWND frame_ = nullptr;
    HWND rebar_ = nullptr;
};

TEST_F(ForeignFrameMessages, PostedMadeUpAddressesAreNotRead)
{
    for (UINT message : {WM_HANDLE_TRANSPARANCY, WM_COMPARE_COMMAND_LINE_FILES}) {
        for (LPARAM forged : kForgedParams) {
            SCOPED_TRACE(testing::Message() << "message " << message << ", lParam " << std::hex << forged);
            ASSERT_NO_FATAL_FAILURE(PostAndSeeItHandled(message, forged));
        }
    }
    EXPECT_FALSE(::GetWindowLongW(frame_, GWL_EXSTYLE) & WS_EX_LAYERED) << "no opacity was applied";
}

TEST_F(ForeignFrameMessages, SentOpacityTextWithAMadeUpAddressIsAnsweredWithNothingChanged)
{
    for (LPARAM forged : kForgedParams) {
        SCOPED_TRACE(testing::Message() << "lParam " << std::hex << forged);
        DWORD_PTR answer = 1;
        ASSERT_TRUE(::SendMessageTimeoutW(frame_, WM_HANDLE_TRANSPARANCY, 0, forged, SMTO_NORMAL, kWait, &answer))
            << "Tallowin does not answer";
        EXPECT_EQ(0u, answer);
        ASSERT_TRUE(process_.Running());
    }
    EXPECT_FALSE(::GetWindowLongW(frame_, GWL_EXSTYLE) & WS_EX_LAYERED);
}

} // namespace

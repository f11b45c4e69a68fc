// The comparer's real main frame on the virtual display, made the way start-up makes
// it (the document template of resource 128, a new document), and the small helpers
// the shell's tests share.
#pragma once

#include "MainFrm.h"
#include "TallowinApp.h"
#include "TallowinView.h"

#include "MessagePump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern CTallowinApp theApp;

namespace shelltest {

// Runs this thread's messages as the application's loop does (accelerators and the
// bars' pre-translation included, then the idle update) until everything posted so
// far has been handled.
void Pump();
// Hands one message on as the application's loop does.
void RouteAsTheApplication(MSG& msg);
// Pumps as Pump does until done() holds; false after milliseconds.
template <class Pred>
bool PumpUntil(Pred done, DWORD milliseconds = 10000)
{
    return twtest::PumpUntil([&] {
        theApp.OnIdle(0);
        return done();
    }, milliseconds, &RouteAsTheApplication);
}

// A text file made for a test and removed with it.
class ListingFile {
public:
    ListingFile(const std::wstring& name, const std::string& bytes);
    ~ListingFile();
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// The rows of a list view as the control shows them.
std::vector<std::wstring> Rows(HWND list);

class ShellFrame : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CMainFrame* frame = nullptr;
    CTallowinView* view = nullptr;
};

} // namespace shelltest

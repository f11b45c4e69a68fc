// The real comparison view on its form (dialog 101) inside a plain top-level test
// window on the virtual display, with the notifier stand-in up and the log removed.
// Tests drive it through window messages and read the rows from the lists' stores
// and, where it matters what the user sees, from the list views themselves.
#pragma once

#include "TallowinView.h"

#include "BrisquetStandIn.h"
#include "ListRows.h"
#include "LogFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace viewtest {

// Dispatches what is waiting, through the windows' pre-translation as the program's
// message loop does.
void Pump();

// A folder of its own under the temporary folder, removed at the end.
class TempFolder : public twtest::ScratchFolder {
public:
    TempFolder() : ScratchFolder(L"tw_view_") {}
};

// The host window and the view in it.
class ViewHost {
public:
    explicit ViewHost(int width = 1400, int height = 800);
    ~ViewHost();
    CTallowinView& View() { return *view_; }
    HWND Window() const { return host_; }
    // Resizes the view to the host's client area, then paints.
    void Resize(int width, int height);

private:
    HWND host_ = nullptr;
    CTallowinView* view_ = nullptr; // deletes itself with its window
};

class ViewTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTallowinView& View() { return host_->View(); }
    ListCtrlEx& Left() { return View().m_LeftListCtrl; }
    ListCtrlEx& Right() { return View().m_RightListCtrl; }

    // Types path into the side's path box and clicks its Load button.
    void LoadLeft(const std::wstring& path);
    void LoadRight(const std::wstring& path);
    // Writes the bytes as a file and loads it into the side.
    void LoadLeftBytes(const std::string& bytes);
    void LoadRightBytes(const std::string& bytes);

    std::unique_ptr<twtest::BrisquetStandIn> notifier_;
    std::unique_ptr<ViewHost> host_;
    std::unique_ptr<TempFolder> files_;
    int written_ = 0;
};

using twtest::Rows;
using twtest::RowState;
using twtest::SelectedRows;
using twtest::ShownRows;
using twtest::Tags;
// The log lines written since SetUp, without their date and time.
std::vector<std::wstring> LogMessages();
// "text .\File.cpp, Line num - N" with any N: true when message has this form.
bool IsLogLine(const std::wstring& message, const std::wstring& start);

} // namespace viewtest

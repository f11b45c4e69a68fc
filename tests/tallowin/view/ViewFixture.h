// The real comparison view on its form (dialog 101) inside a plain top-level test
// window on the virtual display, with the notifier stand-in up and the log removed.
// Tests drive it through window messages and read the rows from the lists' stores
// and, where it matters what the user sees, from the list views themselves.
#pragma once

#include "TallowinView.h"

#include "BrisquetStandIn.h"
#include "ListRows.h"
#include "LogFile.h"
#include "ProgramLoop.h"
#include "ScratchFolder.h"
#include "ViewHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace viewtest {

using twtest::PumpPending;

// A folder of its own under the temporary folder, removed at the end.
class TempFolder : public twtest::ScratchFolder {
public:
    TempFolder() : ScratchFolder(L"tw_view_") {}
};

using twtest::ViewHost;

class ViewTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTallowinView& View() { return host_->View(); }
    ListCtrlEx& Left() { return View().ListOf(SideId::Left); }
    ListCtrlEx& Right() { return View().ListOf(SideId::Right); }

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
using twtest::IsLogLine;

} // namespace viewtest

// The comparer's real main frame on the virtual display, made the way start-up makes
// it (the document template of resource 128, a new document), and the small helpers
// the shell's tests share.
#pragma once

#include "MainFrm.h"
#include "TallowinApp.h"
#include "TallowinView.h"

#include "FrameHost.h"
#include "ListViewProbe.h"
#include "ProgramLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern CTallowinApp theApp;

namespace shelltest {

// A text file made for a test and removed with it.
class ListingFile {
public:
    ListingFile(const std::wstring& name, const std::string& bytes);
    ~ListingFile();
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

class ShellFrame : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CMainFrame* frame = nullptr;
    CTallowinView* view = nullptr;
};

} // namespace shelltest

/*
 * Holds the one application object MFC needs in the process, and ties a listing file to its
 * object's life and the main frame to each test's.
 */
#include "ShellFixture.h"

#include "LogFile.h"

CTallowinApp theApp;

namespace shelltest {

ListingFile::ListingFile(const std::wstring& name, const std::string& bytes) : path_(probe::OwnFolder() + L"\\" + name)
{
    twtest::WriteBytes(path_, bytes);
}

ListingFile::~ListingFile() { twtest::RemoveFile(path_); }

void ShellFrame::SetUp() { ASSERT_NO_FATAL_FAILURE(twtest::OpenMainFrame(frame, view)); }

void ShellFrame::TearDown()
{
    twtest::CloseMainFrame();
    frame = nullptr;
    view = nullptr;
}

} // namespace shelltest

#include "ViewFixture.h"

namespace viewtest {

void ViewTest::SetUp()
{
    twtest::LogFile::Remove();
    ASSERT_EQ(nullptr, ::FindWindowW(nullptr, L"Brisquet")) << "another notifier window is up";
    notifier_ = std::make_unique<twtest::BrisquetStandIn>();
    files_ = std::make_unique<TempFolder>();
    host_ = std::make_unique<ViewHost>();
}

void ViewTest::TearDown()
{
    // The view goes first, while its files and the notifier still exist.
    host_.reset();
    files_.reset();
    notifier_.reset();
    twtest::LogFile::Remove();
}

void ViewTest::LoadLeft(const std::wstring& path) { twtest::LoadSide(View(), true, path); }

void ViewTest::LoadRight(const std::wstring& path) { twtest::LoadSide(View(), false, path); }

void ViewTest::LoadLeftBytes(const std::string& bytes)
{
    // Both sides share the counter, so no file name repeats within a test.
    LoadLeft(files_->Write(L"side" + std::to_wstring(written_++) + L".txt", bytes));
}

void ViewTest::LoadRightBytes(const std::string& bytes)
{
    LoadRight(files_->Write(L"side" + std::to_wstring(written_++) + L".txt", bytes));
}

std::vector<std::wstring> LogMessages() { return twtest::LogFile::Messages(); }

} // namespace viewtest

/*
 * Gathers text in pending_ and hands it on once at least kPiece characters wait, or on Flush. The
 * constructor settles whether the handle is a console, and Flush chooses between WriteConsoleW and
 * UTF-8 bytes by that.
 */
#include "ConsoleOutput.h"

#include "ComparisonReport.h"

#include <algorithm>

namespace {
const size_t kPiece = 32768;
}

ConsoleOutput::ConsoleOutput(DWORD which) : handle_(::GetStdHandle(which))
{
    DWORD mode = 0;
    // GetConsoleMode fails on a pipe or a file, which leaves console_ false.
    console_ = handle_ && handle_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle_, &mode);
}

void ConsoleOutput::Write(const CString& text)
{
    pending_.append(text.View());
    if (pending_.size() >= kPiece)
        Flush();
}

void ConsoleOutput::Line(const CString& text)
{
    pending_.append(text.View());
    pending_.append(L"\r\n");
    if (pending_.size() >= kPiece)
        Flush();
}

void ConsoleOutput::Flush()
{
    std::wstring text;
    // The swap empties pending_ before the early returns, so text for a missing handle does not
    // pile up.
    text.swap(pending_);
    if (!handle_ || handle_ == INVALID_HANDLE_VALUE || text.empty())
        return;
    DWORD written = 0;
    if (console_) {
        for (size_t at = 0; at < text.size(); at += kPiece) {
            DWORD count = static_cast<DWORD>(std::min(kPiece, text.size() - at));
            if (!::WriteConsoleW(handle_, text.data() + at, count, &written, nullptr))
                return;
        }
        return;
    }
    std::string bytes = ToUtf8(CString(text));
    // A closed pipe (a reader that stopped reading) ends the writing, not the program.
    ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

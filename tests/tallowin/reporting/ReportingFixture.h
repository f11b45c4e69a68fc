// What the exception-report tests share: a platform exception with a text of the
// test's choosing; a fixture that records the process end instead of doing it, with
// a scripted modal host for the report's dialog; one for reports in child processes,
// whose end is real; and the report dialog of such a child read from outside. The log
// and the dump files beside the program are removed before and after each test.
#pragma once

#include "CException.h"
#include "ProcessEnd.h"
#include "ScriptedModalHost.h"

#include "ListViewProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reporttest {

class TextException : public CException {
public:
    explicit TextException(std::wstring text) : text_(std::move(text)) {}
    BOOL GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT* = nullptr) const override
    {
        return CopyMessage(text_.c_str(), buffer, maxChars);
    }

private:
    std::wstring text_;
};

// The exit codes the process end was asked for since the fixture's SetUp.
extern std::vector<int> g_exitCodes;

class RecordedReports : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedModalHost host_;
    ModalHostScope scope_{host_};

private:
    ProcessEndHook previousEnd_ = nullptr;
};

class ReportsInChildren : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Waits for the exception dialog of child to show and gives the rows of its list;
// a fatal failure when it does not show in time.
void ReadChildReport(const probe::Process& child, HWND& dialog, std::vector<std::wstring>& rows);

} // namespace reporttest

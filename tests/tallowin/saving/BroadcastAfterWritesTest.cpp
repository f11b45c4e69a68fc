// Every kind of registry write tells the running programs of the change: a top-level
// window of the test's own, on a thread of its own as another program's window would
// be, counts the environment notices while the view's commands write the prefix's
// registry. A window whose thread has stopped answering holds a write up for the
// broadcast's limit at most.
#include "EnvironmentChange.h"
#include "StockIds.h"
#include "resource.h"

#include "EnvironmentWindows.h"
#include "SavingFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

using namespace savingtest;

namespace {

const EnvironmentScope kSystem = EnvironmentScope::System;
const EnvironmentScope kUser = EnvironmentScope::User;

LONG RefuseWrites(EnvironmentScope, REGSAM access)
{
    return (access & KEY_SET_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

class BroadcastAfterWrites : public SavingViewTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        saved_.emplace_back(new SavedValue(kUser, L"PATH"));
        saved_.emplace_back(new SavedValue(kSystem, L"Path"));
        WriteRaw(kUser, L"PATH", L"C:\\TWBCAST", REG_SZ);
        folder_ = FreshFolder(L"broadcast");
        OpenView();
    }
    void TearDown() override
    {
        EnvironmentStore::SetOpenGate(nullptr);
        CloseView();
        DeleteWrittenNames(L"TWBCAST");
        saved_.clear();
        SavingTest::TearDown();
    }

    std::vector<std::unique_ptr<SavedValue>> saved_;
};

TEST_F(BroadcastAfterWrites, EachKindOfWriteTellsTheRunningProgramsOnceAndARefusedOneDoesNot)
{
    ListeningWindow listener;
    ASSERT_NE(nullptr, listener.Get());
    for (const RegistryWrite& write : RegistryWrites(L"TWBCAST")) {
        for (bool refused : {true, false}) {
            SCOPED_TRACE(testing::Message() << write.what << (refused ? ", refused" : ", written"));
            EnvironmentStore::SetOpenGate(refused ? &RefuseWrites : nullptr);
            int before = listener.Notices();
            write.run(*this);
            EXPECT_EQ(refused ? 0 : 1, listener.Notices() - before);
            EXPECT_EQ(!refused, write.written() == write.value);
        }
    }
    EXPECT_TRUE(host_.AllStepsUsed());
}

TEST_F(BroadcastAfterWrites, AHungWindowHoldsAWriteUpForTheLimitAtMost)
{
    ListeningWindow listener;
    ASSERT_NE(nullptr, listener.Get());
    // Made last, it is first in the order the top-level windows are told in.
    HungWindow hung;
    ASSERT_NE(nullptr, hung.Get());
    Load(true, "TWBCAST_SEL=selected\r\n");
    view_->ListOf(SideId::Left).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    ULONGLONG started = ::GetTickCount64();
    Command(ID_FILE_SAVE_LEFT_SELECTED);
    ULONGLONG took = ::GetTickCount64() - started;
    EXPECT_EQ(L"selected", ReadRaw(kSystem, L"TWBCAST_SEL").text);
    EXPECT_EQ(std::vector<std::wstring>{L"Successfully updated registry."}, Notified());
    // The hung window is still hung; the programs behind it were told all the same.
    EXPECT_EQ(1, listener.Notices());
    // A bound for a busy machine, far below the wait for a window that never answers.
    EXPECT_LT(took, ENVIRONMENT_BROADCAST_TIMEOUT_MS + 10000u);
}

} // namespace

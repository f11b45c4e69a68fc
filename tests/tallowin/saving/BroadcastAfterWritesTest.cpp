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
#include <functional>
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
        WriteRaw(kUser, L"PATH", L"C:\\tw_broadcast", REG_SZ);
        folder_ = FreshFolder(L"broadcast");
        OpenView();
    }
    void TearDown() override
    {
        EnvironmentStore::SetOpenGate(nullptr);
        CloseView();
        for (EnvironmentScope scope : {kSystem, kUser}) {
            for (const wchar_t* name : {L"TWBCAST_SIDE", L"TWBCAST_SEL", L"TWBCAST_NEW"})
                DeleteRaw(scope, name);
        }
        saved_.clear();
        SavingTest::TearDown();
    }

    // The kinds of registry write, each through the view's own command, the dialogs
    // answered as a user would. Each gives what it wrote, as the registry holds it now.
    struct Write {
        const char* what;
        std::function<void(BroadcastAfterWrites&)> run;
        std::function<std::wstring()> written;
    };
    static std::vector<Write> Writes()
    {
        return {
            {"whole side",
             [](BroadcastAfterWrites& t) {
                 t.Load(true, "TWBCAST_SIDE=side\r\n");
                 t.host_.OnDialog(IDD_SAVE_VARIABLE, [](CDialog& d) {
                     ScriptedModalHost::Press(d, IDC_SAVE_UPDATE_REGISTRY);
                     ScriptedModalHost::Press(d, IDOK);
                 });
                 t.Click(IDC_SAVE_LEFT);
             },
             [] { return ReadRaw(kSystem, L"TWBCAST_SIDE").text; }},
            {"selected variable",
             [](BroadcastAfterWrites& t) {
                 t.Load(true, "TWBCAST_SEL=selected\r\n");
                 t.view_->ListOf(SideId::Left).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                 t.Command(ID_FILE_SAVE_LEFT_SELECTED);
             },
             [] { return ReadRaw(kSystem, L"TWBCAST_SEL").text; }},
            {"new variable, user", [](BroadcastAfterWrites& t) { t.AddNew(L"User"); },
             [] { return ReadRaw(kUser, L"TWBCAST_NEW").text; }},
            {"new variable, system", [](BroadcastAfterWrites& t) { t.AddNew(L"System"); },
             [] { return ReadRaw(kSystem, L"TWBCAST_NEW").text; }},
            {"Path editor",
             [](BroadcastAfterWrites& t) {
                 t.host_.OnDialog(IDD_PATH_EDITOR, [](CDialog& d) {
                     LVITEMW text{};
                     text.pszText = const_cast<wchar_t*>(L"C:\\tw_broadcast_edited");
                     ::SendMessageW(::GetDlgItem(d, IDC_PATH_LIST), LVM_SETITEMTEXTW, 0,
                                    reinterpret_cast<LPARAM>(&text));
                     ScriptedModalHost::Press(d, IDC_PATH_SAVE);
                     d.SendMessage(WM_CLOSE);
                 });
                 t.Command(ID_TOOL_PATH_EDITOR);
             },
             [] { return ReadRaw(kUser, L"PATH").text; }},
        };
    }

    void AddNew(const wchar_t* scope)
    {
        host_.OnDialog(IDD_ADD_NEW_ENV_VARIABLE, [scope](CDialog& d) {
            SetDlgItemTextW(d, IDC_NEW_VAR_NAME, L"TWBCAST_NEW");
            SetDlgItemTextW(d, IDC_NEW_VAR_VALUE, L"new");
            SendMessageW(GetDlgItem(d, IDC_NEW_VAR_SCOPE), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(scope));
            ScriptedModalHost::Press(d, IDC_NEW_VAR_ADD);
            ScriptedModalHost::Press(d, IDCANCEL);
        });
        Command(ID_OPTION_ADD_NEW);
    }

    std::vector<std::unique_ptr<SavedValue>> saved_;
};

const std::wstring kWritten[] = {L"side", L"selected", L"new", L"new", L"C:\\tw_broadcast_edited"};

TEST_F(BroadcastAfterWrites, EachKindOfWriteTellsTheRunningProgramsOnceAndARefusedOneDoesNot)
{
    ListeningWindow listener;
    ASSERT_NE(nullptr, listener.Get());
    std::vector<Write> writes = Writes();
    for (size_t i = 0; i < writes.size(); ++i) {
        for (bool refused : {true, false}) {
            SCOPED_TRACE(testing::Message() << writes[i].what << (refused ? ", refused" : ", written"));
            EnvironmentStore::SetOpenGate(refused ? &RefuseWrites : nullptr);
            int before = listener.Notices();
            writes[i].run(*this);
            EXPECT_EQ(refused ? 0 : 1, listener.Notices() - before);
            EXPECT_EQ(!refused, writes[i].written() == kWritten[i]);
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

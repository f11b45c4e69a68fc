// The comparer's real main frame with the comparison view on the virtual display,
// made as start-up makes it, with the notifier stand-in up, the log removed and the
// scripted modal host answering every dialog. Tests send commands to the frame as
// the menu, the toolbars and the accelerators do, click rows, and read back rows,
// selections, the notifier's texts and the log.
#pragma once

#include "MainFrm.h"
#include "TallowinApp.h"
#include "TallowinMessages.h"
#include "TallowinView.h"

#include "BrisquetStandIn.h"
#include "ClipboardProbe.h"
#include "FrameHost.h"
#include "ListRows.h"
#include "LogFile.h"
#include "ProgramLoop.h"
#include "ScratchFolder.h"
#include "ScriptedModalHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

extern CTallowinApp theApp;

namespace cmdtest {

using twtest::PumpPending;

// A folder of its own under the temporary folder, removed at the end.
class TempFolder : public twtest::ScratchFolder {
public:
    TempFolder() : ScratchFolder(L"tw_commands_") {}
};

using twtest::ClipboardHolder;
using twtest::ClipboardText;
using twtest::PutOnClipboard;

// Records the messages WM_HANDLE_TRANSPARANCY and WM_HANDLE_TOPMOST that this thread sends to one
// window while alive, as the window receives them (the opacity text is read while
// its pointer is valid).
class FrameMessages {
public:
    struct Sent {
        UINT message;
        LPARAM lParam;
        std::wstring text; // WM_HANDLE_TRANSPARANCY only
    };
    explicit FrameMessages(HWND window);
    ~FrameMessages();
    const std::vector<Sent>& Received() const { return received_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static FrameMessages* current_;
    HWND window_;
    HHOOK hook_;
    std::vector<Sent> received_;
};

using twtest::MatchesLogFormat;

class CommandsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ListCtrlEx& Left() { return view->ListOf(SideId::Left); }
    ListCtrlEx& Right() { return view->ListOf(SideId::Right); }

    // A command as a menu item, toolbar button or accelerator sends it to the frame.
    void Command(UINT id);
    // Writes the listing and loads it through the side's path box and Load button.
    std::wstring LoadLeft(const std::string& bytes);
    std::wstring LoadRight(const std::string& bytes);
    void LoadLeftPath(const std::wstring& path);
    void LoadRightPath(const std::wstring& path);
    // The side's Save button, the Save Confirmation answered with "file" and OK.
    void SaveToFile(SideId side);
    void SaveLeftToFile() { SaveToFile(SideId::Left); }
    void SaveRightToFile() { SaveToFile(SideId::Right); }
    // A left-button click on the row, as the user gives it, keys (MK_SHIFT, MK_CONTROL)
    // held.
    void ClickRow(ListCtrlEx& list, int row, WPARAM keys = 0);
    // A key pressed with a modifier (Ctrl, Shift; 0 for none) held, as the window with the focus
    // receives it: through the message loop's pre-translation and accelerators.
    void PressKey(HWND focus, BYTE modifier, UINT key);
    // A key pressed with Alt held: a system key, with the Alt bit of its flags set.
    // repeat is the key-down's repeat count.
    void PressAltKey(HWND focus, UINT key, WORD repeat = 1);
    // The next Select Side dialog is answered with side (0 left, 1 right) and OK.
    void AnswerSide(int side);
    // The next Select Side dialog is cancelled.
    void CancelSide();
    // The question before the edits of each edited side would be lost is answered No.
    void LetEditsGo()
    {
        for (bool edited : {view->m_bLeftEdited, view->m_bRightEdited}) {
            if (edited)
                host.OnMessageBox(IDNO);
        }
    }

    std::vector<std::wstring> Notes() const { return notifier_->Texts(); }
    void ClearNotes() { notifier_->Clear(); }
    std::vector<std::wstring> Logs() const { return twtest::LogFile::Messages(); }
    // The notifier got exactly texts since the last ClearNotes, and the log holds one
    // line per format, in order, of the source file named.
    void ExpectReported(const std::vector<std::wstring>& texts, const std::vector<std::wstring>& formats,
                        const std::wstring& file);
    void ClearReports()
    {
        ClearNotes();
        twtest::LogFile::Remove();
    }

    std::unique_ptr<twtest::BrisquetStandIn> notifier_;
    std::unique_ptr<TempFolder> files_;
    ScriptedModalHost host;
    std::unique_ptr<ModalHostScope> hostScope_;
    CMainFrame* frame = nullptr;
    CTallowinView* view = nullptr;
    int written_ = 0;

private:
    void PressWithHeld(HWND focus, BYTE modifier, UINT down, UINT up, UINT key, WORD repeat, UINT flags);
};

using twtest::Rows;
using twtest::RowState;
using twtest::SelectedRows;
using twtest::ShownRows;
// The record that the side map holds for name; state -1 when none.
FILE_INFO_t MapRecord(const ListCtrlEx& list, const wchar_t* name);

} // namespace cmdtest

// Binding a C++ object to its window, wrapping windows we did not create, the default
// processing of a subclassed control, and notifications reflected to the child's own
// wrapper before the parent sees them.
#include "CButton.h"
#include "CListCtrl.h"
#include "CWnd.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Checks the tie between a CWnd object and its window: when it is made, who can look it up, and
// what remains when either side goes first. ProbeWnd is the window under test and the parent of
// the control tests; it records what it sees at creation, counts messages and answers this private
// message with a known value. Later tests subclass an edit control and follow notifications, which
// the child's wrapper may take before the parent gets them.
const UINT WM_PROBE = WM_USER + 5;

class ProbeWnd : public CWnd {
public:
    HWND seenAtCreate = nullptr;
    bool boundAtCreate = false;
    int probes = 0;
    // Points to a flag of the test, which must stay valid until PostNcDestroy has run.
    bool* destroyed = nullptr;
    int notifiesSeen = 0;
    int clicks = 0;
    bool throwOnProbe = false;

    BOOL CreateTopLevel(const wchar_t* caption = L"probe")
    {
        // A system colour used as a class brush must be given as its index plus 1.
        return CreateEx(0,
                        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                        caption, WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PROBE:
            ++probes;
            if (throwOnProbe)
                throw 42;
            // The reply depends on the argument, so 7 gives 1007, which can't be mistaken for a
            // default result of 0.
            return 1000 + static_cast<LRESULT>(wParam);
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        static const CommandEntry<ProbeWnd> commands[] = {
            {77, &ProbeWnd::OnButton, nullptr},
        };
        return DispatchCommand(this, commands, id, code, ui) || CWnd::OnOwnCmdMsg(id, code, ui);
    }

protected:
    int OnCreate(LPCREATESTRUCTW cs) override
    {
        // Both values are taken during creation, because checking after CreateEx returns would not
        // show whether the object was bound this early.
        seenAtCreate = m_hWnd;
        boundAtCreate = FromHandlePermanent(m_hWnd) == this;
        return 0;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        // Only custom draw is counted, so other notifications from the list don't disturb the
        // test.
        if (reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW)
            ++notifiesSeen;
        return FALSE;
    }
    void PostNcDestroy() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void OnButton() { ++clicks; }
};

TEST(WindowTest, CreatedWindowIsBoundFromCreationToDestruction)
{
    ProbeWnd wnd;
    bool destroyed = false;
    wnd.destroyed = &destroyed;
    ASSERT_TRUE(wnd.CreateTopLevel());
    HWND hwnd = wnd.m_hWnd;

    EXPECT_EQ(hwnd, wnd.seenAtCreate);
    EXPECT_TRUE(wnd.boundAtCreate);
    EXPECT_EQ(&wnd, CWnd::FromHandle(hwnd));
    EXPECT_EQ(1007, ::SendMessageW(hwnd, WM_PROBE, 7, 0));
    EXPECT_EQ(1, wnd.probes);

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_FALSE(::IsWindow(hwnd));
}

// A worker's dialog looks up the main window's objects and the other way round.
TEST(WindowTest, BindingIsSeenFromEveryThreadUntilTheWindowGoes)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    HWND hwnd = wnd.m_hWnd;
    auto lookUpElsewhere = [hwnd] {
        // The start value is neither null nor a real object, so a null result must come from the
        // lookup. It is never dereferenced.
        CWnd* seen = reinterpret_cast<CWnd*>(1);
        // Joining at once keeps the captured reference valid and finishes the write before the
        // value is returned.
        std::thread([&seen, hwnd] { seen = CWnd::FromHandlePermanent(hwnd); }).join();
        return seen;
    };
    EXPECT_EQ(&wnd, lookUpElsewhere());
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, lookUpElsewhere());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}

TEST(WindowTest, ObjectGoingAwayDestroysTheWindowItCreated)
{
    HWND hwnd = nullptr;
    {
        ProbeWnd wnd;
        ASSERT_TRUE(wnd.CreateTopLevel());
        // The handle is copied out, since the object is gone when the check runs.
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(WindowTest, ForeignHandlesGetTemporaryWrappersOrTheAttachedObject)
{
    HWND raw = ::CreateWindowExW(0, L"STATIC", L"raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, raw);

    // A window without an object gets a temporary wrapper. The second lookup finds the same one,
    // while FromHandlePermanent ignores it.
    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(raw, temporary->m_hWnd);
    EXPECT_EQ(temporary, CWnd::FromHandle(raw));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(raw));
    EXPECT_EQ(CString(L"raw"), temporary->GetWindowText());
    // The pointer in temporary must not be used after this.
    CWnd::DeleteTempMap();

    CWnd attached;
    EXPECT_TRUE(attached.Attach(raw));
    EXPECT_EQ(&attached, CWnd::FromHandle(raw));
    EXPECT_FALSE(CWnd().Attach(raw)); // one object per window
    EXPECT_EQ(raw, attached.Detach());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(raw));
    EXPECT_TRUE(::IsWindow(raw)); // wrapping never owned it
    ::DestroyWindow(raw);
}

class CountingEdit : public CWnd {
public:
    int setTexts = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETTEXT) {
            ++setTexts;
            // Default passes on the message being handled, with its own parameters, so the edit
            // control still stores the text.
            return Default();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(WindowTest, SubclassedControlSeesItsMessagesAndKeepsItsOwnBehaviour)
{
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    // Kept so that the procedure can be compared after the wrapper has gone.
    LONG_PTR before = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    {
        CountingEdit wrapper;
        ASSERT_TRUE(wrapper.SubclassWindow(edit));
        ::SetWindowTextW(edit, L"typed");
        EXPECT_EQ(1, wrapper.setTexts);
        EXPECT_EQ(CString(L"typed"), wrapper.GetWindowText());
    }
    // The wrapper went first: the control is as it was, and alive.
    EXPECT_EQ(before, ::GetWindowLongPtrW(edit, GWLP_WNDPROC));
    EXPECT_TRUE(::IsWindow(edit));
    ::DestroyWindow(edit);
}

class ReflectingList : public CListCtrl {
public:
    int customDraws = 0;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
            ++customDraws;
            *result = CDRF_DODEFAULT;
            // TRUE ends the notification here with the value in result; FALSE lets it go on to the
            // parent.
            return TRUE;
        }
        return FALSE;
    }
};

TEST(WindowTest, CustomDrawIsReflectedToTheListBeforeTheParent)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    ProbeWnd parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    ReflectingList list;
    ASSERT_TRUE(list.CWnd::Create(WC_LISTVIEWW, L"", WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 200}, &parent, 1000));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, L"row");
    // Custom draw is sent only while painting, so the windows must be visible. Invalidate and
    // UpdateWindow then force a paint at once, without a message loop.
    parent.ShowWindow(SW_SHOWNA);
    parent.UpdateWindow();
    list.Invalidate();
    list.UpdateWindow();

    EXPECT_GT(list.customDraws, 0);
    EXPECT_EQ(0, parent.notifiesSeen);
}

TEST(WindowTest, ButtonClickNotReflectedReachesTheParentsCommandTable)
{
    ProbeWnd parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    CButton button;
    // The control id 77 is the id in ProbeWnd's command table. A click arrives as WM_COMMAND with
    // code BN_CLICKED, which is 0, as for a menu command.
    ASSERT_TRUE(button.CWnd::Create(L"BUTTON", L"Go", WS_VISIBLE | BS_PUSHBUTTON, RECT{0, 0, 80, 24}, &parent, 77));
    parent.ShowWindow(SW_SHOWNA);
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, parent.clicks);
}

TEST(WindowTest, ExceptionStopsAtTheWindowProcedure)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    wnd.throwOnProbe = true;
    // The handler throws before it can return 1001, and the caller gets 0 instead of the
    // exception. The next probe shows that the window still works: 1000 + 2.
    EXPECT_EQ(0, wnd.SendMessage(WM_PROBE, 1));
    wnd.throwOnProbe = false;
    EXPECT_EQ(1002, wnd.SendMessage(WM_PROBE, 2));
}

} // namespace

// CWnd: a window and its C++ object.
//
// A window that we create (CreateEx) is bound to its object at WM_NCCREATE in the one
// static window procedure, and unbound at WM_NCDESTROY; a dialog is bound at
// WM_INITDIALOG. A control on a dialog template is bound by subclassing
// (SubclassWindow, DDX_Control): its messages then reach the wrapper's WindowProc and
// the default processing goes on to the control's own procedure. Attach only wraps a
// handle, with no messages. FromHandle gives a temporary wrapper for any other handle,
// valid until the application's next idle time.
//
// Messages: WindowProc is the one dispatch point. A class that handles messages
// overrides it with a switch on the message, calls its handlers, and passes the rest
// to its base class. WM_COMMAND and WM_NOTIFY from a child are first offered to the
// child's own wrapper (OnChildNotify: reflected notifications), then to OnCommand and
// OnNotify of the parent.
#pragma once

#include "CCmdTarget.h"
#include "CString.h"

#include <windows.h>

#include <cassert>

// A control wrapper called with no window is its caller's fault: a debug build stops
// there; a release build goes on and answers as an empty control would.
#define TW_ASSERT_WINDOW() assert(m_hWnd != nullptr)

class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // --- handles and objects
    // The object bound or attached to hwnd, else a temporary wrapper (null for null).
    static CWnd* FromHandle(HWND hwnd);
    // The object bound or attached to hwnd, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Drops the temporary wrappers of this thread (done at idle time).
    static void DeleteTempMap();

    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Routes hwnd's messages through this object; the default processing calls the
    // window's previous procedure.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // --- creation
    // Windows of a class registered with the layer's procedure are bound at
    // WM_NCCREATE; windows of the system's classes (controls) are subclassed right after
    // they are created. param travels as CREATESTRUCT::lpCreateParams.
    virtual BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menuOrId, void* param = nullptr);
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    // A child window.
    virtual BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, void* param = nullptr);
    // Lets a class adjust the creation values; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs) { return TRUE; }
    virtual BOOL DestroyWindow();

    // --- messages
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing: the previous procedure of a subclassed window, else the
    // system's.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled right now, parameters unchanged.
    LRESULT Default();
    // The message being handled by this window right now.
    const MSG& GetCurrentMessage() const { return m_current; }

    // Called by the message loops before a message is dispatched; TRUE when consumed.
    virtual BOOL PreTranslateMessage(MSG* msg) { return FALSE; }
    // Offers msg to PreTranslateMessage of the window it is for and of its parents, up
    // to and including stop (to the top-level window when stop is null).
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    // WM_COMMAND after reflection: routes the command through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY after reflection; TRUE when handled, with the result in *result.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) { return FALSE; }
    // A notification of this window sent to its parent (WM_COMMAND, WM_NOTIFY), handed
    // back to it first; TRUE when taken, with the result in *result.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) { return FALSE; }

    // WM_CREATE: 0 to go on, -1 to stop the creation.
    virtual int OnCreate(LPCREATESTRUCTW createStruct) { return 0; }
    // After WM_NCDESTROY, with the object unbound. Objects that delete themselves
    // (frames, views) do it here.
    virtual void PostNcDestroy() {}

    // --- plain wrappers of one call each
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetWindowText(const wchar_t* text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    BOOL ShowWindow(int command);
    void UpdateWindow();
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ScreenToClient(LPRECT rect) const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetDlgItemText(int id, const wchar_t* text);
    CString GetDlgItemText(int id) const;
    CWnd* SetFocus();
    CWnd* SetCapture();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    void SetFont(HFONT font, BOOL redraw = TRUE);
    HFONT GetFont() const;

    // The layer's one window procedure, of every window class the layer registers.
    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Runs one message through WindowProc with the bookkeeping (current message,
    // exception barrier, unbinding at WM_NCDESTROY).
    static LRESULT CallWindowProcOf(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Bind(HWND hwnd);
    void Unbind();

    // The procedure a subclassed window had before; null for windows of our own classes.
    WNDPROC m_oldProc = nullptr;
    // DestroyWindow on destruction: set for windows this object created.
    bool m_ownsWindow = false;

private:
    friend class CDialog;
    MSG m_current{};
    bool m_temporary = false;
    bool m_inDestructor = false;
};

// Registers (once) a window class of the layer's procedure with these values and
// gives its name.
const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                   HICON icon = nullptr);

// The module whose resources the layer loads (dialog templates, menus, strings).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// A string resource of the program; empty when it has none.
CString AfxLoadString(UINT id);

// The window a dialog or message box without a given parent is owned by: the
// application's main window when it belongs to this thread, else this thread's active
// window, else none.
HWND AfxGetSafeOwner();
// The application's main window (null before it exists).
CWnd* AfxGetMainWnd();
// The program's name for captions: the application's, else the executable's name.
CString AfxGetAppName();

/*
 * Connects window handles with CWnd objects and routes window messages to the objects' virtual
 * methods. CreateEx, SubclassWindow and Attach enter an object in one process-wide map;
 * StaticWindowProc looks the handle up there and passes the message through CallWindowProcOf to
 * WindowProc. What a handler leaves alone goes by Default to the procedure the window had before,
 * or to the system's. Handles without an object get temporary wrappers, kept per thread until
 * DeleteTempMap. WM_NCDESTROY ends the connection, after which PostNcDestroy may delete the
 * object.
 */
#include "CWnd.h"

#include "CException.h"

#include <cwchar>

#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

namespace {

// The objects bound or attached to windows, for the whole process. A window
// property would do the same, but under Wine every property read is a round trip to
// the window server, and one is made for every message a window gets.
class HandleMap {
public:
    // The lock covers the map and not the object returned: the caller must know that the object
    // lives on.
    CWnd* Find(HWND hwnd)
    {
        ::AcquireSRWLockShared(&lock_);
        auto found = map_.find(hwnd);
        CWnd* wnd = found == map_.end() ? nullptr : found->second;
        ::ReleaseSRWLockShared(&lock_);
        return wnd;
    }
    // Replaces an earlier entry without notice, so Attach and SubclassWindow first check that the
    // handle is free.
    void Set(HWND hwnd, CWnd* wnd)
    {
        ::AcquireSRWLockExclusive(&lock_);
        map_[hwnd] = wnd;
        ::ReleaseSRWLockExclusive(&lock_);
    }
    // Forgets hwnd only while it is still wnd's.
    void Remove(HWND hwnd, CWnd* wnd)
    {
        ::AcquireSRWLockExclusive(&lock_);
        auto found = map_.find(hwnd);
        if (found != map_.end() && found->second == wnd)
            map_.erase(found);
        ::ReleaseSRWLockExclusive(&lock_);
    }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> map_;
};

// Never destroyed: windows may still be unbound while static objects go away.
HandleMap& Bound()
{
    static HandleMap* map = new HandleMap();
    return *map;
}

// The object that CreateEx is creating on this thread, bound at its WM_NCCREATE.
thread_local CWnd* t_creating = nullptr;

// Made at a thread's first need in FromHandle. Each thread has its own, so clearing one leaves the
// wrappers of other threads alone.
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>>* t_temporaries = nullptr;

HINSTANCE g_resourceHandle = nullptr;

} // namespace

CWnd::~CWnd()
{
    // A temporary wrapper is not in the map and does not own its window, so it goes without
    // touching either.
    if (!m_hWnd || m_temporary)
        return;
    // DestroyWindow sends WM_NCDESTROY back into this object. The flag keeps CallWindowProcOf from
    // calling PostNcDestroy, where a self-deleting class would delete the object a second time.
    m_inDestructor = true;
    if (m_ownsWindow && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // Still set for a window that was attached or subclassed but not created here: it lives on
    // without its object.
    if (m_hWnd)
        Unbind();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    return Bound().Find(hwnd);
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (CWnd* bound = FromHandlePermanent(hwnd))
        return bound;
    if (!t_temporaries)
        t_temporaries = new std::unordered_map<HWND, std::unique_ptr<CWnd>>();
    // The lookup adds an empty slot for a new handle, filled below. Until the next DeleteTempMap,
    // later calls for the handle return the same wrapper.
    std::unique_ptr<CWnd>& slot = (*t_temporaries)[hwnd];
    if (!slot) {
        slot.reset(new CWnd());
        slot->m_hWnd = hwnd;
        slot->m_temporary = true;
    }
    return slot.get();
}

void CWnd::DeleteTempMap()
{
    if (t_temporaries)
        t_temporaries->clear();
}

void CWnd::Bind(HWND hwnd)
{
    m_hWnd = hwnd;
    Bound().Set(hwnd, this);
}

void CWnd::Unbind()
{
    HWND hwnd = m_hWnd;
    if (!hwnd)
        return;
    if (m_oldProc) {
        // Only put the old procedure back when nobody subclassed the window after us.
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &CWnd::StaticWindowProc)
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        m_oldProc = nullptr;
    }
    // Done while hwnd still holds the handle; the members are cleared last, leaving the object
    // ready to be bound to another window.
    Bound().Remove(hwnd, this);
    m_hWnd = nullptr;
    m_ownsWindow = false;
}

BOOL CWnd::Attach(HWND hwnd)
{
    // One object per window and one window per object: either side being taken refuses the call.
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd))
        return FALSE;
    // The window procedure stays as it is, so messages reach the object only if the window already
    // runs StaticWindowProc. Ownership is not taken: the destructor leaves the window alive.
    Bind(hwnd);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    // With no earlier procedure saved there is nothing to put back, and dropping the map entry is
    // enough. Either way the window itself survives and the caller gets its handle.
    if (hwnd && !m_oldProc) {
        Bound().Remove(hwnd, this);
        m_hWnd = nullptr;
        m_ownsWindow = false;
    } else if (hwnd) {
        UnsubclassWindow();
    }
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd || m_hWnd || !::IsWindow(hwnd) || FromHandlePermanent(hwnd))
        return FALSE;
    // Bound before the procedure is swapped, so the first message to reach StaticWindowProc finds
    // its object.
    Bind(hwnd);
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWindowProc)));
    // A window of our own class already runs our procedure: keep the system's default.
    m_oldProc = previous == &CWnd::StaticWindowProc ? nullptr : previous;
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    // Unbind clears m_hWnd, so the handle is read first.
    HWND hwnd = m_hWnd;
    Unbind();
    return hwnd;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    // A missing control gives a null handle, which SubclassWindow refuses.
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, void* param)
{
    if (m_hWnd)
        return FALSE;
    // Collected in a structure so that PreCreateWindow can change any of the values, or return
    // FALSE to stop before a window exists.
    CREATESTRUCTW cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs))
        return FALSE;

    // Creations can nest, as when OnCreate makes child windows. Saving and restoring the pointer
    // leaves the outer creation's state as it was.
    CWnd* outer = t_creating;
    t_creating = this;
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    t_creating = outer;
    // If WM_CREATE returned -1, WM_NCDESTROY has already run PostNcDestroy, and a class that
    // deletes itself there, such as CView, is gone. Nothing here may use a member on this path,
    // nor may the caller assume the object still exists.
    if (!hwnd)
        return FALSE;
    // StaticWindowProc binds at WM_NCCREATE, so a null handle means that the class runs another
    // procedure.
    if (!m_hWnd) {
        // A window of a system class: it ran its own procedure up to here.
        if (!SubclassWindow(hwnd)) {
            ::DestroyWindow(hwnd);
            return FALSE;
        }
    }
    // From here on the destructor destroys the window too.
    m_ownsWindow = true;
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param)
{
    // Turns edges into a size: left 10, top 20, right 110, bottom 70 make a window 100 wide and 50
    // high. For a child window the menu parameter carries the control id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* param)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // The object may have deleted itself when this returns, so callers should not touch a
    // self-deleting window afterwards.
    return ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandlePermanent(hwnd);
    // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and get the
    // system's default.
    if (!wnd && message == WM_NCCREATE && t_creating && !t_creating->m_hWnd) {
        wnd = t_creating;
        // Cleared at once, so that a window created while this one handles its messages is not
        // bound to the same object.
        t_creating = nullptr;
        wnd->Bind(hwnd);
    }
    if (!wnd)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    return CallWindowProcOf(wnd, hwnd, message, wParam, lParam);
}

LRESULT CWnd::CallWindowProcOf(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers often send further messages to the same window. Saving the outer message here and
    // restoring it below lets Default, called after such a nested message, still pass on the right
    // one.
    MSG outer = wnd->m_current;
    wnd->m_current = MSG{hwnd, message, wParam, lParam, 0, {}};
    LRESULT result = 0;
    // No exception may leave a window procedure: the system's code between us and
    // the message loop cannot unwind.
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        e->Delete();
        ::OutputDebugStringW(L"Tallowin platform: exception stopped at a window procedure\n");
        // For WM_CREATE, -1 makes the creation fail instead of leaving a half-built window; other
        // messages answer 0.
        result = message == WM_CREATE ? -1 : 0;
    } catch (...) {
        ::OutputDebugStringW(L"Tallowin platform: exception stopped at a window procedure\n");
        result = message == WM_CREATE ? -1 : 0;
    }
    // This writes to the object after its handler ran, so a handler must not delete its own
    // object; PostNcDestroy is the place for that.
    wnd->m_current = outer;
    if (message == WM_NCDESTROY && wnd->m_hWnd == hwnd) {
        // Read before PostNcDestroy, the last use of wnd, because the object may not exist after
        // it.
        bool inDestructor = wnd->m_inDestructor;
        wnd->Unbind();
        if (!inDestructor)
            wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // After OnCreate agrees, the message still goes to the earlier procedure, which a
        // subclassed window may need for its own set-up.
        if (OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam)) == -1)
            return -1;
        return Default();
    }
    case WM_COMMAND: {
        HWND control = reinterpret_cast<HWND>(lParam);
        // A control with an object of its own is offered its notification first; if it declines,
        // the parent's OnCommand has its turn. Menu and accelerator commands have no control
        // handle and go straight there.
        if (control) {
            CWnd* child = FromHandlePermanent(control);
            LRESULT result = 0;
            if (child && child != this && child->OnChildNotify(message, wParam, lParam, &result))
                return result;
        }
        if (OnCommand(wParam, lParam))
            return 0;
        return Default();
    }
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        LRESULT result = 0;
        if (header) {
            // The same order as for WM_COMMAND, but the sender is named in the header and the
            // handler supplies the result.
            CWnd* child = FromHandlePermanent(header->hwndFrom);
            if (child && child != this && child->OnChildNotify(message, wParam, lParam, &result))
                return result;
        }
        if (OnNotify(wParam, lParam, &result))
            return result;
        return Default();
    }
    default: return Default();
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Through CallWindowProcW, since the saved value may be a handle for converting between ANSI
    // and Unicode and not a plain function address.
    if (m_oldProc)
        return ::CallWindowProcW(m_oldProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived; a handler that wants changed parameters must call
// DefWindowProc itself.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the offer, so the stop window itself still gets its turn.
        if (hwnd == stop)
            break;
        // For a popup GetParent returns the owner. Stopping at the first window that is not a
        // child keeps a dialog's keys from reaching the accelerators of the frame that owns it.
        if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id and the high word the code: wParam 0x00010064 with no control is id
    // 100, code 1, an accelerator, and becomes CN_COMMAND.
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // An accelerator (code 1, no control) is the same command as its menu item.
    if (lParam == 0 && code == 1)
        code = CN_COMMAND;
    return OnCmdMsg(id, code, nullptr);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text ? text : L""); }

void CWnd::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLengthW(m_hWnd);
    // One more than the length, for the terminating null: three characters need a buffer of four.
    // The reported length can exceed the real text, so the count actually copied sets the final
    // length.
    wchar_t* buffer = text.GetBufferSetLength(length + 1);
    int copied = ::GetWindowTextW(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(copied);
}

CString CWnd::GetWindowText() const
{
    CString text;
    GetWindowText(text);
    return text;
}
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
// Maps the rectangle as two points, its top left and bottom right corners, in one call.
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }

// The result may be a temporary wrapper, good until the next DeleteTempMap; a missing control
// gives null.
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::SetDlgItemText(int id, const wchar_t* text) { ::SetDlgItemTextW(m_hWnd, id, text ? text : L""); }

CString CWnd::GetDlgItemText(int id) const
{
    CString text;
    // A missing control reads as empty text, just like an empty one.
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (item) {
        int length = ::GetWindowTextLengthW(item);
        wchar_t* buffer = text.GetBufferSetLength(length + 1);
        text.ReleaseBuffer(::GetWindowTextW(item, buffer, length + 1));
    }
    return text;
}

// Returns the window that had the focus before, or null if there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = GetStyle();
    // Bits are removed first and added second, so a bit in both ends up set: style 5, remove 4,
    // add 2 gives 3.
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // Windows caches frame data, so a changed border shows only after a call with SWP_FRAMECHANGED
    // in swpFlags. The added flags leave size, place, order and activation alone.
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = GetExStyle();
    // As in ModifyStyle, add wins over remove, and FALSE means that nothing had to change.
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// The window keeps using the handle without owning it, so the caller must keep the font alive as
// long as the window uses it.
void CWnd::SetFont(HFONT font, BOOL redraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}
HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)); }
const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // Guards the set, and is held over the registration too, so two threads asking for the same
    // class do not both register it.
    static std::mutex lock;
    static std::set<std::wstring> registered;
    wchar_t name[96];
    // The name is built from all four parameters, so equal requests share a class and different
    // ones cannot clash.
    swprintf(name, 96, L"TwWnd:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor), static_cast<void*>(background),
             static_cast<void*>(icon));
    std::lock_guard<std::mutex> guard(lock);
    auto it = registered.find(name);
    // A set does not move its elements, so the pointer stays good when more names are added.
    if (it != registered.end())
        return it->c_str();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = &CWnd::StaticWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    // A class already registered under this name was made from the same values, so it serves as
    // well as a new one.
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return registered.insert(name).first->c_str();
}

HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }

// Without a resource module set, resources come from the program's executable.
HINSTANCE AfxGetResourceHandle() { return g_resourceHandle ? g_resourceHandle : ::GetModuleHandleW(nullptr); }

CString AfxLoadString(UINT id)
{
    const wchar_t* text = nullptr;
    // With a zero buffer size LoadStringW hands out a pointer into the resource.
    int length = ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return CString();
    // Strings in the resource are not null-terminated, so the length must be passed along.
    return CString(text, length);
}

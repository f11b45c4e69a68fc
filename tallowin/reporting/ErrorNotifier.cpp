#include "ErrorNotifier.h"

#include "EnvironmentCommonDef.h"
#include "Report.h"

#include "CWnd.h"

#include <atomic>

namespace {
std::atomic<ErrorNotifier::Listener> g_listener{nullptr};
}

void ErrorNotifier::SetListener(Listener listener)
{
    g_listener = listener;
}

void ErrorNotifier::NotifyError(const CString& text)
{
    try {
        if (Listener listener = g_listener)
            listener(text);
        HWND notifier = FindWindowW(nullptr, NOTIFIER_NAME);
        if (!notifier) {
            TW_LOG(L"Currently Brisquet is not running. %s, Line num - %d");
            return;
        }
        CWnd* mainWindow = AfxGetMainWnd();
        COPYDATASTRUCT block{};
        block.dwData = 0;
        block.cbData = static_cast<DWORD>(text.GetLength()) * sizeof(wchar_t);
        block.lpData = const_cast<wchar_t*>(text.GetString());
        // The text is ours and valid only during the send; the notifier copies it.
        SendMessageW(notifier, WM_COPYDATA, reinterpret_cast<WPARAM>(mainWindow ? mainWindow->GetSafeHwnd() : nullptr),
                     reinterpret_cast<LPARAM>(&block));
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

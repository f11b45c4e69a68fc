#include "ErrorNotifier.h"

#include "SharedConstants.h"

#include "CException.h"
#include "Report.h"

#include "CWnd.h"

#include <atomic>

namespace {

// How long a notification may hold up its sender. Brisquet only copies the text, so
// anything slower is a window that does not answer (a hung program that happens to
// bear the caption, or Brisquet's own crash dialog), and counts as no Brisquet.
const UINT kAnswerMilliseconds = 1000;

std::atomic<ErrorNotifier::Listener> g_listener{nullptr};

} // namespace

void ErrorNotifier::SetListener(Listener listener) { g_listener = listener; }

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
        // Messages other threads send to this one are still answered while it waits.
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(
                notifier, WM_COPYDATA, reinterpret_cast<WPARAM>(mainWindow ? mainWindow->GetSafeHwnd() : nullptr),
                reinterpret_cast<LPARAM>(&block), SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerMilliseconds, &answer))
            TW_LOG(L"Currently Brisquet is not running. %s, Line num - %d");
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

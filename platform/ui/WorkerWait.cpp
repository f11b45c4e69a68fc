#include "WorkerWait.h"

void WaitAnsweringSentMessages(HANDLE waitable)
{
    while (::MsgWaitForMultipleObjects(1, &waitable, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        // Peeking for sent messages answers them; nothing is taken from the queue.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

#include "PooledInstance.h"

#include "Report.h"

#include <new>

std::atomic<PooledInstance*> PooledInstance::s_instance{nullptr};

PooledInstance* PooledInstance::GetInstance()
{
    PooledInstance* existing = s_instance.load();
    if (existing)
        return existing;
    PooledInstance* made = new (std::nothrow) PooledInstance();
    if (!made) {
        TW_REPORT(L"Failed to create instance of PooledInstance.",
                  L"Failed to create instance of PooledInstance.: File name - %s, Line num - %d");
        return nullptr;
    }
    // The command-line thread may ask at the same moment as the view registers: the
    // first holder installed wins and the other is dropped.
    if (!s_instance.compare_exchange_strong(existing, made)) {
        delete made;
        return existing;
    }
    return made;
}

void PooledInstance::Destroy() { delete s_instance.exchange(nullptr); }

bool PooledInstance::Initialize(CTallowinView* view)
{
    if (!view) {
        TW_REPORT(L"Failed to intilize CTallowinView",
                  L"Failed to intilize CTallowinView: File name - %s, Line num - %d");
        return false;
    }
    m_pView.store(view);
    return true;
}

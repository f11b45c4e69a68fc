// The one place where objects without a pointer of their own (the command-line
// comparison thread) find the comparison view. The view registers itself at its
// initial update and leaves at its destruction.
#pragma once

#include <atomic>

class CTallowinView;

class PooledInstance {
public:
    // The holder, made on first use; null (and reported) when it cannot be made.
    static PooledInstance* GetInstance();
    // Deletes the holder; the next GetInstance makes a new, empty one.
    static void Destroy();

    // Stores view, replacing an earlier one; a null view is refused and reported.
    bool Initialize(CTallowinView* view);
    // The registered view, null before the view's initial update. Read from any thread.
    CTallowinView* GetView() const { return m_pView.load(); }

    PooledInstance(const PooledInstance&) = delete;
    PooledInstance& operator=(const PooledInstance&) = delete;

private:
    PooledInstance() = default;

    std::atomic<CTallowinView*> m_pView{nullptr};
    static std::atomic<PooledInstance*> s_instance;
};

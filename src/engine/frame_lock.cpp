/*
 * Provides the shared recursive lock and a queue whose own mutex guards only the list, not the
 * running of the work.
 */
#include "engine/frame_lock.h"

namespace engine {

FrameLock& TheFrameLock() {
    static FrameLock lock;
    return lock;
}

void PostQueue::post(std::function<void()> work) {
    if (!work) return;
    const std::lock_guard lock(m_mutex);
    m_work.push_back(std::move(work));
}

void PostQueue::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_work);
    }
    for (const std::function<void()>& work : batch) work();
}

void PostQueue::clear() {
    // Declared before the lock, so it is destroyed after the mutex is released: destructors of
    // dropped work may post again.
    std::vector<std::function<void()>> dropped;
    const std::lock_guard lock(m_mutex);
    dropped.swap(m_work);
}

std::size_t PostQueue::pending() const {
    const std::lock_guard lock(m_mutex);
    return m_work.size();
}

}  // namespace engine

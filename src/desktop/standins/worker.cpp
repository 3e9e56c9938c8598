/*
 * Runs posted functions one by one on a single thread; one mutex guards the queue and flags, and
 * one condition variable signals new work, finished work and shutdown.
 */
#include "desktop/standins/worker.h"

namespace desktop {

Worker::Worker() : m_thread([this] { run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void Worker::post(std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        m_work.push_back(std::move(work));
    }
    m_changed.notify_all();
}

void Worker::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_work.empty() && !m_running; });
}

void Worker::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_work.empty(); });
        if (m_work.empty()) return;  // stopping, and all done
        std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        // Set under the lock, since the queue may already be empty and waitIdle would otherwise
        // return while the function runs.
        m_running = true;
        // Unlocked so that the function can itself post work.
        lock.unlock();
        work();
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

}  // namespace desktop
